#include "frontend/DesktopGame.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <stb/stb_image_write.h>  // Required for: the PNG screenshots

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/FixedStep.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "frontend/InterfaceRenderer.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SdlAudioDevice.h"
#include "frontend/SdlKeyboardLayout.h"

namespace Frontend {
namespace {

// The game's step, the same as a headless run's.
constexpr double stepSeconds = 1.0 / 60.0;
// A frame long enough for more (a stall, the window dragged) still takes no more steps than these.
constexpr int mostStepsAFrame = 4;
// Without vsync (a virtual display) frames are paced to this, so they are not drawn faster than the game
// steps.
constexpr double frameBudget = stepSeconds;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

DesktopGame::DesktopGame(Engine::Runtime& runtime, std::string screenshotFolder)
    : runtime(runtime), screenshotFolder(std::move(screenshotFolder)) {
    Engine::Log::AddSink(recent);
}

DesktopGame::~DesktopGame() {
    Engine::Log::RemoveSink(recent);
    // The sound device goes before SDL does, and the renderers while their window and context still live:
    // the runtime, which holds them, outlives the window.
    Engine::Audio::Of(runtime).SetDevice(nullptr);
    runtime.RemoveService<InterfaceRenderer>();
    runtime.RemoveService<SceneRenderer>();
    runtime.RemoveService<Engine::KeyboardLayout>();
}

std::string DesktopGame::Open(const GameWindow::Settings& settings) {
    // Painting the sprites takes as long as opening the window does: both at once.
    auto studio = std::make_unique<SpriteStudio>();
    if (std::string error = window.Open(settings); !error.empty()) {
        return error;
    }
    scene = &runtime.InstallService(std::make_unique<SceneRenderer>(runtime));
    interface = &runtime.InstallService(
        std::make_unique<InterfaceRenderer>(runtime, window.Handle(), window.Context(), std::move(studio)));
    if (!watching) {
        bridge = std::make_unique<InputBridge>(window.Handle(), Engine::Input::Of(runtime));
    }
    const auto named = [](GLenum name) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        return std::string(text != nullptr ? text : "");
    };
    rendererName = named(GL_RENDERER);
    glVersion = named(GL_VERSION);
    runtime.InstallService<Engine::KeyboardLayout>(std::make_unique<SdlKeyboardLayout>(runtime));
    return {};
}

void DesktopGame::OpenAudio() {
    std::string reason;
    if (auto device = SdlAudioDevice::Open(reason)) {
        Engine::Audio::Of(runtime).SetDevice(std::move(device));
    } else {
        Engine::Log::Info("No audio device, the game goes on silent: " + reason);
    }
}

glm::ivec2 DesktopGame::ScreenSize() const {
    SDL_DisplayMode mode{};
    const int display = window.Handle() != nullptr ? SDL_GetWindowDisplayIndex(window.Handle()) : -1;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return {0, 0};
    }
    return {mode.w, mode.h};
}

void DesktopGame::HandleEvents() {
    // What the last frame asked of the mouse holds for the events that come now.
    if (bridge) {
        bridge->Follow(Engine::Input::Of(runtime).WantsMouseLook());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed = true;
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            switch (event.key.keysym.sym) {
                case SDLK_F11:
                    window.ToggleFullscreen();
                    break;
                case SDLK_F12:
                    screenshotAsked = true;
                    break;
                case SDLK_F3:
                    overlay = !overlay;
                    break;
                default:
                    break;
            }
        }
        if (bridge) {
            bridge->Handle(event);
        }
    }
}

