// The application manager: on its first frame it starts every service and loads the game scene.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Callbacks.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace Core {

// The five switches designers set on the application, read from content and the command line.
struct AppFlags {
    bool analyticIsActive = true;
    bool isTestBuild = false;
    bool isNeedTutorial = true;
    bool isTestAd = true;
    bool isMobile = false;
};

class AppManager final : public Singleton<AppManager> {
public:
    // Set by the scene before the first frame; never changed by code afterwards.
    AppFlags flags;
    // A language chosen on the command line instead of the device's.
    std::optional<TypeLanguage> language;
    // Raised first when the application starts, with whether this is a test build: the test panel lives on
    // a floor above the services and joins here.
    Engine::Callbacks<bool> OnStartTestBuild;

    bool TutorialIsActive() const { return flags.isNeedTutorial; }
    bool IsMobile() const { return flags.isMobile; }

protected:
    void Start() override;

private:
    void InitAnalytics();
    void LoadSaves();
    void OnSaveLoaded();
    void LoadData();
    // Volumes, language and interface scale as the player set them, now and at every change.
    void ApplySettings();
    void OnSettingsChanged();

    // The bindings the shown texts name.
    std::map<std::string, std::string> saidBindings;
};

}  // namespace Core
