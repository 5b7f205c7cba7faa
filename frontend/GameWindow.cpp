#include "frontend/GameWindow.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"
#include "frontend/DisplayLoss.h"
#include "frontend/QuietStandardError.h"

namespace Frontend {

GameWindow::~GameWindow() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (padsStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string GameWindow::Open(const Settings& settings) {
    {
        // Where there is no screen, each display system SDL tries complains on standard error.
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return SDL_GetError();
        }
    }
    sdlStarted = true;
    // Game controllers are welcome but not needed: without them the keyboard and the mouse play.
    padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsStarted) {
        Engine::Log::Info(std::string("No game controllers: ") + SDL_GetError());
    }
    // With no screen SDL falls back to drawing into memory, a window nobody sees; only asked for by name is
    // that wanted.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        return "no screen to show a window on";
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn into a framebuffer with a depth buffer of its own, so the window needs none; without
    // one a software renderer copies and blends the window's pixels by a fast path of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    windowedSize = {settings.width, settings.height};
    window = SDL_CreateWindow("Ironworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    if (window == nullptr) {
        return SDL_GetError();
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return SDL_GetError();
    }
    SDL_GL_MakeCurrent(window, context);
    // Vsync where the driver has it; the frame clock copes either way.
    SDL_GL_SetSwapInterval(1);
    // Watched from here on, once SDL has set up the display its own way.
    if (driver == "x11") {
        DisplayLoss::Watch();
    }
    return {};
}

glm::ivec2 GameWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

bool GameWindow::IsFullscreen() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::ToggleFullscreen() {
    const bool full = IsFullscreen();
    if (!full) {
        SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
    }
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Left to itself SDL may keep the full screen's size for the window (with no window manager it always
    // does), and the game would draw a picture too big for it.
    if (full) {
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
    }
}

void GameWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace Frontend
