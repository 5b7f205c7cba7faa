// For benchmarks: the shipped game booted to a started game, tutorial and analytics off.
#pragma once

#include <string>

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

namespace Bench {

// Four seconds of frames: the loader has gone and the game has started.
inline void BootShippedGame(Engine::Runtime& runtime, const std::string& dataFolder) {
    Scenes::GameContent content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR);
    content.flags.analyticIsActive = false;
    content.flags.isNeedTutorial = false;
    Engine::Platform::Of(runtime).SetPersistentDataPath(dataFolder);
    Scenes::RegisterScenes(runtime, content);
    Scenes::Boot(runtime);
    for (int i = 0; i < 240; ++i) {
        runtime.Step(1.0 / 60.0);
    }
}

}  // namespace Bench
