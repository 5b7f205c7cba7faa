// For benchmarks: the shipped game booted to a started game, tutorial and analytics off.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "game/scenes/Game.h"

namespace Bench {

// Four seconds of frames: the loader has gone and the game has started.
inline void BootShippedGame(Engine::Runtime& runtime, const std::string& dataFolder) {
    Scenes::StartGame(
        runtime,
        Scenes::ReadContent(
            {.folder = IRONWORKS_CONTENT_DIR, .isNeedTutorial = false, .analyticIsActive = false}),
        dataFolder);
    for (int i = 0; i < 240; ++i) {
        runtime.Step(1.0 / 60.0);
    }
}

}  // namespace Bench
