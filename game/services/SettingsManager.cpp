/*
 * Turns JSON text into a Settings value and back, and keeps the live copy in step with its file.
 * Reading is lenient field by field: a bad value is logged and costs only itself, while text that
 * is not a JSON object fails as a whole and leaves the defaults standing. Later edits go through
 * Change, which corrects them, rebuilds the controls, writes the file and then tells the
 * listeners. `bound` is derived from `settings.bindings`, so code that alters the bindings must
 * rebuild it too.
 */
#include "game/services/SettingsManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/services/LoadSaveManager.h"

namespace Core {
namespace {

using Json = nlohmann::ordered_json;

// Far more than any settings file; a larger one is not ours.
constexpr std::size_t maxSettingsBytes = 64 * 1024;

void Note(const std::string& key, const Json& value) {
    Engine::Log::Error(Engine::Format("Settings value out of range: {0} = {1}", key, value.dump()));
}

// The file's keys, each marked as it is asked for, so that the ones nobody asks for can be named.
struct Fields {
    // Held by reference, so the parsed file must outlive this object and the pointers Find
    // returns.
    const Json& file;
    std::set<std::string> asked;

    // Marks the key even when the file lacks it; null means absent, which callers take as "keep
    // the default" without logging.
    const Json* Find(const char* key) {
        asked.insert(key);
        const auto found = file.find(key);
        return found != file.end() ? &*found : nullptr;
    }
};

// A number of the file brought into [low, high]; anything that is not a number keeps the default.
void ReadNumber(Fields& fields, const char* key, float low, float high, float& field) {
    const Json* found = fields.Find(key);
    if (found == nullptr) {
        return;
    }
    // A JSON null or a quoted number such as "0.5" ends here: logged, with the field untouched.
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        Note(key, *found);
        return;
    }
    const double value = found->get<double>();
    // Clamped as double, so that the comparison below sees nothing but the clamp. Narrowed to
    // float first, an ordinary 0.3 would differ from the file's 0.3 and be logged though it is in
    // range. A musicVolume of 7 is held at 1 and logged.
    const double held = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
    if (held != value) {
        Note(key, *found);
    }
    field = static_cast<float>(held);
}

// Automatic, else a number held in the render world's range: a value between steps is kept as it is, as the
// interface scale's is, for the renderer to take.
void ReadResolution(Fields& fields, const char* key, float& field) {
    const Json* found = fields.Find(key);
    // The automatic value is matched before any range is applied, since a clamp could turn it into
    // an ordinary scale. Everything else, absent and non-numeric values included, is left to
    // ReadNumber.
    if (found != nullptr && found->is_number() &&
        found->get<double>() == Engine::RenderWorld::automaticResolution) {
        field = Engine::RenderWorld::automaticResolution;
        return;
    }
    ReadNumber(fields, key, Engine::RenderWorld::minResolutionScale, Engine::RenderWorld::maxResolutionScale,
               field);
}

void ReadBool(Fields& fields, const char* key, bool& field) {
    const Json* found = fields.Find(key);
    if (found == nullptr) {
        return;
    }
    // Only true and false count; a 0 or 1 is logged and the default stays.
    if (!found->is_boolean()) {
        Note(key, *found);
        return;
    }
    field = found->get<bool>();
}

// NaN and both infinities become `low`. std::clamp would let NaN through, and JSON has no form for
// it: it would be written as null and refused at the next reading.
float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

// A binding that names its action's default says nothing the absence of one does not.
void DropDefaultBindings(Settings& settings) {
    // An entry whose action is not known is kept, as there is no default to compare it with.
    std::erase_if(settings.bindings, [](const auto& entry) {
        const std::optional<Action> action = ActionNamed(entry.first);
        return action && Engine::ControlFromName(entry.second) == InfoOf(*action).byDefault;
    });
}

// The silent counterpart of the reader's checks, for values set by code. A new ranged setting
// needs its limits both here and in SettingsFromJson.
void BringIntoRange(Settings& settings) {
    settings.musicVolume = Clamped(settings.musicVolume, 0.0f, 1.0f);
    settings.soundVolume = Clamped(settings.soundVolume, 0.0f, 1.0f);
    settings.interfaceScale =
        Clamped(settings.interfaceScale, Settings::minInterfaceScale, Settings::maxInterfaceScale);
    settings.mouseSensitivity =
        Clamped(settings.mouseSensitivity, Settings::minMouseSensitivity, Settings::maxMouseSensitivity);
    if (settings.sceneResolution != Engine::RenderWorld::automaticResolution) {
        settings.sceneResolution = Clamped(settings.sceneResolution, Engine::RenderWorld::minResolutionScale,
                                           Engine::RenderWorld::maxResolutionScale);
    }
}

}  // namespace

