// The input mapping: every frame the two joysticks (phone) or the keyboard and mouse (desktop) move the
// character, turn the camera and drive the player's actions; the control panel's buttons do the rest.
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
class Joystick;
}
}  // namespace Engine
namespace Entities::PlayerSystem {
class Player;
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
    void ReadKeys();
    void WindowIsOpen(bool isOpen) { isActive = !isOpen; }

    Engine::Ref<Entities::PlayerSystem::Player> player;
    Engine::Ref<Engine::MovementController> moveController;
    Engine::Ref<Engine::MovementCamera> lookController;
    glm::vec3 moveVector{0.0f};
    glm::vec3 rotateVector{0.0f};
    Engine::Ref<Engine::UI::Joystick> moveJoystick;
    Engine::Ref<Engine::UI::Joystick> rotateJoystick;
    bool isInit = false;
    bool isActive = true;
    bool isMobile = true;
};

}  // namespace PlayerSystem
