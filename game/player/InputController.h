// The input mapping: every frame the two sticks move the character and turn the camera (on a phone the
// on-screen joysticks, on a desktop the movement keys and the mouse that stand for them), and the control
// panel's buttons drive the player's actions. On a desktop each key is a shortcut of a control: it acts
// through that control, exactly while the control is shown and takes presses.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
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
}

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
    // The left button holds the laser button down until it is let go, wherever that happens.
    bool laserHeld = false;
};

}  // namespace PlayerSystem
