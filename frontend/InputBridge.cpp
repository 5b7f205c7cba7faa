// SDL events to the runtime's input events.
#include "frontend/InputBridge.h"

#include <SDL.h>

#include "engine/core/Input.h"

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
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resized();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused = false;
                rightHeld = false;
                UpdateLooking();
                ReleaseAll();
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
    keysHeld.insert(key);
    input.Push(InputEvent::KeyDown(key));
    if (key == Engine::KeyCode::Tab) {
        turned = !turned;
        UpdateLooking();
    } else if (key == Engine::KeyCode::Escape && turned) {
        // Escape is where a player reaches to undo a turn of Tab; the game hears it as well.
        turned = false;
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

}  // namespace Frontend
