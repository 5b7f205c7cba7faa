/*
 * Registers one builder for each of the two scenes, and its lambdas hold copies of the content, so
 * the caller's objects need not outlive the call.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/Runtime.h"

namespace Scenes {

void RegisterScenes(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder) {
    runtime.RegisterScene(static_cast<int>(TypeScene::Main), [content, dataFolder](Engine::Runtime& r) {
        BuildInitScene(r, content, dataFolder);
    });
    runtime.RegisterScene(static_cast<int>(TypeScene::Game),
                          [content](Engine::Runtime& r) { BuildGameScene(r, content); });
}

}  // namespace Scenes
