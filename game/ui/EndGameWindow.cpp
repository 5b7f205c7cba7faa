/*
 * Fills the end message's texts and joins its close button to Hide once, in Start; after that,
 * showing and hiding only switch the background.
 */
#include "game/ui/EndGameWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/UIManager.h"

namespace UI::Windows {

using Localization::Localizator;

void EndGameWindow::Start() {
    if (finishGameText_1) {
        finishGameText_1->SetText(Localizator::GetTextUI("FinishGame_1"));
    }
    if (finishGameText_2) {
        finishGameText_2->SetText(Localizator::GetTextUI("FinishGame_2"));
    }
    if (closeText) {
        closeText->SetText(Localizator::GetTextUI("Complete"));
    }
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &EndGameWindow::Hide));
    }
}

void EndGameWindow::Show() {
    // The interaction window is closed first, so it does not stay open together with the message.
    UIManager::HideWindow<Interact::InteractWindow>();
    // The last quest's line would still be fading behind the message; there is no goal left to show.
    if (auto* quests = UIManager::GetWindow<QuestWindow>()) {
        quests->HideQuestInfo();
    }
    SetActive(background, true);
}

void EndGameWindow::Hide() {
    // Only the background goes off, so the button's listener stays joined for another Show. What
    // Show closed is not opened again.
    SetActive(background, false);
}

}  // namespace UI::Windows
