// The game in a window: SDL events become input, the runtime steps at a fixed 1/60 s as often as the real
// time a frame took calls for, the world and the interface are drawn once a frame, F11 switches full screen,
// F12 writes a screenshot, F3 shows frame times and the last log lines; on request each frame's times go to a
// CSV file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "frontend/FrameLog.h"
#include "frontend/GameWindow.h"
#include "frontend/InputBridge.h"

namespace Engine {
class Runtime;
}

namespace Frontend {

class InterfaceRenderer;
class SceneRenderer;

class DesktopGame {
public:
    // The log lines the F3 overlay shows.
    static constexpr std::size_t overlayLines = 8;

    // F12's screenshots go into `screenshotFolder`.
    DesktopGame(Engine::Runtime& runtime, std::string screenshotFolder);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Opens the window and installs the renderers into the runtime; the reason when the window cannot open,
    // else empty. The sound device comes once the first frame is on screen; without one the game goes on
    // silent.
    std::string Open(const GameWindow::Settings& settings);

    // From the next frame on, each frame's times as a line of the CSV file at `path`; the reason it cannot
    // be written, else empty.
    std::string LogFrames(const std::string& path) { return frameLog.Open(path); }

    // Around each step of the game: `before` says whether to make it (false ends the run), `after` follows
    // it.
    struct StepHooks {
        std::function<bool()> before;
        std::function<void()> after;
    };

    // Frames until the game quits, the window closes, `stop` says so, or the game has made `steps` steps;
    // `afterFrame` runs once each frame is on screen. The number of steps made.
    long long Run(std::optional<long long> steps, const std::function<bool()>& stop,
                  const std::function<void()>& afterFrame, const StepHooks& hooks = {});

    // Before the window opens: the game is shown but not played, the window's own input reaching it not (a
    // replay feeds it instead). Closing the window, F3, F11 and F12 still work.
    void OnlyWatch() { watching = true; }

    // The renderer and the OpenGL version the window draws with, as the driver names them.
    const std::string& RendererName() const { return rendererName; }
    const std::string& GlVersion() const { return glVersion; }
    // The window's drawable size, and the size of the screen it is on (zero when unknown).
    glm::ivec2 WindowSize() const { return window.DrawableSize(); }
    glm::ivec2 ScreenSize() const;

    // Full screen or back to the window's own size, when it is not so already.
    void SetFullscreen(bool value) {
        if (window.IsFullscreen() != value) {
            window.ToggleFullscreen();
        }
    }

    // The game as it stands, drawn afresh and written as a PNG; the reason when it cannot be, else empty.
    std::string Screenshot(const std::string& path);

private:
    void HandleEvents();
    // Installs the sound card's device when there is one.
    void OpenAudio();
    // The world and the interface; their times go into `times`.
    void DrawFrame(double frameSeconds, FrameTimes& times);
    std::string NextScreenshotPath() const;
    // What the frame being drawn holds now, before the swap leaves it undefined.
    std::string Capture(const std::string& path) const;

    Engine::Runtime& runtime;
    std::string screenshotFolder;
    GameWindow window;
    std::unique_ptr<InputBridge> bridge;
    SceneRenderer* scene = nullptr;
    InterfaceRenderer* interface = nullptr;
    // The last log lines, for the overlay.
    Engine::RecentLog recent{overlayLines};
    FrameLog frameLog;
    bool closed = false;
    bool watching = false;
    std::string rendererName;
    std::string glVersion;
    bool overlay = false;
    bool screenshotAsked = false;
    bool firstFrameShown = false;
    double smoothedFrame = 1.0 / 60.0;
};

}  // namespace Frontend
