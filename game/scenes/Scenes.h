// Builds the init scene and the game scene from content; Game.h is the door that opens them.
#pragma once

#include <string>

#include "game/scenes/GameContent.h"

namespace Engine {
class Runtime;
}

namespace Scenes {

// `dataFolder` is handed to the init scene's managers that keep files there.
void RegisterScenes(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder);

void BuildInitScene(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder);
void BuildGameScene(Engine::Runtime& runtime, const GameContent& content);

}  // namespace Scenes
