/*
 * Passes clicks on the on-screen controls on as the window's events and keeps the labels on their
 * key caps right for the device in use. OnStart joins the buttons and collects the key caps it
 * finds into `prompts`, each with its keyboard text and the id of its gamepad text. Update watches
 * which device was used last and ShowPrompts swaps the labels. ApplyKeyPrompts separately fades
 * the controls in or out by the player's setting, on a desktop only.
 */
#include "game/ui/InputWindow.h"

#include <initializer_list>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/AppManager.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"
#include "game/ui/Activate.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/LaserButton.h"

namespace UI {
namespace {

// The text on a control's key cap ("Key/Text"), or null.
Engine::UI::Text* KeyCapOf(const Engine::GameObject* control) {
    // Each step passes a null on, so a control without a key cap gives null and OnStart leaves it
    // out of the prompts.
    const Engine::GameObject* key = control != nullptr ? control->FindChild("Key") : nullptr;
    const Engine::GameObject* text = key != nullptr ? key->FindChild("Text") : nullptr;
    return text != nullptr ? text->GetComponent<Engine::UI::Text>() : nullptr;
}

// Lets controls of different component types stand in one table; an empty reference becomes null,
// which KeyCapOf accepts.
template <class T>
const Engine::GameObject* ObjectOf(const Engine::Ref<T>& control) {
    return control ? &control->GetGameObject() : nullptr;
}

}  // namespace

// `list` says which of the window's events to raise, so one function serves all the buttons that
// do nothing else. Listeners are looked for at the click, so those joined after OnStart are
// reached too.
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
        // The laser control reports on and off, so it needs a callback with a flag, which the
        // plain events used by Forward do not carry.
        laserButton->Init([self = Engine::Ref<InputWindow>(this)](bool isEnable) {
            if (self) {
                self->LaserClick(isEnable);
            }
        });
    }
    Forward(openInventoryButton, &InputWindow::BuildClickEvent);
    Forward(cancelBuildButton, &InputWindow::CancelBuildClickEvent);
    const std::pair<const Engine::GameObject*, const char*> caps[] = {
        {ObjectOf(moveJoystick), "PadWalk"},     {ObjectOf(rotateJoystick), "PadLook"},
        {ObjectOf(laserButton), "PadLaser"},     {ObjectOf(interactButton), "PadUse"},
        {ObjectOf(jumpButton), "PadJump"},       {ObjectOf(openInventoryButton), "PadInventory"},
        {substrateInteractText.Get(), "PadUse"},
    };
    for (const auto& [control, pad] : caps) {
        if (Engine::UI::Text* text = KeyCapOf(control)) {
            // The cap's present text is kept as the keyboard label before ShowPrompts can write
            // over it, so it can be put back when the player leaves the gamepad.
            prompts.push_back({text, text->GetText(), pad});
        }
    }
    if (auto* settings = Core::SettingsManager::Instance()) {
        settings->OnChanged.Join(*this, &InputWindow::ApplyKeyPrompts);
    }
    // Applies the setting as it stands now; the listener above only hears of changes.
    ApplyKeyPrompts();
}

void InputWindow::ApplyKeyPrompts() {
    const auto* app = Core::AppManager::Instance();
    const auto* settings = Core::SettingsManager::Instance();
    if (app == nullptr || app->IsMobile() || settings == nullptr) {
        return;
    }
    // A group at alpha 0 hides a prompt from sight only: the control stays shown and taking hits, so its
    // key still acts through it.
    const float alpha = settings->Get().keyPrompts ? 1.0f : 0.0f;
    // The confirm, rotate and cancel buttons of building are not in this list, so the setting does
    // not touch them.
    for (Engine::Component* control : std::initializer_list<Engine::Component*>{
             moveJoystick.Get(), rotateJoystick.Get(), laserButton.Get(), interactButton.Get(),
             jumpButton.Get(), openInventoryButton.Get()}) {
        if (control == nullptr) {
            continue;
        }
        Engine::GameObject& object = control->GetGameObject();
        auto* group = object.GetComponent<Engine::UI::CanvasGroup>();
        // A control without a group gets one the first time, and later calls find and reuse it.
        if (group == nullptr) {
            group = &object.AddComponent<Engine::UI::CanvasGroup>();
        }
        group->SetAlpha(alpha);
    }
}

void InputWindow::Update() {
    const bool forPad = Engine::Input::Of(GetRuntime()).LastDevice() == Engine::InputDevice::Gamepad;
    // Labels are rewritten only when the device kind switches. Anything other than a gamepad
    // counts as the keyboard.
    if (forPad != promptsForPad) {
        ShowPrompts(forPad);
    }
}

void InputWindow::ChangeLanguage() {
    for (Prompt& prompt : prompts) {
        if (prompt.text) {
            prompt.keys = prompt.text->GetText();
        }
    }
    // Needed even though the device is the same, because the gamepad labels are looked up by id
    // and must be fetched in the new language.
    ShowPrompts(promptsForPad);
}

void InputWindow::ShowPrompts(bool forPad) {
    promptsForPad = forPad;
    for (const Prompt& prompt : prompts) {
        if (prompt.text) {
            prompt.text->SetText(forPad ? Localization::Localizator::GetTextUI(prompt.pad) : prompt.keys);
        }
    }
}

void InputWindow::InteractClick() {
    // The highlight goes off before the listeners run, so one that a listener switches on in
    // answer to the click stays on.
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
    // The message is hidden along with the controls, but ShowUi does not bring it back; it returns
    // with the next highlight that has a message.
    SetActive(substrateInteractText, false);
}

void InputWindow::HighlightInteractButton(const std::string& message) {
    if (interactButton) {
        if (HighlightComponent* highlight = HighlightComponent::Find(interactButton->GetGameObject())) {
            highlight->EnableHighlight();
        }
    }
    // An empty message pulses the button alone and leaves the message line as it was.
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
        // Only whether the button can be pressed changes here; a running pulse and its message are
        // left alone.
        interactButton->interactable = canInteract;
    }
}

}  // namespace UI
