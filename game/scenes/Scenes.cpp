#include "game/scenes/Scenes.h"

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"

namespace Scenes {

void RegisterScenes(Engine::Runtime& runtime, const GameContent& content) {
    Engine::Platform::Of(runtime).SetContentPath(content.folder);
    runtime.RegisterScene(static_cast<int>(TypeScene::Main),
                          [content](Engine::Runtime& r) { BuildInitScene(r, content); });
    runtime.RegisterScene(static_cast<int>(TypeScene::Game),
                          [content](Engine::Runtime& r) { BuildGameScene(r, content); });
}

void Boot(Engine::Runtime& runtime) {
    runtime.LoadScene(static_cast<int>(TypeScene::Main));
}

}  // namespace Scenes
