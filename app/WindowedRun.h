// The game in a desktop window, stepped as a headless run is; with the built-in player, screenshots of
// its progress on request.
#pragma once

#include <functional>
#include <string>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "frontend/DesktopGame.h"

namespace Autoplay {
class AutoPlayer;
}

namespace App {

class WindowedRun {
public:
    // F12's screenshots go into the data folder's "screenshots". While it lives, losing the display saves
    // the game as a quit does and ends the process.
    WindowedRun(Engine::Runtime& runtime, const Options& options, const std::string& dataFolder);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Creates the command line's --frame-log, before the window opens; the reason it cannot, else empty.
    std::string OpenFrameLog();

    // Opens the window, before the game starts; the reason it cannot, else empty.
    std::string Open();

    // Until the game quits, the window closes, `stop` says so, or the command line's frames have been
    // stepped; `player`, when there is one, is followed by the --screenshots. The number of steps made.
    long long Run(const Autoplay::AutoPlayer* player, const std::function<bool()>& stop,
                  const StepHooks& hooks);

    // A replay in the window: shown at real time, the window's own input kept from the game. Before Open.
    void OnlyWatch() { desktop.OnlyWatch(); }
    const Frontend::DesktopGame& Desktop() const { return desktop; }

    // The window as it stands, written as a PNG; the reason it cannot be, else empty.
    std::string Screenshot(const std::string& path) { return desktop.Screenshot(path); }

private:
    Engine::Runtime& runtime;
    const Options& options;
    Frontend::DesktopGame desktop;
};

}  // namespace App
