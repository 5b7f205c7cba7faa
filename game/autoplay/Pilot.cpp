/*
 * Turns aims such as "face this point" or "walk there" into input events, and judges progress from
 * the camera and the player as they stand at the next call. Look and Walk measure the angle still
 * to go and hand it to Turn, which drags the turning stick on a phone or pushes mouse motion on a
 * desktop, so both are called frame after frame until they return true. The held flags and
 * remembered controls carry what is pressed from one call to the next, so that a press is not
 * repeated and its release goes to the same finger or key.
 */
#include "game/autoplay/Pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Widget.h"
#include "game/player/Player.h"
#include "game/services/SettingsManager.h"
#include "game/ui/InputWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/UIManager.h"

namespace Autoplay {
namespace {

// Fingers of their own, so sticks, the laser and taps never take each other's pointer.
constexpr int moveFinger = 1;
constexpr int turnFinger = 2;
constexpr int laserFinger = 3;
constexpr int tapFinger = 4;

// A share of the turn still to go, each frame: the view settles without overshooting.
constexpr float turnGain = 0.5f;

// Brings an angle into -180 to 180, so a turn takes the short way round: 350 becomes -10, and -340
// becomes 20.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

glm::vec2 CentreOf(const Engine::UI::Widget& widget) {
    return widget.GetCanvasRect().Center();
}

}  // namespace

Pilot::Pilot(Engine::Runtime& runtime, bool isMobile) : runtime(runtime), isMobile(isMobile) {
    // The mouse rests on the crosshair, where no control lies.
    Engine::Input& input = Engine::Input::Of(runtime);
    // The zero is the relative motion: the cursor is placed without turning the view.
    input.Push(Engine::InputEvent::MouseMotion(input.ScreenSize() * 0.5f, glm::vec2(0.0f)));
}

// Null while the scene has no player; the search is then made again at the next call.
Entities::PlayerSystem::Player* Pilot::GetPlayer() const {
    if (!cachedPlayer) {
        cachedPlayer = runtime.FindComponent<Entities::PlayerSystem::Player>();
    }
    return cachedPlayer.Get();
}

// The look component is searched for below the player's object, so there is none without a player.
// A failed search leaves the reference empty and is repeated next time.
Engine::MovementCamera* Pilot::Look() const {
    if (!cachedLook) {
        Entities::PlayerSystem::Player* found = GetPlayer();
        cachedLook = found != nullptr
                         ? found->GetGameObject().GetComponentInChildren<Engine::MovementCamera>()
                         : nullptr;
    }
    return cachedLook.Get();
}

// A zero turn stands for "nothing to do": no camera, or a target at the eye itself. Callers cannot
// tell these from being on target, which is why Look asks AngleTo first.
glm::vec2 Pilot::TurnTo(glm::vec3 target) const {
    Entities::PlayerSystem::Player* player = GetPlayer();
    Engine::Camera* camera = player != nullptr ? player->GetCamera() : nullptr;
    if (camera == nullptr) {
        return glm::vec2(0.0f);
    }
    const Engine::Transform& eye = camera->GetTransform();
    const glm::vec3 forward = eye.Forward();
    const glm::vec3 toward = target - eye.GetPosition();
    // A vector this short has no usable direction; normalizing it could divide by zero and spread
    // NaN into the input.
    if (glm::length(toward) < 1e-4f) {
        return glm::vec2(0.0f);
    }
    const glm::vec3 wanted = glm::normalize(toward);
    // Yaw is 0 along +z and grows towards +x. Looking along (0, 0, 1) at something in the
    // direction (1, 0, 1) gives 45 - 0 = 45 degrees.
    const float yaw = glm::degrees(std::atan2(wanted.x, wanted.z) - std::atan2(forward.x, forward.z));
    const float pitch = glm::degrees(std::asin(std::clamp(wanted.y, -1.0f, 1.0f)) -
                                     std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    // The difference of two yaws can pass 180: from 170 to -170 it is -340, wrapped to 20. Pitch
    // stays within -90 to 90 on both sides and is left as it is.
    return {Wrap(yaw), pitch};
}

float Pilot::AngleTo(glm::vec3 target) const {
    Entities::PlayerSystem::Player* player = GetPlayer();
    Engine::Camera* camera = player != nullptr ? player->GetCamera() : nullptr;
    if (camera == nullptr) {
        // The widest angle there is, so that a missing camera does not pass for being on target.
        return 180.0f;
    }
    const Engine::Transform& eye = camera->GetTransform();
    const glm::vec3 toward = target - eye.GetPosition();
    if (glm::length(toward) < 1e-4f) {
        return 0.0f;
    }
    const float cosine = glm::dot(glm::normalize(toward), eye.Forward());
    // Rounding can put the cosine of two unit vectors slightly above 1, where acos gives NaN;
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// Sends input for half of the turn asked for, so repeated calls close in on the target: 40 degrees
// to go become 20, then 10, then 5, as long as the stick's limit is not reached.
void Pilot::Turn(glm::vec2 degrees) {
    const Engine::MovementCamera* look = Look();
    if (look == nullptr) {
        return;
    }
    // With the vertical axis inverted the input is flipped beforehand, so the view itself still
    // moves the way the caller asked.
    const float upward = look->invertY ? -degrees.y : degrees.y;
    if (isMobile) {
        UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
        // The stick turns the view by its direction times the sensitivity every frame.
        const glm::vec2 direction = glm::clamp(glm::vec2(degrees.x, upward) * turnGain / look->sensitivity,
                                               glm::vec2(-1.0f), glm::vec2(1.0f));
        // Far from the target the clamp holds the stick at its edge, and near it the push shrinks.
        // With a sensitivity of 2, 30 degrees give 7.5, cut to 1, while 2 degrees give 0.5.
        Stick(panel != nullptr ? panel->GetRotateJoystick() : nullptr, turnFinger, turnHeld, direction);
        return;
    }
    Engine::Input& input = Engine::Input::Of(runtime);
    // A free cursor points; it turns nothing.
    if (!input.WantsMouseLook()) {
        return;
    }
    // Degrees of turn for one pixel of motion. At 0.1, a wish for 10 degrees to the right becomes
    // 10 * 0.5 / 0.1 = 50 pixels.
    const float perPixel = look->sensitivity * input.mouseSensitivity;
    // Mouse y grows downwards; the view looks up as the mouse moves up.
    const glm::vec2 pixels(degrees.x * turnGain / perPixel, -upward * turnGain / perPixel);
    input.Push(Engine::InputEvent::MouseMotion(MouseAt(), pixels));
}

glm::vec2 Pilot::MouseAt() const {
    const Engine::Input& input = Engine::Input::Of(runtime);
    return input.WantsMouseLook() ? input.ScreenSize() * 0.5f : input.MousePosition();
}

// Plays one finger on one stick. `held` belongs to the caller and outlives the call: the first
// real direction presses at the centre and drags in the same frame, later ones only drag, and a
// direction near zero lifts the finger.
void Pilot::Stick(Engine::UI::Stick* control, int pointerId, bool& held, glm::vec2 direction) {
    // A finger takes only an on-screen stick.
    auto* stick = dynamic_cast<Engine::UI::Joystick*>(control);
    // The cast of a null control is null too, so callers may pass the stick of a panel that is not
    // there.
    if (stick == nullptr) {
        return;
    }
    const glm::vec2 centre = CentreOf(*stick);
    if (glm::length(direction) < 1e-3f) {
        if (held) {
            Engine::UI::ScriptedPointer::Release(runtime, centre, pointerId);
            held = false;
        }
        return;
    }
    if (!held) {
        Engine::UI::ScriptedPointer::Press(runtime, centre, pointerId);
        held = true;
    }
    // The direction is a share of the stick's radius: (0, 1) with a radius of 50 puts the finger
    // 50 units from the centre.
    Engine::UI::ScriptedPointer::Move(runtime, centre + direction * stick->radius, pointerId);
}

void Pilot::Keys(bool forward) {
    // Only a change is pushed, so walking on for many frames sends a single key down.
    if (forward == forwardHeld) {
        return;
    }
    // The key held down is the one bound when it went down, whatever the bindings have become since.
    if (forward) {
        forwardControl = Core::SettingsManager::Bound(Core::Action::Forward);
    }
    Hold(forwardControl, forward);
    forwardHeld = forward;
}

// An action may be bound to a key or a mouse button, and the two need different events. Nothing is
// remembered here; the caller pairs each down with an up.
void Pilot::Hold(Engine::Control control, bool down) {
    using Engine::InputEvent;
    Engine::Input& input = Engine::Input::Of(runtime);
    if (control.IsMouse()) {
        input.Push(down ? InputEvent::MouseDown(control.code) : InputEvent::MouseUp(control.code));
    } else {
        input.Push(down ? InputEvent::KeyDown(control.code) : InputEvent::KeyUp(control.code));
    }
}

bool Pilot::Look(glm::vec3 target, float degrees) {
    if (AngleTo(target) <= degrees) {
        // A zero turn lifts the finger from the turning stick, which would otherwise go on turning
        // the view past the target.
        Turn(glm::vec2(0.0f));
        return true;
    }
    Turn(TurnTo(target));
    return false;
}

bool Pilot::Walk(glm::vec3 target, float distance) {
    Entities::PlayerSystem::Player* player = GetPlayer();
    if (player == nullptr) {
        return false;
    }
    glm::vec3 across = target - player->GetTransform().GetPosition();
    // Height does not count: a target 3 units away across the ground and 10 units up is at
    // distance 3.
    across.y = 0.0f;
    if (glm::length(across) <= distance) {
        Rest();
        return true;
    }
    // Face the target with the view level, and walk once roughly facing it.
    Engine::Camera* camera = player->GetCamera();
    const glm::vec3 eye =
        camera != nullptr ? camera->GetTransform().GetPosition() : player->GetTransform().GetPosition();
    // Aiming at the target's place but at eye height brings the pitch back to level while the yaw
    // goes to the target.
    const glm::vec2 turn = TurnTo(glm::vec3(target.x, eye.y, target.z));
    Turn(turn);
    // Beyond 30 degrees to either side the walk pauses while the view turns, so the player does
    // not stray off the line to the target.
    const bool facing = std::abs(turn.x) < 30.0f;
    if (isMobile) {
        UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
        Stick(panel != nullptr ? panel->GetMoveJoystick() : nullptr, moveFinger, moveHeld,
              facing ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
    } else {
        Keys(facing);
    }
    return false;
}

// On a desktop only the walking key needs letting go, since mouse motion is a single push and
// holds nothing down.
void Pilot::Rest() {
    if (isMobile) {
        UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
        Stick(panel != nullptr ? panel->GetMoveJoystick() : nullptr, moveFinger, moveHeld, glm::vec2(0.0f));
        Stick(panel != nullptr ? panel->GetRotateJoystick() : nullptr, turnFinger, turnHeld, glm::vec2(0.0f));
    } else {
        Keys(false);
    }
}

void Pilot::Tap(Engine::Control control) {
    Hold(control, true);
    Hold(control, false);
}

// Sends the press alone. No flag is kept, so the caller has to follow it with ReleaseMouse.
void Pilot::PressMouse() {
    if (isMobile) {
        if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
            panel && panel->laserButton) {
            Engine::UI::ScriptedPointer::Press(runtime, CentreOf(*panel->laserButton), laserFinger);
        }
        return;
    }
    Engine::Input& input = Engine::Input::Of(runtime);
    // The cursor left where a click took it comes back to the middle as the game captures it again.
    if (clickedAway && input.WantsMouseLook()) {
        input.Push(Engine::InputEvent::MouseMotion(MouseAt(), glm::vec2(0.0f)));
        clickedAway = false;
    }
    laserControl = Core::SettingsManager::Bound(Core::Action::Laser);
    Hold(laserControl, true);
}

void Pilot::ReleaseMouse() {
    if (isMobile) {
        if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
            panel && panel->laserButton) {
            Engine::UI::ScriptedPointer::Release(runtime, CentreOf(*panel->laserButton), laserFinger);
        }
        return;
    }
    Hold(laserControl, false);
}

void Pilot::Click(const Engine::UI::Widget& widget) {
    if (isMobile) {
        Engine::UI::ScriptedPointer::Click(runtime, widget, tapFinger);
        return;
    }
    // What the front end sends for a click of the free cursor: the cursor there, the button and the pointer
    // both down, then both up.
    Engine::Input& input = Engine::Input::Of(runtime);
    // The widget's rectangle is in canvas units and mouse events are in window coordinates, so the
    // centre is converted first.
    const glm::vec2 at = Engine::UI::CanvasScaler::Of(runtime).ToWindow(widget.GetCanvasRect().Center());
    input.Push(Engine::InputEvent::MouseMotion(at, glm::vec2(0.0f)));
    input.Push(Engine::InputEvent::MouseDown(Engine::MouseButton::Left));
    input.Push(Engine::InputEvent::PointerDown(Engine::UI::PointerDispatcher::mousePointerId, at));
    input.Push(Engine::InputEvent::PointerUp(Engine::UI::PointerDispatcher::mousePointerId, at));
    input.Push(Engine::InputEvent::MouseUp(Engine::MouseButton::Left));
    // Stays set until PressMouse finds the mouse captured again, so the cursor is recentred once
    // and not at every press.
    clickedAway = true;
}

}  // namespace Autoplay
