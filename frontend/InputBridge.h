// Turns the window's SDL events into the runtime's input events, and nothing else: keys, mouse buttons,
// mouse motion, fingers as pointers. The cursor is free for the interface; holding the right button (or
// Tab to toggle, Escape to let go) captures it and turns mouse motion into camera look. Letters and digits go
// by where the key sits, so the movement keys work under any keyboard layout, a Russian one included;
// whatever is held is let go when the window loses focus.
#pragma once

#include <cstdint>
#include <map>
#include <set>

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
    // Lets go of every key, button and pointer held, so none stays held while the window has no focus.
    void ReleaseAll();

private:
    struct Finger {
        int pointer;
        glm::vec2 at;
    };

    void HandleKey(const SDL_Event& event);
    void HandleButton(const SDL_Event& event);
    void HandleMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    glm::vec2 DrawableSize() const;
    glm::vec2 ToPixels(float x, float y) const;
    glm::vec2 Centre() const;
    void SetLooking(bool value);

    SDL_Window* window;
    Engine::Input& input;
    bool looking = false;
    bool lookToggled = false;
    std::set<int> keysHeld;
    std::set<int> buttonsHeld;
    // The mouse's pointer, while the left button holds it down.
    bool mousePointerHeld = false;
    glm::vec2 mousePointerAt{0.0f};
    std::map<std::int64_t, Finger> fingers;
    int nextFinger = 1;
};

}  // namespace Frontend
