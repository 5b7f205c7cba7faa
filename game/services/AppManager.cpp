#include "game/services/AppManager.h"

#include "engine/core/Input.h"
#include "engine/scene/RenderWorld.h"
#include "engine/ui/CanvasScaler.h"

#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/LoadSceneManager.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"

namespace Core {

void AppManager::Start() {
    OnStartTestBuild.Raise(flags.isTestBuild);
    // The command line's language wins over the player's choice, which wins over the system's.
    const SettingsManager* settings = SettingsManager::Instance();
    const std::optional<TypeLanguage> chosen =
        language ? language : (settings != nullptr ? settings->Get().language : std::nullopt);
    if (auto* localizator = Localization::Localizator::Instance()) {
        if (chosen) {
            localizator->Init(*chosen);
        } else {
            localizator->Init();
        }
    }
    if (auto* ads = AdManager::Instance()) {
        ads->Init(flags.isTestAd);
    }
    InitAnalytics();
}

void AppManager::InitAnalytics() {
    if (!flags.analyticIsActive) {
        LoadSaves();
        return;
    }
    auto* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr) {
        LoadSaves();
        return;
    }
    analytics->OnInit.Join(*this, &AppManager::LoadSaves);
    analytics->Init();
}

void AppManager::LoadSaves() {
    if (auto* analytics = AnalyticsManager::Instance()) {
        analytics->OnInit.Leave(*this, &AppManager::LoadSaves);
    }
    LoadSaveManager::OnLoad().Join(*this, &AppManager::OnSaveLoaded);
    LoadSaveManager::LoadData();
}

void AppManager::OnSaveLoaded() {
    LoadSaveManager::OnLoad().Clear();
    // While the tutorial is wanted, a run that did not finish it leaves nothing behind.
    if (flags.isNeedTutorial && !LoadSaveManager::TutorialIsComplete()) {
        LoadSaveManager::DeleteAllSave(false);
    }
    LoadData();
}

void AppManager::LoadData() {
    // The settings file wins over the save's volumes; without one the save's are the player's settings.
    if (auto* settings = SettingsManager::Instance()) {
        if (!settings->WasRead()) {
            settings->TakeOverVolumes(LoadSaveManager::MusicVolume(), LoadSaveManager::SoundsVolume());
        }
        settings->OnChanged.Join(*this, &AppManager::OnSettingsChanged);
        saidBindings = settings->Get().bindings;
        ApplySettings();
    }
    if (auto* loader = LoadSceneManager::Instance()) {
        loader->LoadGameScene();
    }
}

void AppManager::ApplySettings() {
    const SettingsManager* manager = SettingsManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const Settings& settings = manager->Get();
    manager->KeepVolumesInSave();
    if (auto* audio = AudioManager::Instance()) {
        audio->ChangeMusicVolume(settings.musicVolume);
        audio->ChangeSoundVolume(settings.soundVolume);
    }
    Engine::UI::CanvasScaler::Of(GetRuntime()).SetInterfaceScale(settings.interfaceScale);
    Engine::RenderWorld::Of(GetRuntime()).SetResolutionScale(settings.sceneResolution);
    Engine::Input& input = Engine::Input::Of(GetRuntime());
    input.SetMouseFactor(settings.mouseSensitivity, settings.invertY);
    const Bindings& bound = manager->GetBindings();
    input.SetWalkControls(bound.Of(Action::Forward), bound.Of(Action::Back), bound.Of(Action::Left),
                          bound.Of(Action::Right));
}

void AppManager::OnSettingsChanged() {
    ApplySettings();
    // A language chosen in the settings switches at once, the command line's notwithstanding.
    const SettingsManager* manager = SettingsManager::Instance();
    auto* localizator = Localization::Localizator::Instance();
    if (manager == nullptr || localizator == nullptr) {
        return;
    }
    if (manager->Get().language && localizator->GetLanguage() != *manager->Get().language) {
        localizator->ChangeLanguage(*manager->Get().language);
    } else if (manager->Get().bindings != saidBindings) {
        // The texts name keys by their bindings, so every shown text is said again with the new ones.
        localizator->ChangeLanguage(localizator->GetLanguage());
    }
    saidBindings = manager->Get().bindings;
}

}  // namespace Core
