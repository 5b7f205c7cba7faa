// Input, per runtime: a queue of input events that the front end or a scripted player pushes, applied at
// the start of each frame; the game reads keys, mouse buttons, gamepad buttons and sticks, axes and this
// frame's pointer events.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Control.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Key codes: a character's key has the character's code ('e' = 101, '1' = 49, ' ' = 32); the others are
// named here.
namespace KeyCode {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int F1 = 282;  // F2 … F12 follow on
constexpr int F3 = 284;
constexpr int F9 = 290;
constexpr int F11 = 292;
constexpr int F12 = 293;
constexpr int LeftShift = 304;
}  // namespace KeyCode

namespace MouseButton {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Middle = 2;
}  // namespace MouseButton

// A gamepad's buttons by where they sit (A is the bottom face button); the triggers count as buttons
// too, held while pulled past half way.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
    Count,
};
static_assert(static_cast<int>(GamepadButton::Count) == 17, "a name for every gamepad button");

enum class GamepadAxis {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,
};
static_assert(static_cast<int>(GamepadAxis::Count) == 6, "two sticks of two axes and two triggers");

// What the player touched last, so prompts can name its buttons.
enum class InputDevice { KeyboardMouse, Gamepad };

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,
    PointerDown,
    PointerMove,
    PointerUp,
    // The window's drawable size changed; the canvas scaler follows it.
    Resize,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMotion,
    GamepadConnected,
    GamepadDisconnected,
    // The window stopped taking the keyboard and the mouse.
    FocusLost,
};

// Positions are window pixels with (0, 0) at the top left, as windows count them.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    int code = 0;  // the key code, the mouse button, the pointer id, the gamepad's button or axis, or its id
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // mouse motion in pixels, y downwards
    // A gamepad axis as the pad reports it: -1 to 1 for a stick (y downwards), 0 to 1 for a trigger.
    float value = 0.0f;

    static InputEvent KeyDown(int key) { return {InputEventType::KeyDown, key}; }
    static InputEvent KeyUp(int key) { return {InputEventType::KeyUp, key}; }
    static InputEvent MouseDown(int button) { return {InputEventType::MouseButtonDown, button}; }
    static InputEvent MouseUp(int button) { return {InputEventType::MouseButtonUp, button}; }
    static InputEvent MouseMotion(glm::vec2 position, glm::vec2 delta) {
        return {InputEventType::MouseMotion, 0, position, delta};
    }
    static InputEvent PointerDown(int pointerId, glm::vec2 position) {
        return {InputEventType::PointerDown, pointerId, position};
    }
    static InputEvent PointerMove(int pointerId, glm::vec2 position) {
        return {InputEventType::PointerMove, pointerId, position};
    }
    static InputEvent PointerUp(int pointerId, glm::vec2 position) {
        return {InputEventType::PointerUp, pointerId, position};
    }
    static InputEvent Resize(glm::vec2 size) { return {InputEventType::Resize, 0, size}; }
    static InputEvent GamepadDown(GamepadButton button) {
        return {InputEventType::GamepadButtonDown, static_cast<int>(button)};
    }
    static InputEvent GamepadUp(GamepadButton button) {
        return {InputEventType::GamepadButtonUp, static_cast<int>(button)};
    }
    static InputEvent GamepadAxisMotion(GamepadAxis axis, float value) {
        return {InputEventType::GamepadAxisMotion, static_cast<int>(axis), glm::vec2(0.0f), glm::vec2(0.0f),
                value};
    }
    static InputEvent GamepadConnected(int pad) { return {InputEventType::GamepadConnected, pad}; }
    static InputEvent GamepadDisconnected(int pad) { return {InputEventType::GamepadDisconnected, pad}; }
    static InputEvent FocusLost() { return {InputEventType::FocusLost}; }
};

class Input final : public RuntimeService {
public:
    // The names of the axes.
    static constexpr std::string_view horizontal = "Horizontal";
    static constexpr std::string_view vertical = "Vertical";
    static constexpr std::string_view mouseX = "Mouse X";
    static constexpr std::string_view mouseY = "Mouse Y";
    static constexpr std::string_view gamepadLeftX = "Gamepad Left X";
    static constexpr std::string_view gamepadLeftY = "Gamepad Left Y";
    static constexpr std::string_view gamepadRightX = "Gamepad Right X";
    static constexpr std::string_view gamepadRightY = "Gamepad Right Y";

    explicit Input(Runtime& runtime);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Of(Runtime& runtime) { return runtime.GetService<Input>(); }

    // Taken in the next frame's input phase, in the order pushed.
    void Push(const InputEvent& event) { queue.push_back(event); }
    // Told of each event as a frame takes it, with that frame's number: what a recording keeps.
    void Watch(std::function<void(long long frame, const InputEvent& event)> watcher) {
        watch = std::move(watcher);
    }

