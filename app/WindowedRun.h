// The game in a desktop window, stepped as a headless run is; with the built-in player, screenshots of
// its progress on request.
#pragma once

#include <functional>
#include <string>

#include "app/Window.h"
#include "frontend/DesktopGame.h"

namespace App {

class WindowedRun final : public Window {
public:
    // F12's screenshots go into the data folder's "screenshots". While it lives, losing the display saves
    // the game as a quit does and ends the process.
    WindowedRun(Engine::Runtime& runtime, const Options& options, const std::string& dataFolder);
    ~WindowedRun() override;
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    std::string OpenFrameLog() override;
    std::string Open() override;
    long long Run(const Autoplay::AutoPlayer* player, const std::function<bool()>& stop,
                  const StepHooks& hooks) override;
    void OnlyWatch() override { desktop.OnlyWatch(); }
    std::string Screenshot(const std::string& path) override { return desktop.Screenshot(path); }
    std::string RendererName() const override { return desktop.RendererName(); }
    std::string GlVersion() const override { return desktop.GlVersion(); }
    glm::ivec2 ScreenSize() const override { return desktop.ScreenSize(); }
    glm::ivec2 WindowSize() const override { return desktop.WindowSize(); }

private:
    Engine::Runtime& runtime;
    const Options& options;
    Frontend::DesktopGame desktop;
};

}  // namespace App
