// The game's window as the program sees it. It lives in a module of its own, loaded only when a window is
// wanted, so a headless run never loads the window's, sound's and driver's libraries.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "app/HeadlessRun.h"
#include "app/Options.h"

namespace Autoplay {
class AutoPlayer;
}

namespace App {

class Window {
public:
    virtual ~Window() = default;

    // Creates the command line's --frame-log, before the window opens; the reason it cannot, else empty.
    virtual std::string OpenFrameLog() = 0;

    // Opens the window, before the game starts; the reason it cannot, else empty.
    virtual std::string Open() = 0;

    // Until the game quits, the window closes, `stop` says so, or the command line's frames have been
    // stepped; `player`, when there is one, is followed by the --screenshots. The number of steps made.
    virtual long long Run(const Autoplay::AutoPlayer* player, const std::function<bool()>& stop,
                          const StepHooks& hooks) = 0;

    // A replay in the window: shown at real time, the window's own input kept from the game. Before Open.
    virtual void OnlyWatch() = 0;

    // The window as it stands, written as a PNG; the reason it cannot be, else empty.
    virtual std::string Screenshot(const std::string& path) = 0;

    // What a problem report says of the machine's drawing.
    virtual std::string RendererName() const = 0;
    virtual std::string GlVersion() const = 0;
    virtual glm::ivec2 ScreenSize() const = 0;
    virtual glm::ivec2 WindowSize() const = 0;
};

// The module's one entry: a window for the runtime, its screenshots going into the data folder's.
using MakeWindow = Window* (*)(Engine::Runtime& runtime, const Options& options,
                               const std::string& dataFolder);
inline constexpr const char* makeWindowEntry = "IronworksMakeWindow";

}  // namespace App
