#include "game/services/AppManager.h"

#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/LoadSceneManager.h"
#include "game/services/Localizator.h"

namespace Core {

void AppManager::Start() {
    OnStartTestBuild.Raise(flags.isTestBuild);
    if (auto* localizator = Localization::Localizator::Instance()) {
        if (language) {
            localizator->Init(*language);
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
    if (auto* audio = AudioManager::Instance()) {
        audio->ChangeMusicVolume(LoadSaveManager::MusicVolume());
        audio->ChangeSoundVolume(LoadSaveManager::SoundsVolume());
    }
    if (auto* loader = LoadSceneManager::Instance()) {
        loader->LoadGameScene();
    }
}

}  // namespace Core