    bool GetKey(int key) const { return keysHeld.contains(key); }
    bool GetKeyDown(int key) const { return keysDown.contains(key); }
    bool GetKeyUp(int key) const { return keysUp.contains(key); }
    bool GetMouseButton(int button) const { return buttonsHeld.contains(button); }
    bool GetMouseButtonDown(int button) const { return buttonsDown.contains(button); }
    bool GetMouseButtonUp(int button) const { return buttonsUp.contains(button); }
    // A key or a mouse button, whichever the control is.
    bool GetControl(Control control) const;
    bool GetControlDown(Control control) const;
    bool GetControlUp(Control control) const;
    // The first key, else the first mouse button, that went down this frame, for a player choosing one.
    std::optional<Control> FirstControlDown() const;
    bool GetGamepadButton(GamepadButton button) const { return padHeld.contains(static_cast<int>(button)); }
    bool GetGamepadButtonDown(GamepadButton button) const {
        return padDown.contains(static_cast<int>(button));
    }
    bool GetGamepadButtonUp(GamepadButton button) const { return padUp.contains(static_cast<int>(button)); }
    // Past the dead zone and stretched over what is left of the travel: a stick's x and y from -1 to 1, up
    // and right positive (its dead zone is round), a trigger from 0 to 1.
    float GetGamepadAxis(GamepadAxis axis) const;
    bool IsGamepadConnected() const { return !pads.empty(); }
    // The keyboard and mouse until a gamepad's button or a stick past its dead zone says otherwise; a key,
    // a mouse button, a touch or the mouse moving says so back. A pad's last unplugging counts as the
    // keyboard's.
    InputDevice LastDevice() const { return lastDevice; }

    // The controls the walking axes read besides the arrow keys; W, S, A and D until the game says others.
    void SetWalkControls(Control forward, Control back, Control left, Control right) {
        walkForward = forward;
        walkBack = back;
        walkLeft = left;
        walkRight = right;
    }

    // "Horizontal" and "Vertical": -1, 0 or 1 from the walking controls and the arrow keys (both ways held
    // is 0).
    // "Mouse X" and "Mouse Y": this frame's motion times the sensitivity, up and right positive.
    // "Gamepad Left X" and "Gamepad Left Y": the left stick as `GetGamepadAxis` reads it; "Gamepad Right X"
    // and "Gamepad Right Y": the right stick's times its sensitivity.
    // An unknown name reads 0, with one error line for that name.
    float GetAxisRaw(std::string_view axis) const;
    // The mouse axes smoothed over a few frames; the others are the raw values.
    float GetAxis(std::string_view axis) const;

    glm::vec2 MousePosition() const { return mousePosition; }
    // The window's drawable size in pixels; 1920×1080 until a resize event says otherwise.
    glm::vec2 ScreenSize() const { return screenSize; }
    // This frame's pointer events, in the order they came, for the pointer dispatch.
    const std::vector<InputEvent>& PointerEvents() const { return pointerEvents; }
    // Whether the window lost focus this frame.
    bool LostFocus() const { return focusLost; }

    // Whether the game wants the mouse for looking around (the cursor captured) rather than free for the
    // interface; the game says so, the front end follows it.
    bool WantsMouseLook() const { return mouseLookWanted; }
    void WantMouseLook(bool value) { mouseLookWanted = value; }

    // Mouse axis units per pixel moved.
    float mouseSensitivity = 0.1f;
    // The player's own factor on the mouse axes, and whether moving the mouse up looks down.
    void SetMouseFactor(float factor, bool invertY) {
        mouseFactor = factor;
        invertMouseY = invertY;
    }
    // Seconds for the smoothed mouse axes to come most of the way to the motion.
    float mouseSmoothTime = 0.02f;
    // Right stick axis units a frame at full tilt.
    float rightStickSensitivity = 1.0f;
    // The share of a stick's or a trigger's travel that reads as 0, so a pad at rest does nothing.
    float gamepadDeadZone = 0.2f;

private:
    void ApplyFrame();
    void Apply(const InputEvent& event);
    float KeyAxis(Control negative, int negativeArrow, Control positive, int positiveArrow) const;
    void ApplyGamepadAxis(GamepadAxis axis, float value);
    void ReleaseGamepad();
    glm::vec2 Stick(GamepadAxis x, GamepadAxis y) const;

    Runtime& runtime;
    PhaseHookId hook;
    std::vector<InputEvent> queue;
    std::function<void(long long, const InputEvent&)> watch;
    std::vector<InputEvent> pointerEvents;
    std::set<int> keysHeld, keysDown, keysUp;
    std::set<int> buttonsHeld, buttonsDown, buttonsUp;
    std::set<int> padHeld, padDown, padUp;
    // As the pads report them.
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes{};
    std::set<int> pads;
    InputDevice lastDevice = InputDevice::KeyboardMouse;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 frameMotion{0.0f};
    glm::vec2 smoothedMotion{0.0f};
    Control walkForward = Control::Key('w');
    Control walkBack = Control::Key('s');
    Control walkLeft = Control::Key('a');
    Control walkRight = Control::Key('d');
    float mouseFactor = 1.0f;
    bool invertMouseY = false;
    glm::vec2 screenSize{1920.0f, 1080.0f};
    bool mouseLookWanted = false;
    bool focusLost = false;
    mutable std::set<std::string, std::less<>> reportedAxes;
};

}  // namespace Engine