Settings SettingsFromJson(const std::string& text) {
    // Malformed text throws nlohmann's own exception, which derives from std::exception, the base
    // that Load catches.
    const Json file = Json::parse(text);
    if (!file.is_object()) {
        throw std::runtime_error("the settings are not a JSON object");
    }
    Settings settings;
    Fields fields{file, {}};
    ReadNumber(fields, "musicVolume", 0.0f, 1.0f, settings.musicVolume);
    ReadNumber(fields, "soundVolume", 0.0f, 1.0f, settings.soundVolume);
    ReadNumber(fields, "interfaceScale", Settings::minInterfaceScale, Settings::maxInterfaceScale,
               settings.interfaceScale);
    ReadResolution(fields, "sceneResolution", settings.sceneResolution);
    ReadNumber(fields, "mouseSensitivity", Settings::minMouseSensitivity, Settings::maxMouseSensitivity,
               settings.mouseSensitivity);
    ReadBool(fields, "invertY", settings.invertY);
    ReadBool(fields, "fullscreen", settings.fullscreen);
    ReadBool(fields, "keyPrompts", settings.keyPrompts);
    // The match is exact, so "RU" is logged like any other unknown value, and the language stays
    // absent.
    if (const Json* language = fields.Find("language")) {
        if (*language == "ru") {
            settings.language = TypeLanguage::RU;
        } else if (*language == "en") {
            settings.language = TypeLanguage::EN;
        } else {
            Note("language", *language);
        }
    }
    if (const Json* bindings = fields.Find("bindings")) {
        if (!bindings->is_object()) {
            Note("bindings", *bindings);
        } else {
            for (const auto& [action, key] : bindings->items()) {
                if (!ActionNamed(action)) {
                    Engine::Log::Error(
                        Engine::Format("Settings key 'bindings/{0}' is not known; it is dropped", action));
                    continue;
                }
                const std::optional<Engine::Control> control =
                    key.is_string() ? Engine::ControlFromName(key.get<std::string>()) : std::nullopt;
                // A refused binding is not stored, so the action keeps its default and the
                // remaining bindings are still read.
                if (!control || IsReserved(*control)) {
                    Note("bindings/" + action, key);
                    continue;
                }
                settings.bindings[action] = Engine::ControlName(*control);
            }
        }
    }
    // Must follow the last Find: a key looked up after this loop would be reported as unknown.
    // Only top-level keys are checked here; the bindings' names were checked above.
    for (const auto& [key, value] : file.items()) {
        if (!fields.asked.contains(key)) {
            Engine::Log::Error(Engine::Format("Settings key '{0}' is not known; it is dropped", key));
        }
    }
    return settings;
}

std::string SettingsToJson(const Settings& settings) {
    Json file;
    file["musicVolume"] = settings.musicVolume;
    file["soundVolume"] = settings.soundVolume;
    // Left out when absent, so that saving another setting does not fix the language.
    if (settings.language) {
        file["language"] = *settings.language == TypeLanguage::RU ? "ru" : "en";
    }
    file["interfaceScale"] = settings.interfaceScale;
    file["sceneResolution"] = settings.sceneResolution;
    file["mouseSensitivity"] = settings.mouseSensitivity;
    file["invertY"] = settings.invertY;
    file["fullscreen"] = settings.fullscreen;
    file["keyPrompts"] = settings.keyPrompts;
    file["bindings"] = Json::object();
    for (const auto& [action, key] : settings.bindings) {
        file["bindings"][action] = key;
    }
    return file.dump(2) + "\n";
}

void SettingsManager::AfterAwake() {
    Load();
}

void SettingsManager::Load() {
    const std::string path = dataFolder + fileName;
    std::error_code code;
    // The link itself is examined, not its target, so a dangling link counts as present and goes
    // on to the read. With no file the defaults stay, nothing is logged and `wasRead` remains
    // false.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, code))) {
        return;
    }
    std::string error;
    std::optional<std::string> text = Engine::Files::ReadRegularFile(path, maxSettingsBytes, error);
    try {
        // Thrown so that a failed read and a failed parse share one handler.
        if (!text) {
            throw std::runtime_error(error);
        }
        // The text is parsed in full before the assignment, so a fault in it leaves the defaults
        // whole rather than half replaced.
        settings = SettingsFromJson(*text);
        bound = Bindings(settings.bindings);
        wasRead = true;
        return;
    } catch (const std::exception& fault) {
        Engine::Log::Error(
            Engine::Format("The settings cannot be read, the defaults are used: {0}", fault.what()));
    }
    // Kept aside like an unreadable save: the player's file is never lost, and the defaults start afresh.
    const std::string kept = Engine::Files::MoveAside(path, path + ".bad", error);
    if (kept.empty()) {
        Engine::Log::Error(Engine::Format("The unreadable settings stay in place: {0}", error));
    } else {
        Engine::Log::Info(Engine::Format("The unreadable settings were kept as {0}", kept));
    }
}

// The reference is to the manager's own member or to a static, so it must not be kept beyond the
// manager's life.
const Bindings& SettingsManager::Current() {
    static const Bindings defaults;
    const SettingsManager* manager = Find();
    return manager != nullptr ? manager->bound : defaults;
}

void SettingsManager::KeepVolumesInSave() const {
    LoadSaveManager::SetMusicVolume(settings.musicVolume);
    LoadSaveManager::SetSoundsVolume(settings.soundVolume);
}

// Neither writes nor raises OnChanged; the volumes reach the file with the next Change.
void SettingsManager::TakeOverVolumes(float music, float sound) {
    settings.musicVolume = music;
    settings.soundVolume = sound;
    BringIntoRange(settings);
}

// The order matters: listeners run last and find corrected values and rebuilt controls. They are
// told even if the edit altered nothing or the write failed.
void SettingsManager::Change(const std::function<void(Settings&)>& edit) {
    edit(settings);
    BringIntoRange(settings);
    DropDefaultBindings(settings);
    // Rebuilt after the defaults are dropped, from the same map that is written to the file.
    bound = Bindings(settings.bindings);
    Write();
    OnChanged.Raise();
}

// An empty string means success. A failure is only logged, and the settings in memory stay in
// force.
void SettingsManager::Write() const {
    const std::string error = Engine::Files::WriteAtomically(dataFolder + fileName, SettingsToJson(settings));
    if (!error.empty()) {
        Engine::Log::Error(Engine::Format("The settings could not be written: {0}", error));
    }
}

}  // namespace Core
