// Steers the player through the same input a person gives: mouse motion, the mouse buttons and keys on a
// desktop, where the mouse looks around only while the game has captured it and clicks only while it is
// free; fingers on the on-screen sticks and buttons on a phone. Each call pushes one frame's input; the
// caller steps the frame.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Control.h"
#include "engine/core/Object.h"

namespace Engine {
class MovementCamera;
class Runtime;
namespace UI {
class Stick;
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
    // Turns the view by `degrees` (right, up) this frame.
    void Turn(glm::vec2 degrees);
    // Walks towards `target` across the ground, turning to face it; true once within `distance`, and
    // then it stands.
    bool Walk(glm::vec3 target, float distance);
    // Lets go of both sticks and the walking keys.
    void Rest();

    // A key or a mouse button pressed and released within the next frame.
    void Tap(Engine::Control control);
    void Tap(int key) { Tap(Engine::Control::Key(key)); }
    // The laser: its control on a desktop (the left mouse button unless bound elsewhere), a finger on the
    // laser button on a phone.
    void PressMouse();
    void ReleaseMouse();
    // A click on the widget: a tap on a phone, the free cursor moved there and clicked on a desktop.
    void Click(const Engine::UI::Widget& widget);

    Entities::PlayerSystem::Player* GetPlayer() const;
    // The angle in degrees between the view and the direction to `target`.
    float AngleTo(glm::vec3 target) const;

private:
    // Yaw and pitch in degrees that would put `target` under the crosshair, from the view now.
    glm::vec2 TurnTo(glm::vec3 target) const;
    void Stick(Engine::UI::Stick* stick, int pointerId, bool& held, glm::vec2 direction);
    // Where the mouse is: the middle of the window while the game has captured it, as the front end has it.
    glm::vec2 MouseAt() const;
    void Keys(bool forward);
    void Hold(Engine::Control control, bool down);

    Engine::MovementCamera* Look() const;

    Engine::Runtime& runtime;
    bool isMobile;
    // Found once; looked up again only when gone.
    mutable Engine::Ref<Entities::PlayerSystem::Player> cachedPlayer;
    mutable Engine::Ref<Engine::MovementCamera> cachedLook;
    bool moveHeld = false;
    bool turnHeld = false;
    bool forwardHeld = false;
    // The controls held down for walking forward and for the laser, to let go of the same ones.
    Engine::Control forwardControl;
    Engine::Control laserControl;
    // The desktop's cursor was last put on a widget by a click.
    bool clickedAway = false;
};

}  // namespace Autoplay
