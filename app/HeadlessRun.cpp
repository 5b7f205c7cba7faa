/*
 * Steps a game that has no window. PrepareHeadless comes first and queues the asked screen size as
 * an input event; RunHeadless then loops without any pacing and returns how many frames it ran.
 */
#include "app/HeadlessRun.h"

#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace App {

void PrepareHeadless(Engine::Runtime& runtime, const Options& options) {
    if (!options.width && !options.height) {
        return;
    }
    Engine::Input& input = Engine::Input::Of(runtime);
    const glm::vec2 screen = input.ScreenSize();
    // A side not given keeps its present size: --width 800 on a 1280 by 720 screen gives 800 by
    // 720.
    input.Push(Engine::InputEvent::Resize({options.width ? static_cast<float>(*options.width) : screen.x,
                                           options.height ? static_cast<float>(*options.height) : screen.y}));
}

long long RunHeadless(Engine::Runtime& runtime, const Options& options, const std::function<bool()>& stop,
                      const StepHooks& hooks) {
    long long frames = 0;
    while (!runtime.IsQuitRequested() && !stop() && (!options.frames || frames < *options.frames)) {
        // A refusal here comes before the step, so that frame is not counted.
        if (hooks.before && !hooks.before()) {
            break;
        }
        runtime.Step(options.dt);
        ++frames;
        if (hooks.after) {
            hooks.after();
        }
    }
    return frames;
}

}  // namespace App
