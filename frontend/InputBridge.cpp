// SDL events to the runtime's input events.
#include "frontend/InputBridge.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace Frontend {
namespace {

using Engine::InputEvent;

// Letters and digits by the key's place: the physical W moves forward whatever the layout prints on it.
// The other characters keep their codes; the remaining keys are named in the runtime's table, and unnamed
// ones are dropped.
int KeyOf(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return 'a' + (key.scancode - SDL_SCANCODE_A);
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return '1' + (key.scancode - SDL_SCANCODE_1);
    }
    if (key.scancode == SDL_SCANCODE_0) {
        return '0';
    }
    if (key.sym >= 0 && key.sym < 128) {
        return key.sym;
    }
    switch (key.sym) {
        case SDLK_UP:
            return Engine::KeyCode::UpArrow;
        case SDLK_DOWN:
            return Engine::KeyCode::DownArrow;
        case SDLK_RIGHT:
            return Engine::KeyCode::RightArrow;
        case SDLK_LEFT:
            return Engine::KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return Engine::KeyCode::LeftShift;
        default:
            break;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) {
        return Engine::KeyCode::F1 + (key.sym - SDLK_F1);
    }
    return -1;
}

// The controller's buttons by their place on the pad; the extra ones (paddles, touch pad, share) are
// dropped.
int PadButtonOf(Uint8 button) {
    using Engine::GamepadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(GamepadButton::A);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(GamepadButton::B);
        case SDL_CONTROLLER_BUTTON_X:
            return static_cast<int>(GamepadButton::X);
        case SDL_CONTROLLER_BUTTON_Y:
            return static_cast<int>(GamepadButton::Y);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(GamepadButton::Back);
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return static_cast<int>(GamepadButton::Guide);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return static_cast<int>(GamepadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return static_cast<int>(GamepadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return static_cast<int>(GamepadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return static_cast<int>(GamepadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(GamepadButton::DPadRight);
        default:
            return -1;
    }
}

int PadAxisOf(Uint8 axis) {
    using Engine::GamepadAxis;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return static_cast<int>(GamepadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY:
            return static_cast<int>(GamepadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return static_cast<int>(GamepadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return static_cast<int>(GamepadAxis::RightY);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return static_cast<int>(GamepadAxis::LeftTrigger);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return static_cast<int>(GamepadAxis::RightTrigger);
        default:
            return -1;
    }
}

int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Engine::MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return Engine::MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return Engine::MouseButton::Middle;
        default:
            return -1;
    }
}

}  // namespace

InputBridge::InputBridge(SDL_Window* window, Engine::Input& input) : window(window), input(input) {
    Resized();
}

InputBridge::~InputBridge() {
    for (const auto& [id, pad] : pads) {
        if (pad.controller != nullptr) {
            SDL_GameControllerClose(pad.controller);
        }
    }
}

glm::vec2 InputBridge::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

glm::vec2 InputBridge::ToPixels(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const glm::vec2 drawable = DrawableSize();
    const float sx = width > 0 ? drawable.x / static_cast<float>(width) : 1.0f;
    const float sy = height > 0 ? drawable.y / static_cast<float>(height) : 1.0f;
    return {x * sx, y * sy};
}

glm::vec2 InputBridge::Centre() const {
    return DrawableSize() * 0.5f;
}

void InputBridge::Resized() {
    input.Push(InputEvent::Resize(DrawableSize()));
}

void InputBridge::Follow(bool wantsLook) {
    if (wantsLook != wanted) {
        wanted = wantsLook;
        turned = false;
    }
    UpdateLooking();
}

void InputBridge::UpdateLooking() {
    SetLooking(focused && (rightHeld || wanted != turned));
}

void InputBridge::SetLooking(bool value) {
    if (value == looking) {
        return;
    }
    looking = value;
    SDL_SetRelativeMouseMode(value ? SDL_TRUE : SDL_FALSE);
    if (value) {
        // While looking, the mouse is the crosshair: the middle of the window, where no control lies.
        input.Push(InputEvent::MouseMotion(Centre(), glm::vec2(0.0f)));
        return;
    }
    // Let go in the window, the cursor comes back where the crosshair was, by what a window shows; so
    // what lies under it is known before it next moves.
    glm::vec2 at = Centre();
    if (focused && window != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_WarpMouseInWindow(window, width / 2, height / 2);
    } else {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        at = ToPixels(static_cast<float>(x), static_cast<float>(y));
    }
    input.Push(InputEvent::MouseMotion(at, glm::vec2(0.0f)));
    input.Push(InputEvent::PointerMove(0, at));
}

void InputBridge::ReleaseAll() {
    for (const int key : keysHeld) {
        input.Push(InputEvent::KeyUp(key));
    }
    keysHeld.clear();
    for (const int button : buttonsHeld) {
        input.Push(InputEvent::MouseUp(button));
    }
    buttonsHeld.clear();
    if (mousePointerHeld) {
        input.Push(InputEvent::PointerUp(0, mousePointerAt));
        mousePointerHeld = false;
    }
    for (const auto& [id, finger] : fingers) {
        input.Push(InputEvent::PointerUp(finger.pointer, finger.at));
    }
    fingers.clear();
    // A controller's events do not come while the window has no focus, so a release would be missed.
    for (auto& [id, pad] : pads) {
        ReleasePad(pad);
    }
}

void InputBridge::ReleasePad(Pad& pad) {
    for (const int button : pad.buttons) {
        input.Push(InputEvent::GamepadUp(static_cast<Engine::GamepadButton>(button)));
    }
    pad.buttons.clear();
    for (const auto& [axis, value] : pad.axes) {
        input.Push(InputEvent::GamepadAxisMotion(static_cast<Engine::GamepadAxis>(axis), 0.0f));
    }
    pad.axes.clear();
}

void InputBridge::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event);
            return;
        case SDL_MOUSEMOTION:
            HandleMotion(event);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            HandlePadAdded(event);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            HandlePadRemoved(event);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePadButton(event);
            return;
        case SDL_CONTROLLERAXISMOTION:
            HandlePadAxis(event);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resized();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused = false;
                rightHeld = false;
                UpdateLooking();
                ReleaseAll();
                // The game pauses while the player is away.
                input.Push(InputEvent::FocusLost());
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused = true;
                UpdateLooking();
            }
            return;
        default:
            return;
    }
}

