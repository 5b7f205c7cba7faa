/*
 * Turns queued input events into state the game can read for one frame. In the runtime's input
 * phase `ApplyFrame` clears what lasted only for the previous frame, then hands the waiting events
 * one by one to `Apply`, which updates the held, down and up sets, the pad axes, the pointer
 * events and the last device used. The mouse motion is smoothed once the whole batch is in. Dead
 * zones and sensitivities are worked in when an axis is read, so a changed setting counts from the
 * next read.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// A key or button already held does not go down again (the platform's key repeat), nor up when free.
void Press(std::set<int>& held, std::set<int>& down, int code) {
    if (held.insert(code).second) {
        down.insert(code);
    }
}

// A press and its release within one frame leave the code in both the down and the up set though
// it is no longer held, so a quick tap is not lost.
void Release(std::set<int>& held, std::set<int>& up, int code) {
    if (held.erase(code) > 0) {
        up.insert(code);
    }
}

// A trigger goes down past half way and comes up only well below it, so a finger resting near the middle
// does not flicker it.
constexpr float triggerDown = 0.5f;
constexpr float triggerUp = 0.35f;
// Mouse motion by no more than this, in pixels, only puts the cursor where it already was (the front end
// centring it as it captures it); it is nobody's hand on the mouse.
constexpr float stillMouse = 2.0f;

bool IsGamepadButton(int code) {
    return code >= 0 && code < static_cast<int>(GamepadButton::Count);
}

// The code becomes an index into `padAxes`, so one out of range must not get through.
bool IsGamepadAxis(int code) {
    return code >= 0 && code < static_cast<int>(GamepadAxis::Count);
}

// Nothing inside the dead zone; beyond it, what is left of the travel stretched over 0 to 1.
float PastDeadZone(float amount, float deadZone) {
    if (amount <= deadZone) {
        return 0.0f;
    }
    // With a dead zone of 0.2, an amount of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap is for a
    // stick whose two axes together are longer than 1.
    return std::min((amount - deadZone) / (1.0f - deadZone), 1.0f);
}

}  // namespace

Input::Input(Runtime& runtime) : runtime(runtime) {
    hook = runtime.HookPhase(FramePhase::Input, "Engine.Input", [this] { ApplyFrame(); });
}

Input::~Input() {
    // The hook's callback holds `this`, so it must be gone before the object is.
    runtime.UnhookPhase(hook);
}

void Input::ApplyFrame() {
    keysDown.clear();
    keysUp.clear();
    buttonsDown.clear();
    buttonsUp.clear();
    padDown.clear();
    padUp.clear();
    pointerEvents.clear();
    focusLost = false;
    frameMotion = glm::vec2(0.0f);
    // Events pushed while this frame's events are applied belong to the next frame.
    const std::vector<InputEvent> events = std::move(queue);
    queue.clear();
    for (const InputEvent& event : events) {
        // The watcher sees an event before it takes effect, even one that `Apply` then ignores,
        // such as a pad button out of range.
        if (watch) {
            watch(runtime.FrameCount(), event);
        }
        Apply(event);
    }
    const double dt = runtime.DeltaTime();
    // An exponential approach, so the smoothing takes about the same time at any frame rate: with
    // 0.02 seconds for both the frame and the smooth time, the value goes 1 - 1/e, about 63%, of
    // the way. A zero smooth time or a zero frame time follows at once, which also avoids dividing
    // by zero.
    const float follow =
        mouseSmoothTime > 0.0f && dt > 0.0 ? static_cast<float>(1.0 - std::exp(-dt / mouseSmoothTime)) : 1.0f;
    smoothedMotion += (frameMotion - smoothedMotion) * follow;
    // The tail of the decay would turn a camera for ever by invisible amounts.
    if (frameMotion == glm::vec2(0.0f) && std::abs(smoothedMotion.x) + std::abs(smoothedMotion.y) < 1e-3f) {
        smoothedMotion = glm::vec2(0.0f);
    }
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::KeyDown:
            Press(keysHeld, keysDown, event.code);
            lastDevice = InputDevice::KeyboardMouse;
            break;
        case InputEventType::KeyUp:
            Release(keysHeld, keysUp, event.code);
            break;
        case InputEventType::MouseButtonDown:
            Press(buttonsHeld, buttonsDown, event.code);
            lastDevice = InputDevice::KeyboardMouse;
            break;
        case InputEventType::MouseButtonUp:
            Release(buttonsHeld, buttonsUp, event.code);
            break;
        case InputEventType::MouseMotion:
            // Must be checked before `mousePosition` is overwritten below, or the distance would
            // always be 0.
            if (glm::length(event.delta) > 0.0f ||
                glm::distance(event.position, mousePosition) > stillMouse) {
                lastDevice = InputDevice::KeyboardMouse;
            }
            mousePosition = event.position;
            // Several motions in one frame add up, with y turned to point up: deltas (3, 4) and
            // (1, -2) give (4, -2).
            frameMotion += glm::vec2(event.delta.x, -event.delta.y);
            break;
        case InputEventType::PointerDown:
            lastDevice = InputDevice::KeyboardMouse;
            pointerEvents.push_back(event);
            break;
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            pointerEvents.push_back(event);
            break;
        case InputEventType::Resize:
            // A size below one pixel either way is dropped and the last good one kept, so
            // `ScreenSize` never reads 0.
            if (event.position.x >= 1.0f && event.position.y >= 1.0f) {
                screenSize = event.position;
            }
            break;
        case InputEventType::GamepadButtonDown:
            if (IsGamepadButton(event.code)) {
                Press(padHeld, padDown, event.code);
                lastDevice = InputDevice::Gamepad;
            }
            break;
        case InputEventType::GamepadButtonUp:
            if (IsGamepadButton(event.code)) {
                Release(padHeld, padUp, event.code);
            }
            break;
        case InputEventType::GamepadAxisMotion:
            if (IsGamepadAxis(event.code)) {
                ApplyGamepadAxis(static_cast<GamepadAxis>(event.code), event.value);
            }
            break;
        case InputEventType::GamepadConnected:
            // The ids only tell which pads are plugged in; the buttons and axes of all pads share
            // one state.
            pads.insert(event.code);
            break;
        case InputEventType::GamepadDisconnected:
            pads.erase(event.code);
            // The last pad gone, nothing of it stays held and the prompts go back to the keys.
            if (pads.empty()) {
                ReleaseGamepad();
                lastDevice = InputDevice::KeyboardMouse;
            }
            break;
        case InputEventType::FocusLost:
            focusLost = true;
            break;
    }
}

void Input::ApplyGamepadAxis(GamepadAxis axis, float value) {
    // Stored without the dead zone, which `GetGamepadAxis` takes off at each read.
    padAxes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
    // `Count` stands here for an axis that is not a trigger.
    const auto trigger = axis == GamepadAxis::LeftTrigger    ? GamepadButton::LeftTrigger
                         : axis == GamepadAxis::RightTrigger ? GamepadButton::RightTrigger
                                                             : GamepadButton::Count;
    if (trigger != GamepadButton::Count) {
        // Between the two limits nothing changes: a trigger pulled to 0.6 and eased to 0.4 stays
        // held until it reads below 0.35.
        if (value >= triggerDown) {
            Press(padHeld, padDown, static_cast<int>(trigger));
        } else if (value < triggerUp) {
            Release(padHeld, padUp, static_cast<int>(trigger));
        }
    }
    // Read back through the dead zone, so a stick drifting near its centre does not take the
    // prompts from the keyboard.
    if (GetGamepadAxis(axis) != 0.0f) {
        lastDevice = InputDevice::Gamepad;
    }
}

void Input::ReleaseGamepad() {
    // Whatever was held is reported as released this frame, so code waiting for the button to come
    // up is not left hanging.
    for (const int button : padHeld) {
        padUp.insert(button);
    }
    padHeld.clear();
    padAxes.fill(0.0f);
}

glm::vec2 Input::Stick(GamepadAxis x, GamepadAxis y) const {
    // The pad's y grows downwards; the game's up is positive, as for the movement keys.
    const glm::vec2 tilt(padAxes[static_cast<std::size_t>(x)], -padAxes[static_cast<std::size_t>(y)]);
    const float amount = glm::length(tilt);
    // The dead zone is taken off the length rather than each axis, which keeps the direction. A
    // raw (0.3, 0.4) becomes the tilt (0.3, -0.4) of length 0.5; stretched to 0.375, it is scaled
    // by 0.75 to (0.225, -0.3). A centred stick gives 0 and so never reaches the division.
    const float stretched = PastDeadZone(amount, gamepadDeadZone);
    return stretched > 0.0f ? tilt * (stretched / amount) : glm::vec2(0.0f);
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
    switch (axis) {
        case GamepadAxis::LeftX:
            // Both axes go in even though one is asked for: a small x still counts while y is
            // pushed far enough.
            return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).x;
        case GamepadAxis::LeftY:
            return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).y;
        case GamepadAxis::RightX:
            return Stick(GamepadAxis::RightX, GamepadAxis::RightY).x;
        case GamepadAxis::RightY:
            return Stick(GamepadAxis::RightX, GamepadAxis::RightY).y;
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger:
            return PastDeadZone(padAxes[static_cast<std::size_t>(axis)], gamepadDeadZone);
        case GamepadAxis::Count:
            break;
    }
    return 0.0f;
}

bool Input::GetControl(Control control) const {
    // Keys and mouse buttons have separate sets, so the kind of control decides which one its code
    // is looked up in.
    return control.IsMouse() ? GetMouseButton(control.code) : GetKey(control.code);
}

bool Input::GetControlDown(Control control) const {
    return control.IsMouse() ? GetMouseButtonDown(control.code) : GetKeyDown(control.code);
}

bool Input::GetControlUp(Control control) const {
    return control.IsMouse() ? GetMouseButtonUp(control.code) : GetKeyUp(control.code);
}

std::optional<Control> Input::FirstControlDown() const {
    if (!keysDown.empty()) {
        // The set is sorted by code, so of two keys pressed in the same frame the lower code is
        // given, not the earlier press.
        return Control::Key(*keysDown.begin());
    }
    if (!buttonsDown.empty()) {
        return Control::Mouse(*buttonsDown.begin());
    }
    return std::nullopt;
}

float Input::KeyAxis(Control negative, int negativeArrow, Control positive, int positiveArrow) const {
    // Holding both the control and the arrow for one direction still counts once.
    const bool down = GetControl(negative) || GetKey(negativeArrow);
    const bool up = GetControl(positive) || GetKey(positiveArrow);
    return static_cast<float>(up) - static_cast<float>(down);
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis == horizontal) {
        return KeyAxis(walkLeft, KeyCode::LeftArrow, walkRight, KeyCode::RightArrow);
    }
    if (axis == vertical) {
        return KeyAxis(walkBack, KeyCode::DownArrow, walkForward, KeyCode::UpArrow);
    }
    if (axis == mouseX) {
        // Already a distance for this frame, so it is not multiplied by the frame time: 30 pixels
        // at a sensitivity of 0.1 and a factor of 1 read as 3.
        return frameMotion.x * mouseSensitivity * mouseFactor;
    }
    if (axis == mouseY) {
        return frameMotion.y * mouseSensitivity * mouseFactor * (invertMouseY ? -1.0f : 1.0f);
    }
    if (axis == gamepadLeftX) {
        return GetGamepadAxis(GamepadAxis::LeftX);
    }
    if (axis == gamepadLeftY) {
        return GetGamepadAxis(GamepadAxis::LeftY);
    }
    if (axis == gamepadRightX) {
        return GetGamepadAxis(GamepadAxis::RightX) * rightStickSensitivity;
    }
    if (axis == gamepadRightY) {
        return GetGamepadAxis(GamepadAxis::RightY) * rightStickSensitivity;
    }
    // `emplace` succeeds only the first time a name is seen, so an axis read every frame does not
    // flood the log.
    if (reportedAxes.emplace(axis).second) {
        Log::Error("Input axis " + std::string(axis) + " is not set up");
    }
    return 0.0f;
}

float Input::GetAxis(std::string_view axis) const {
    // Scaled just as in `GetAxisRaw`, so the smoothed and the raw mouse axes settle on the same
    // value under steady motion.
    if (axis == mouseX) {
        return smoothedMotion.x * mouseSensitivity * mouseFactor;
    }
    if (axis == mouseY) {
        return smoothedMotion.y * mouseSensitivity * mouseFactor * (invertMouseY ? -1.0f : 1.0f);
    }
    return GetAxisRaw(axis);
}

}  // namespace Engine
