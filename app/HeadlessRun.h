// The game with no window and no sound device: a fixed frame time, as fast as the machine runs.
#pragma once

#include <functional>

#include "app/Options.h"

namespace Engine {
class Runtime;
}

namespace App {

// Before the game starts: the screen the interface is laid out for takes the size the command line asks.
void PrepareHeadless(Engine::Runtime& runtime, const Options& options);

// Around each frame: `before` says whether to run it (false ends the run), `after` follows it.
struct StepHooks {
    std::function<bool()> before;
    std::function<void()> after;
};

// Frames of the command line's frame time until the game quits, `stop` says so, or the command line's
// frames have run; the number run.
long long RunHeadless(Engine::Runtime& runtime, const Options& options, const std::function<bool()>& stop,
                      const StepHooks& hooks);

}  // namespace App