void InputBridge::HandleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) {
        return;
    }
    const int key = KeyOf(event.key.keysym);
    if (key < 0) {
        return;
    }
    if (event.type == SDL_KEYUP) {
        // A key pressed before the window had focus is not the game's to let go.
        if (keysHeld.erase(key) != 0) {
            input.Push(InputEvent::KeyUp(key));
        }
        return;
    }
    if (key == Engine::KeyCode::Escape && turned) {
        // Escape is where a player reaches to undo a turn of Tab. That press is the bridge's alone, or it
        // would also open the pause menu or close a window; left out of the held keys, its release stays
        // ours too.
        turned = false;
        UpdateLooking();
        return;
    }
    keysHeld.insert(key);
    input.Push(InputEvent::KeyDown(key));
    if (key == Engine::KeyCode::Tab) {
        turned = !turned;
        UpdateLooking();
    }
}

void InputBridge::HandleButton(const SDL_Event& event) {
    // Touches arrive as fingers; the mouse events SDL makes of them would count twice.
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const int button = ButtonOf(event.button.button);
    if (button < 0) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down) {
        buttonsHeld.insert(button);
        input.Push(InputEvent::MouseDown(button));
    } else if (buttonsHeld.erase(button) != 0) {
        input.Push(InputEvent::MouseUp(button));
    }
    if (button == Engine::MouseButton::Right) {
        rightHeld = down;
        UpdateLooking();
    }
    if (button != Engine::MouseButton::Left) {
        return;
    }
    const glm::vec2 at = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (down && !looking) {
        mousePointerHeld = true;
        mousePointerAt = at;
        input.Push(InputEvent::PointerDown(0, at));
    } else if (!down && mousePointerHeld) {
        // A press made with the cursor free is released even if looking began meanwhile, so no button or
        // stick stays held down.
        mousePointerHeld = false;
        input.Push(InputEvent::PointerUp(0, looking ? mousePointerAt : at));
    }
}

void InputBridge::HandleMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (looking) {
        input.Push(InputEvent::MouseMotion(
            Centre(), {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)}));
        return;
    }
    // A free cursor points at the interface and does not turn the camera.
    const glm::vec2 at = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    input.Push(InputEvent::MouseMotion(at, glm::vec2(0.0f)));
    input.Push(InputEvent::PointerMove(0, at));
    if (mousePointerHeld) {
        mousePointerAt = at;
    }
}

void InputBridge::HandleFinger(const SDL_Event& event) {
    const glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * DrawableSize();
    if (event.type == SDL_FINGERDOWN) {
        const auto [found, added] = fingers.try_emplace(event.tfinger.fingerId, Finger{nextFinger, at});
        if (added) {
            ++nextFinger;
        }
        input.Push(InputEvent::PointerDown(found->second.pointer, at));
        return;
    }
    const auto found = fingers.find(event.tfinger.fingerId);
    // A finger that went down before the window had focus, or was let go with it, is no pointer of ours.
    if (found == fingers.end()) {
        return;
    }
    found->second.at = at;
    if (event.type == SDL_FINGERMOTION) {
        input.Push(InputEvent::PointerMove(found->second.pointer, at));
        return;
    }
    input.Push(InputEvent::PointerUp(found->second.pointer, at));
    fingers.erase(found);
}

void InputBridge::HandlePadAdded(const SDL_Event& event) {
    // Added events carry the device's index; every other event of it, its instance id.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) {
        Engine::Log::Info(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads[id];
    // One already open (its first buttons came before it was announced) keeps its handle.
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(controller);
        return;
    }
    pad.controller = controller;
    input.Push(InputEvent::GamepadConnected(id));
}

void InputBridge::HandlePadRemoved(const SDL_Event& event) {
    const auto found = pads.find(event.cdevice.which);
    if (found == pads.end()) {
        return;
    }
    ReleasePad(found->second);
    if (found->second.controller != nullptr) {
        SDL_GameControllerClose(found->second.controller);
    }
    pads.erase(found);
    input.Push(InputEvent::GamepadDisconnected(event.cdevice.which));
}

void InputBridge::HandlePadButton(const SDL_Event& event) {
    const int button = PadButtonOf(event.cbutton.button);
    if (button < 0) {
        return;
    }
    Pad& pad = pads[event.cbutton.which];
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        if (pad.buttons.insert(button).second) {
            input.Push(InputEvent::GamepadDown(static_cast<Engine::GamepadButton>(button)));
        }
    } else if (pad.buttons.erase(button) != 0) {
        // A button pressed before the window had focus is not the game's to let go.
        input.Push(InputEvent::GamepadUp(static_cast<Engine::GamepadButton>(button)));
    }
}

void InputBridge::HandlePadAxis(const SDL_Event& event) {
    const int axis = PadAxisOf(event.caxis.axis);
    if (axis < 0) {
        return;
    }
    const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
    Pad& pad = pads[event.caxis.which];
    if (value == 0.0f) {
        pad.axes.erase(axis);
    } else {
        pad.axes[axis] = value;
    }
    input.Push(InputEvent::GamepadAxisMotion(static_cast<Engine::GamepadAxis>(axis), value));
}

}  // namespace Frontend
