#include "game/ui/InputWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/ui/Activate.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/LaserButton.h"

namespace UI {

void InputWindow::Forward(const Engine::Ref<Engine::UI::Button>& button,
                          Engine::Callbacks<> InputWindow::*list) {
    if (button) {
        button->onClick.Join([self = Engine::Ref<InputWindow>(this), list] {
            if (self && (self.Get()->*list).HasListeners()) {
                (self.Get()->*list).Raise();
            }
        });
    }
}

void InputWindow::OnStart() {
    // The controls are shown on both layouts: a desktop draws them as key prompts, and its keys act through
    // them, so a key works exactly while its control is shown.
    if (interactButton) {
        interactButton->onClick.Join(Core::Bind(*this, &InputWindow::InteractClick));
    }
    Forward(jumpButton, &InputWindow::JumpClickEvent);
    Forward(confirmButton, &InputWindow::ConfirmBuildClickEvent);
    Forward(rotateButton, &InputWindow::RotateBuildClickEvent);
    if (laserButton) {
        laserButton->Init([self = Engine::Ref<InputWindow>(this)](bool isEnable) {
            if (self) {
                self->LaserClick(isEnable);
            }
        });
    }
    Forward(openInventoryButton, &InputWindow::BuildClickEvent);
    Forward(cancelBuildButton, &InputWindow::CancelBuildClickEvent);
}

void InputWindow::InteractClick() {
    UnhighlightInteractButton();
    if (InteractClickEvent.HasListeners()) {
        InteractClickEvent.Raise();
    }
}

void InputWindow::LaserClick(bool isEnable) {
    if (LaserClickEvent.HasListeners()) {
        LaserClickEvent.Raise(isEnable);
    }
}

void InputWindow::ShowUi() {
    SetActive(substrate, true);
}

void InputWindow::HideUi() {
    SetActive(substrate, false);
    SetActive(substrateInteractText, false);
}

void InputWindow::HighlightInteractButton(const std::string& message) {
    if (interactButton) {
        if (HighlightComponent* highlight = HighlightComponent::Find(interactButton->GetGameObject())) {
            highlight->EnableHighlight();
        }
    }
    if (!message.empty()) {
        if (interactText) {
            interactText->SetText(message);
        }
        SetActive(substrateInteractText, true);
    }
}

void InputWindow::UnhighlightInteractButton() {
    SetActive(substrateInteractText, false);
    if (interactButton) {
        if (HighlightComponent* highlight = HighlightComponent::Find(interactButton->GetGameObject())) {
            highlight->DisableHighlight();
        }
    }
}

void InputWindow::ChangeStateCanInteract(bool canInteract) {
    if (interactButton) {
        interactButton->interactable = canInteract;
    }
}

}  // namespace UI
