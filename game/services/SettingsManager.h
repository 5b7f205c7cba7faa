// The player's settings: a file of their own in the data folder, apart from the save, so that starting the
// game over keeps them. Read when the manager wakes, written whole at every change.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Callbacks.h"
#include "engine/scene/RenderWorld.h"
#include "game/core/MainData.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"
#include "game/services/Actions.h"

namespace Core {

struct Settings {
    static constexpr float minInterfaceScale = 0.75f;
    static constexpr float maxInterfaceScale = 1.5f;
    static constexpr float minMouseSensitivity = 0.1f;
    static constexpr float maxMouseSensitivity = 5.0f;

    // As a fresh save has them.
    float musicVolume = MainData::DEFAULT_MUSIC_VOLUME;
    float soundVolume = MainData::DEFAULT_SOUND_VOLUME;
    // Absent: the command line's language, else the system's.
    std::optional<TypeLanguage> language;
    float interfaceScale = 1.0f;
    // The share of the window the 3D world is drawn at, or the render world's automatic choice.
    float sceneResolution = Engine::RenderWorld::automaticResolution;
    // A factor on the content's look speed.
    float mouseSensitivity = 1.0f;
    bool invertY = false;
    bool fullscreen = false;
    bool keyPrompts = true;
    // Action name → key or button name, as `Engine::ControlName` gives it; an action that is absent keeps
    // its default.
    std::map<std::string, std::string> bindings;
};

class SettingsManager final : public Singleton<SettingsManager> {
public:
    static constexpr const char* fileName = "/Settings.json";

    explicit SettingsManager(std::string dataFolder) : dataFolder(std::move(dataFolder)) {}

    // Raised after every change, once the file is written.
    Engine::Callbacks<> OnChanged;

    const Settings& Get() const { return settings; }
    // The controls the bindings come to.
    const Bindings& GetBindings() const { return bound; }
    // The live manager's bindings, else the defaults.
    static const Bindings& Current();
    // An action's control: the settings', else the default without a live manager.
    static Engine::Control Bound(Action action) { return Current().Of(action); }
    // Whether the settings came from a file at start; without one the save's volumes are taken over.
    bool WasRead() const { return wasRead; }
    // The save keeps the volumes too, so that a save stays complete on its own: written into the record at
    // every application and into every fresh record.
    void KeepVolumesInSave() const;
    // The save's volumes, for a player who has no settings file yet: taken over without writing one.
    void TakeOverVolumes(float music, float sound);
    // Applies `edit`, brings what it set into range, writes the file and tells the listeners.
    void Change(const std::function<void(Settings&)>& edit);

protected:
    void AfterAwake() override;

private:
    void Load();
    void Write() const;

    std::string dataFolder;
    Settings settings;
    Bindings bound;
    bool wasRead = false;
};

// The settings as the file holds them, and back; what is out of range is brought in with one line each, and
// a key that is absent keeps its default. Throws std::runtime_error for a text that is not a JSON object.
Settings SettingsFromJson(const std::string& text);
std::string SettingsToJson(const Settings& settings);

}  // namespace Core
