// The on-screen control panel: two joysticks, the laser button and the action buttons, each click turned
// into a callback list of its own; the interact button's pulse and caption. On a desktop the key prompts
// name the gamepad's buttons while the gamepad was used last, and the keys otherwise.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class Stick;
class Text;
}  // namespace Engine::UI

namespace UI {

namespace Buttons {
class LaserButton;
}

class InputWindow final : public Windows::Window {
public:
    Engine::Callbacks<> InteractClickEvent;
    Engine::Callbacks<> JumpClickEvent;
    Engine::Callbacks<> BuildClickEvent;
    Engine::Callbacks<> ConfirmBuildClickEvent;
    Engine::Callbacks<> RotateBuildClickEvent;
    Engine::Callbacks<> CancelBuildClickEvent;
    Engine::Callbacks<bool> LaserClickEvent;

    // Set by the scene.
    Engine::Ref<Engine::UI::Button> interactButton;
    Engine::Ref<Engine::UI::Button> jumpButton;
    Engine::Ref<Engine::UI::Button> openInventoryButton;
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::Button> rotateButton;
    Engine::Ref<Engine::UI::Button> cancelBuildButton;
    // The phone's way to the pause menu, which joins it; a desktop has Escape.
    Engine::Ref<Engine::UI::Button> pauseButton;
    Engine::Ref<Buttons::LaserButton> laserButton;
    // The phone's on-screen sticks; on a desktop the movement keys and the mouse, which stand for them.
    Engine::Ref<Engine::UI::Stick> moveJoystick;
    Engine::Ref<Engine::UI::Stick> rotateJoystick;
    Engine::Ref<Engine::GameObject> crossBuildImage;
    Engine::Ref<Engine::GameObject> substrateInteractText;
    Engine::Ref<Engine::UI::Text> interactText;

    Engine::UI::Stick* GetMoveJoystick() const { return moveJoystick.Get(); }
    Engine::UI::Stick* GetRotateJoystick() const { return rotateJoystick.Get(); }

    void OnStart() override;
    // On a desktop, the prompts drawn or not as the settings say; drawn or not, the keys act the same.
    void ApplyKeyPrompts();
    // The key caps were said again in the new language: the pad's captions follow them.
    void ChangeLanguage() override;
    void ShowUi();
    void HideUi();
    // Pulses the interact button; a message that is not empty becomes its caption.
    void HighlightInteractButton(const std::string& message);
    void UnhighlightInteractButton();
    void ChangeStateCanInteract(bool canInteract);
    // Kept for designers' calls; the cross-build image is never switched.
    void ChangeStateCrossBuildImage(bool) {}

protected:
    void Update() override;

private:
    // A key cap's text: the keys' words it was made with, and the id of the gamepad button's.
    struct Prompt {
        Engine::Ref<Engine::UI::Text> text;
        std::string keys;
        const char* pad;
    };

    // A click of the button raises the list; nothing happens while the list is empty.
    void Forward(const Engine::Ref<Engine::UI::Button>& button, Engine::Callbacks<> InputWindow::*list);
    void InteractClick();
    void LaserClick(bool isEnable);
    void ShowPrompts(bool forPad);

    std::vector<Prompt> prompts;
    bool promptsForPad = false;
};

}  // namespace UI
