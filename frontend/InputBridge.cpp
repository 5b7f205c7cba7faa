#include "frontend/InputBridge.h"

#include <SDL.h>

#include "engine/core/Input.h"

namespace Frontend {
namespace {

using Engine::InputEvent;

// Characters' keys keep their codes; the others are named in the runtime's table. Unnamed ones are
// dropped.
int KeyOf(SDL_Keycode key) {
    if (key >= 0 && key < 128) {
        return key;
    }
    switch (key) {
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
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return Engine::KeyCode::F1 + (key - SDLK_F1);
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

glm::vec2 InputBridge::ToPixels(float x, float y) const {
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const float sx = width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
    const float sy = height > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(height) : 1.0f;
    return {x * sx, y * sy};
}

void InputBridge::Resized() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    input.Push(InputEvent::Resize({static_cast<float>(width), static_cast<float>(height)}));
}

void InputBridge::SetLooking(bool value) {
    if (value == looking) {
        return;
    }
    looking = value;
    SDL_SetRelativeMouseMode(value ? SDL_TRUE : SDL_FALSE);
    // While looking, the mouse is the crosshair: the middle of the window, where no control lies.
    if (value) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        input.Push(InputEvent::MouseMotion({width * 0.5f, height * 0.5f}, glm::vec2(0.0f)));
    }
}

void InputBridge::StopLooking() {
    lookToggled = false;
    SetLooking(false);
}

int InputBridge::PointerOf(std::int64_t finger) {
    auto [found, added] = fingers.try_emplace(finger, nextFinger);
    if (added) {
        ++nextFinger;
    }
    return found->second;
}

void InputBridge::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                return;
            }
            const int key = KeyOf(event.key.keysym.sym);
            if (key < 0) {
                return;
            }
            const bool down = event.type == SDL_KEYDOWN;
            input.Push(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            if (down && key == Engine::KeyCode::Tab) {
                lookToggled = !lookToggled;
                SetLooking(lookToggled);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers; the mouse events SDL makes of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const int button = ButtonOf(event.button.button);
            if (button < 0) {
                return;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            input.Push(down ? InputEvent::MouseDown(button) : InputEvent::MouseUp(button));
            if (button == Engine::MouseButton::Right && !lookToggled) {
                SetLooking(down);
            }
            if (button == Engine::MouseButton::Left && !looking) {
                const glm::vec2 at =
                    ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                input.Push(down ? InputEvent::PointerDown(0, at) : InputEvent::PointerUp(0, at));
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            if (looking) {
                int width = 0;
                int height = 0;
                SDL_GL_GetDrawableSize(window, &width, &height);
                input.Push(InputEvent::MouseMotion(
                    {width * 0.5f, height * 0.5f},
                    {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)}));
                return;
            }
            // A free cursor points at the interface and does not turn the camera.
            const glm::vec2 at =
                ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.Push(InputEvent::MouseMotion(at, glm::vec2(0.0f)));
            input.Push(InputEvent::PointerMove(0, at));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0;
            int height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            const glm::vec2 at(event.tfinger.x * static_cast<float>(width),
                               event.tfinger.y * static_cast<float>(height));
            const int pointer = PointerOf(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.Push(InputEvent::PointerDown(pointer, at));
            } else if (event.type == SDL_FINGERMOTION) {
                input.Push(InputEvent::PointerMove(pointer, at));
            } else {
                input.Push(InputEvent::PointerUp(pointer, at));
                fingers.erase(event.tfinger.fingerId);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resized();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                StopLooking();
            }
            return;
        default:
            return;
    }
}

}  // namespace Frontend
