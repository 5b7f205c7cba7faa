#include "engine/core/Input.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// A key or button already held does not go down again (the platform's key repeat), nor up when free.
void Press(std::set<int>& held, std::set<int>& down, int code) {
    if (held.insert(code).second) {
        down.insert(code);
    }
}

void Release(std::set<int>& held, std::set<int>& up, int code) {
    if (held.erase(code) > 0) {
        up.insert(code);
    }
}

}  // namespace

Input::Input(Runtime& runtime) : runtime(runtime) {
    hook = runtime.HookPhase(FramePhase::Input, "Engine.Input", [this] { ApplyFrame(); });
}

Input::~Input() {
    runtime.UnhookPhase(hook);
}

void Input::ApplyFrame() {
    keysDown.clear();
    keysUp.clear();
    buttonsDown.clear();
    buttonsUp.clear();
    pointerEvents.clear();
    frameMotion = glm::vec2(0.0f);
    // Events pushed while this frame's events are applied belong to the next frame.
    const std::vector<InputEvent> events = std::move(queue);
    queue.clear();
    for (const InputEvent& event : events) {
        Apply(event);
    }
    const double dt = runtime.DeltaTime();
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
            break;
        case InputEventType::KeyUp:
            Release(keysHeld, keysUp, event.code);
            break;
        case InputEventType::MouseButtonDown:
            Press(buttonsHeld, buttonsDown, event.code);
            break;
        case InputEventType::MouseButtonUp:
            Release(buttonsHeld, buttonsUp, event.code);
            break;
        case InputEventType::MouseMotion:
            mousePosition = event.position;
            frameMotion += glm::vec2(event.delta.x, -event.delta.y);
            break;
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            pointerEvents.push_back(event);
            break;
        case InputEventType::Resize:
            if (event.position.x >= 1.0f && event.position.y >= 1.0f) {
                screenSize = event.position;
            }
            break;
    }
}

float Input::KeyAxis(int negative, int negativeArrow, int positive, int positiveArrow) const {
    const bool down = GetKey(negative) || GetKey(negativeArrow);
    const bool up = GetKey(positive) || GetKey(positiveArrow);
    return static_cast<float>(up) - static_cast<float>(down);
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis == horizontal) {
        return KeyAxis('a', KeyCode::LeftArrow, 'd', KeyCode::RightArrow);
    }
    if (axis == vertical) {
        return KeyAxis('s', KeyCode::DownArrow, 'w', KeyCode::UpArrow);
    }
    if (axis == mouseX) {
        return frameMotion.x * mouseSensitivity * mouseFactor;
    }
    if (axis == mouseY) {
        return frameMotion.y * mouseSensitivity * mouseFactor * (invertMouseY ? -1.0f : 1.0f);
    }
    if (reportedAxes.emplace(axis).second) {
        Log::Error("Input axis " + std::string(axis) + " is not set up");
    }
    return 0.0f;
}

float Input::GetAxis(std::string_view axis) const {
    if (axis == mouseX) {
        return smoothedMotion.x * mouseSensitivity * mouseFactor;
    }
    if (axis == mouseY) {
        return smoothedMotion.y * mouseSensitivity * mouseFactor * (invertMouseY ? -1.0f : 1.0f);
    }
    return GetAxisRaw(axis);
}

}  // namespace Engine
