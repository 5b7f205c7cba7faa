#include "game/ui/PauseWindow.h"
#include "game/services/AppManager.h"
#include "game/services/LoadSaveManager.h"

#include "engine/core/ProblemReports.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/ControlsWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/UIManager.h"

namespace UI::Windows {

void PausePage::OnStart() {
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &PausePage::Back));
    }
    ChangeLanguage();
}

void PausePage::Show() {
    Refresh();
    SetActive(background, true);
    PauseWindow::FollowPages();
}

void PausePage::Hide() {
    SetActive(background, false);
    PauseWindow::FollowPages();
}

void PausePage::Back() {
    if (auto* menu = UIManager::GetWindow<PauseWindow>()) {
        PauseWindow::Turn(*menu);
    }
}

void PausePage::ChangeLanguage() {
    Refresh();
}

void PauseWindow::OnStart() {
    PausePage::OnStart();
    if (settingsButton) {
        settingsButton->onClick.Join([] {
            if (auto* settings = UIManager::GetWindow<SettingsWindow>()) {
                Turn(*settings);
            }
        });
    }
    if (controlsButton) {
        controlsButton->onClick.Join([] {
            if (auto* controls = UIManager::GetWindow<ControlsWindow>()) {
                Turn(*controls);
            }
        });
    }
    if (quitButton) {
        quitButton->onClick.Join(Core::Bind(*this, &PauseWindow::Quit));
    }
    if (reportButton) {
        reportButton->onClick.Join(Core::Bind(*this, &PauseWindow::Report));
    }
    if (tutorialButton) {
        tutorialButton->onClick.Join(Core::Bind(*this, &PauseWindow::TutorialPressed));
    }
    // The phone's way in: a button of the control panel, hidden with the panel while a window is open.
    if (auto* panel = UIManager::GetWindow<InputWindow>(); panel != nullptr && panel->pauseButton) {
        panel->pauseButton->onClick.Join([] { Open(); });
    }
}

std::vector<PausePage*> PauseWindow::Pages() {
    return {UIManager::GetWindow<PauseWindow>(), UIManager::GetWindow<SettingsWindow>(),
            UIManager::GetWindow<ControlsWindow>()};
}

bool PauseWindow::IsOpen() {
    for (const PausePage* page : Pages()) {
        if (page != nullptr && page->IsShown()) {
            return true;
        }
    }
    return false;
}

void PauseWindow::Open() {
    auto* menu = UIManager::GetWindow<PauseWindow>();
    if (menu == nullptr || IsOpen()) {
        return;
    }
    menu->underneath = UIManager::GetTopmostOpenWindow();
    // Over another window the manager has hidden the control panel already and says nothing new.
    if (menu->underneath) {
        menu->Show();
    } else {
        UIManager::ShowWindow<PauseWindow>();
    }
}

void PauseWindow::Resume() {
    auto* menu = UIManager::GetWindow<PauseWindow>();
    if (menu == nullptr || !IsOpen()) {
        return;
    }
    for (PausePage* page : Pages()) {
        if (page != nullptr && page->IsShown()) {
            page->Hide();
        }
    }
    const Window* under = menu->underneath.Get();
    menu->underneath = nullptr;
    if (under == nullptr || !under->IsShown()) {
        UIManager::HideWindow<PauseWindow>();
    }
}

void PauseWindow::Turn(PausePage& to) {
    // The page comes first, so the pause holds throughout.
    to.Show();
    for (PausePage* page : Pages()) {
        if (page != nullptr && page != &to && page->IsShown()) {
            page->Hide();
        }
    }
}

void PauseWindow::FollowPages() {
    auto* menu = UIManager::GetWindow<PauseWindow>();
    if (menu == nullptr) {
        return;
    }
    const bool open = IsOpen();
    // The runtime's pause holds everything that runs on game time: factories' cycles are tweens and the
    // timers wait on routines' seconds. Pausing the controllers as well would restart the timers' seconds.
    if (open != menu->holdsPause) {
        menu->holdsPause = open;
        menu->GetRuntime().SetPaused(open);
    }
}

bool PauseWindow::TutorialRuns() {
    return !Core::LoadSaveManager::TutorialIsComplete();
}

void PauseWindow::Refresh() {
    askingTutorial = false;
    // Without the tutorial switched on there is none to skip or replay.
    const Core::AppManager* app = Core::AppManager::Instance();
    if (tutorialButton) {
        tutorialButton->GetGameObject().SetActive(app != nullptr && app->TutorialIsActive());
    }
    if (tutorialCaption) {
        tutorialCaption->SetText(Localization::Localizator::GetTextUI(
            TutorialRuns() ? "PauseSkipTutorial" : "PauseReplayTutorial"));
    }
}

void PauseWindow::TutorialPressed() {
    const bool skip = TutorialRuns();
    if (!askingTutorial) {
        askingTutorial = true;
        if (tutorialCaption) {
            tutorialCaption->SetText(Localization::Localizator::GetTextUI(skip ? "PauseSkipTutorialAsk"
                                                                               : "PauseReplayTutorialAsk"));
        }
        return;
    }
    Resume();
    (skip ? OnSkipTutorial : OnReplayTutorial).Raise();
}

void PauseWindow::Report() {
    // Whoever runs the frames writes it once this frame is over; the menu is left open for the player to go
    // on from.
    Engine::ProblemReports::Of(GetRuntime()).Ask();
}

void PauseWindow::Quit() {
    // The program's end saves, as closing the window does.
    GetRuntime().Quit();
}

}  // namespace UI::Windows
