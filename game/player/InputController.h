// The input mapping: every frame the two sticks move the character and turn the camera (on a phone the
// on-screen joysticks, on a desktop the movement keys and the mouse that stand for them), and the control
// panel's buttons drive the player's actions. On a desktop each key is a shortcut of a control: it acts
// through that control, exactly while the control is shown and takes presses, and so does each button of a
// gamepad; in a window the gamepad moves a focus between its buttons.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Focus.h"

namespace Engine {
class Input;
class MovementCamera;
class MovementController;
namespace UI {
class Stick;
}
}  // namespace Engine
namespace Entities::PlayerSystem {
class Player;
}
namespace UI {
class InputWindow;
namespace Windows {
class Window;
}
}  // namespace UI

namespace PlayerSystem {

class InputController final : public Engine::Component {
public:
    static constexpr std::string_view HorizontalInput = "Horizontal";
    static constexpr std::string_view VerticalInput = "Vertical";

    // Whether the character is being moved this frame; raised every active frame.
    Engine::Callbacks<bool> MoveEvent;

    void Init(Entities::PlayerSystem::Player& player, Engine::MovementController* moveController,
              Engine::MovementCamera* lookController);

    void LaserChangeState(bool isEnable);
    void Interact();
    void Jump();
    void Building();
    void CancelBuild();
    void ConfirmBuild();
    void RotateBuild();

    bool IsActive() const { return isActive; }
    glm::vec3 GetMoveVector() const { return moveVector; }
    glm::vec3 GetRotateVector() const { return rotateVector; }

protected:
    void Update() override;

private:
    // The keys and the mouse buttons, each through the control it stands for.
    void ReadKeys();
    // The gamepad's buttons, each through the control it stands for as a key is.
    void ReadGamepad();
    // The tutorial hint panel's skip button, while it offers one (its key, the pad's View).
    void SkipTutorial();
    // The inventory opened, or closed again while the screen offers both (R, Y).
    void ToggleInventory();
    // Closes the window on top, else puts the chosen building away (Escape and B); whether it did either.
    bool Back();
    // The focus on the window's buttons: the D-pad and the left stick move it, A clicks the one it is on.
    void Navigate(const UI::Windows::Window& window, const Engine::Input& input);
    // Chooses the quick bar's building `by` slots on from the chosen one, round the end (the shoulders).
    void StepQuickBar(int by);
    void WindowIsOpen(bool isOpen) { isActive = !isOpen; }

    Engine::Ref<Entities::PlayerSystem::Player> player;
    Engine::Ref<Engine::MovementController> moveController;
    Engine::Ref<Engine::MovementCamera> lookController;
    glm::vec3 moveVector{0.0f};
    glm::vec3 rotateVector{0.0f};
    Engine::Ref<Engine::UI::Stick> moveJoystick;
    Engine::Ref<Engine::UI::Stick> rotateJoystick;
    bool isInit = false;
    bool isActive = true;
    bool isMobile = true;
    Engine::Ref<UI::InputWindow> inputWindow;
    // The laser's control holds the laser button down until it is let go, wherever that happens.
    bool laserHeld = false;
    // The right trigger does the same.
    bool triggerHeld = false;
    Engine::UI::Focus focus;
    // The left stick has moved the focus and not yet come back towards the middle.
    bool stickTilted = false;
};

}  // namespace PlayerSystem
