// Builds the init scene and the game scene from content and opens the init scene.
#pragma once

#include "game/scenes/GameContent.h"

namespace Engine {
class Runtime;
}

namespace Scenes {

void RegisterScenes(Engine::Runtime& runtime, const GameContent& content);
// Opens the init scene, whose managers carry the application into the game scene.
void Boot(Engine::Runtime& runtime);

void BuildInitScene(Engine::Runtime& runtime, const GameContent& content);
void BuildGameScene(Engine::Runtime& runtime, const GameContent& content);

}  // namespace Scenes
