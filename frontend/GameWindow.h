// The desktop window: SDL with an OpenGL 3.3 core context, vsync, resizable, F11 for full screen; SDL's game
// controllers are started with it.
#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace Frontend {

class GameWindow {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    };

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window, its display's loss watched (DisplayLoss); the reason when it cannot (no display, no
    // OpenGL 3.3), else empty.
    std::string Open(const Settings& settings);

    SDL_Window* Handle() const { return window; }
    void* Context() const { return context; }
    // The size in pixels that drawing fills.
    glm::ivec2 DrawableSize() const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void Swap();

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool sdlStarted = false;
    bool padsStarted = false;
    // The size to come back to from full screen.
    glm::ivec2 windowedSize{1280, 720};
};

}  // namespace Frontend
