// Builds the init scene and the game scene and hands the application over to them.
#pragma once

namespace Engine {
class Runtime;
}

namespace Scenes {

void RegisterScenes(Engine::Runtime& runtime);
// Opens the init scene, whose managers carry the application into the game scene.
void Boot(Engine::Runtime& runtime);

}  // namespace Scenes
