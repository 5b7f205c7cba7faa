// Turns the window's SDL events into the runtime's input events, and nothing else: keys, mouse buttons,
// mouse motion, fingers as pointers. The cursor is free for the interface; holding the right button (or
// Tab to toggle) captures it and turns mouse motion into camera look.
#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace Engine {
class Input;
}

namespace Frontend {

class InputBridge {
public:
    InputBridge(SDL_Window* window, Engine::Input& input);

    // One event from the window; what is not input (quitting, the window's own keys) is left to the caller.
    void Handle(const SDL_Event& event);
    // The drawable size, as the window reports it after a change.
    void Resized();
    bool IsLooking() const { return looking; }
    // Lets the mouse go, as when the window loses focus.
    void StopLooking();

private:
    glm::vec2 ToPixels(float x, float y) const;
    void SetLooking(bool value);
    int PointerOf(std::int64_t finger);

    SDL_Window* window;
    Engine::Input& input;
    bool looking = false;
    bool lookToggled = false;
    std::map<std::int64_t, int> fingers;
    int nextFinger = 1;
};

}  // namespace Frontend
