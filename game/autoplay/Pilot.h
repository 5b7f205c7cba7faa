// Steers the player through the same input a person gives: mouse motion and keys on a desktop, the two
// on-screen sticks on a phone. Each call pushes one frame's input; the caller steps the frame.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace Engine {
class MovementCamera;
class Runtime;
namespace UI {
class Joystick;
class Widget;
}  // namespace UI
}  // namespace Engine
namespace Entities::PlayerSystem {
class Player;
}

namespace Autoplay {

class Pilot {
public:
    Pilot(Engine::Runtime& runtime, bool isMobile);

    // Turns the view towards `target`; true once the crosshair is on it, within `degrees`.
    bool Look(glm::vec3 target, float degrees = 1.0f);
    // Walks towards `target` across the ground, turning to face it; true once within `distance`, and
    // then it stands.
    bool Walk(glm::vec3 target, float distance);
    // Lets go of both sticks and the walking keys.
    void Rest();

    // A key pressed and released within the next frame.
    void Tap(int key);
    void PressMouse();
    void ReleaseMouse();
    void Click(const Engine::UI::Widget& widget);

    Entities::PlayerSystem::Player* GetPlayer() const;
    // The angle in degrees between the view and the direction to `target`.
    float AngleTo(glm::vec3 target) const;

private:
    // Yaw and pitch in degrees that would put `target` under the crosshair, from the view now.
    glm::vec2 TurnTo(glm::vec3 target) const;
    void Turn(glm::vec2 degrees);
    void Stick(Engine::UI::Joystick* stick, int pointerId, bool& held, glm::vec2 direction);
    void Keys(bool forward);

    Engine::MovementCamera* Look() const;

    Engine::Runtime& runtime;
    bool isMobile;
    // Found once; looked up again only when gone.
    mutable Engine::Ref<Entities::PlayerSystem::Player> cachedPlayer;
    mutable Engine::Ref<Engine::MovementCamera> cachedLook;
    bool moveHeld = false;
    bool turnHeld = false;
    bool forwardHeld = false;
};

}  // namespace Autoplay