void DesktopGame::DrawFrame(double frameSeconds, FrameTimes& times) {
    smoothedFrame += (frameSeconds - smoothedFrame) * 0.1;
    const glm::ivec2 size = window.DrawableSize();
    const Clock::time_point sceneStart = Clock::now();
    scene->Draw(size);
    const Clock::time_point interfaceStart = Clock::now();
    std::vector<std::string> lines;
    if (overlay) {
        lines.push_back(Engine::Format("{0} fps, {1} ms a frame, the world at {2} % of the resolution",
                                       static_cast<int>(1.0 / std::max(smoothedFrame, 1e-6) + 0.5),
                                       static_cast<int>(smoothedFrame * 1000.0 + 0.5),
                                       static_cast<int>(scene->LastScale() * 100.0f + 0.5f)));
        const std::vector<std::string> logged = recent.Lines();
        lines.insert(lines.end(), logged.begin(), logged.end());
    }
    // Laid out while the renderer draws the world, drawn once the world is on the window.
    interface->Prepare(size, lines);
    const Clock::time_point presentStart = Clock::now();
    scene->Present(size);
    const Clock::time_point drawStart = Clock::now();
    interface->Draw();
    times.sceneMs = Milliseconds(interfaceStart - sceneStart) + Milliseconds(drawStart - presentStart);
    times.uiMs = Milliseconds(presentStart - interfaceStart) + Milliseconds(Clock::now() - drawStart);
    times.draws = scene->DrawCalls() + interface->DrawCalls();
}

long long DesktopGame::Run(std::optional<long long> steps, const std::function<bool()>& stop,
                           const std::function<void()>& afterFrame, const StepHooks& hooks) {
    Engine::FixedStep clock(stepSeconds, mostStepsAFrame);
    long long count = 0;
    const auto stepsLeft = [&] { return !steps || count < *steps; };
    Clock::time_point last = Clock::now();
    bool ended = false;
    while (!closed && !ended && !runtime.IsQuitRequested() && !stop() && stepsLeft()) {
        const Clock::time_point frameStart = Clock::now();
        FrameTimes times;
        HandleEvents();
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // The real time decides only how many steps there are; each one is the headless run's. The first
        // frame shows the scene after a step, not as it stands before its first one.
        int due = clock.Advance(elapsed);
        if (count == 0) {
            due = std::max(due, 1);
        }
        for (; due > 0 && !runtime.IsQuitRequested() && stepsLeft(); --due) {
            if (hooks.before && !hooks.before()) {
                ended = true;
                break;
            }
            runtime.Step(clock.Step());
            ++count;
            if (hooks.after) {
                hooks.after();
            }
        }
        times.stepMs = Milliseconds(Clock::now() - now);
        DrawFrame(elapsed, times);
        if (screenshotAsked) {
            screenshotAsked = false;
            const std::string path = NextScreenshotPath();
            if (const std::string error = Capture(path); error.empty()) {
                Engine::Log::Info("Screenshot written to " + path);
            } else {
                Engine::Log::Error("Could not write the screenshot " + path + ": " + error);
            }
        }
        if (afterFrame) {
            afterFrame();
        }
        const Clock::time_point swapStart = Clock::now();
        window.Swap();
        const Clock::time_point done = Clock::now();
        times.swapMs = Milliseconds(done - swapStart);
        times.workMs = Milliseconds(done - frameStart);
        frameLog.Write(times);
        scene->Observe(times.workMs);
        if (!firstFrameShown) {
            firstFrameShown = true;
            Engine::Log::Info(
                Engine::Format("First frame on screen {0} ms after start",
                               static_cast<int>(Engine::Platform::MillisecondsSinceStart() + 0.5)));
            // Finding the sound card can take a tenth of a second: the window shows something first.
            OpenAudio();
        }
        const double spent = std::chrono::duration<double>(done - now).count();
        if (spent < frameBudget) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    return count;
}

std::string DesktopGame::NextScreenshotPath() const {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path = screenshotFolder + "/ironworks-" + stamp + ".png";
    for (int i = 2; std::filesystem::exists(path); ++i) {
        path = screenshotFolder + "/ironworks-" + stamp + "-" + std::to_string(i) + ".png";
    }
    return path;
}

std::string DesktopGame::Screenshot(const std::string& path) {
    FrameTimes unlogged;
    DrawFrame(smoothedFrame, unlogged);
    return Capture(path);
}

std::string DesktopGame::Capture(const std::string& path) const {
    const glm::ivec2 size = window.DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        return "the window has no size";
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::error_code ignored;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    // OpenGL's rows run from the bottom up; a PNG's from the top down.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), size.x, size.y, 3, pixels.data(), size.x * 3) == 0) {
        return "the file could not be written";
    }
    return {};
}

}  // namespace Frontend
