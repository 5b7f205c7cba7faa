// The floor of a windowed frame: a window opened as the game opens its own, that only clears and swaps,
// paced to 60 Hz. What the game's frame costs above it is the game's; what this costs is the machine's.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int width = 1280;
    int height = 720;
    // Measured frames, after the skipped ones: the game's first frames also load and warm up.
    int frames = 300;
    int skip = 60;
};

constexpr double frameBudget = 1.0 / 60.0;

bool ReadNumber(const char* text, int low, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > 100000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ReadSettings(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        int* target = name == "--width"    ? &settings.width
                      : name == "--height" ? &settings.height
                      : name == "--frames" ? &settings.frames
                      : name == "--skip"   ? &settings.skip
                                           : nullptr;
        if (target == nullptr || !ReadNumber(argv[i + 1], target == &settings.skip ? 0 : 1, *target)) {
            return false;
        }
    }
    return argc % 2 == 1;
}

// The middle value; of an even count the mean of the two middle ones, as the report takes the game's.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ReadSettings(argc, argv, settings)) {
        std::fprintf(stderr, "usage: %s [--width W] [--height H] [--frames N] [--skip K]\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: no window: %s\n", SDL_GetError());
        return 1;
    }
    // Without a screen SDL draws into memory, which would be a floor far below any real window's.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "error: no screen to show a window on\n");
        SDL_Quit();
        return 1;
    }
    // The game's own window and context: the same attributes, flags and swap interval.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(
        "Ironworks floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "error: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    glClearColor(0.28f, 0.5f, 0.86f, 1.0f);

    std::vector<double> work;
    work.reserve(static_cast<std::size_t>(settings.frames));
    bool closed = false;
    for (int frame = 0; frame < settings.skip + settings.frames && !closed; ++frame) {
        const Clock::time_point start = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            closed = closed || event.type == SDL_QUIT;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (frame >= settings.skip) {
            work.push_back(spent * 1000.0);
        }
        if (spent < frameBudget) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (work.empty()) {
        std::fprintf(stderr, "error: the window closed before a frame was measured\n");
        return 1;
    }
    std::printf("median work %.3f ms over %zu frames at %dx%d\n", Median(work), work.size(), settings.width,
                settings.height);
    return 0;
}
