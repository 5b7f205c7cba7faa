// Turns the window's SDL events into the runtime's input events, and nothing else: keys, mouse buttons,
// mouse motion, fingers as pointers. The game says whether it wants the mouse for looking around (no window
// open); the cursor is then captured and mouse motion turns the camera, else it is free for the interface.
// Tab turns that the other way round until the game's wish next changes (Escape turns it back, and the game
// does not hear that Escape), holding the right button looks around whatever the wish, and losing focus
// lets the cursor go. Letters and digits go by where the key sits, so the movement keys work under any
// keyboard layout, a Russian one included; whatever is held is let go when the window loses focus, and the
// game hears that it did. Game controllers are opened as they are plugged in (those already in count as
// plugged in at the start) and closed as they are pulled out, letting go of what they held; their buttons
// and axes come as the runtime's gamepad events.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace Engine {
class Input;
}

namespace Frontend {

class InputBridge {
public:
    InputBridge(SDL_Window* window, Engine::Input& input);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // One event from the window; what is not input (quitting, the window's own keys) is left to the caller.
    void Handle(const SDL_Event& event);
    // The drawable size, as the window reports it after a change.
    void Resized();
    // The game's wish for mouse look, once a frame; a change of it undoes Tab.
    void Follow(bool wantsLook);
    bool IsLooking() const { return looking; }
    // Lets go of every key, button and pointer held, so none stays held while the window has no focus.
    void ReleaseAll();

private:
    struct Finger {
        int pointer;
        glm::vec2 at;
    };
    // A plugged-in controller: its handle (none until it is announced) and what it holds now.
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::set<int> buttons;
        std::map<int, float> axes;
    };

    void HandleKey(const SDL_Event& event);
    void HandleButton(const SDL_Event& event);
    void HandleMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandlePadAdded(const SDL_Event& event);
    void HandlePadRemoved(const SDL_Event& event);
    void HandlePadButton(const SDL_Event& event);
    void HandlePadAxis(const SDL_Event& event);
    // Lets go of the pad's buttons and brings its axes back to rest.
    void ReleasePad(Pad& pad);
    glm::vec2 DrawableSize() const;
    glm::vec2 ToPixels(float x, float y) const;
    glm::vec2 Centre() const;
    // Looks around exactly when the wish, Tab, the right button and focus say so.
    void UpdateLooking();
    void SetLooking(bool value);

    SDL_Window* window;
    Engine::Input& input;
    bool looking = false;
    bool wanted = false;
    bool turned = false;
    bool rightHeld = false;
    bool focused = true;
    std::set<int> keysHeld;
    std::set<int> buttonsHeld;
    // The mouse's pointer, while the left button holds it down.
    bool mousePointerHeld = false;
    glm::vec2 mousePointerAt{0.0f};
    std::map<std::int64_t, Finger> fingers;
    int nextFinger = 1;
    // By SDL's instance id.
    std::map<std::int32_t, Pad> pads;
};

}  // namespace Frontend
