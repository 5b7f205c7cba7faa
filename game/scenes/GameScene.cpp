// The game scene: the registry, the scene driver with its controller list, the timer service and the windows.
#include "game/core/BoxControllers.h"
#include "game/core/CheckInitScene.h"
#include "game/core/EventsController.h"
#include "game/core/GameController.h"
#include "game/core/SceneControllers.h"
#include "game/core/TimeMonoController.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/WidgetFactory.h"
#include "game/ui/UIManager.h"

namespace Scenes {

void BuildGameScene(Engine::Runtime& runtime, const GameContent&) {
    runtime.CreateObject("CheckInitScene").AddComponent<Core::CheckInitScene>();
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    auto& driver = runtime.CreateObject("SceneControllers").AddComponent<Core::SceneControllers>();
    driver.AddSceneController(std::make_unique<Core::EventsController>());
    driver.AddSceneController(std::make_unique<Gameplay::GameController>());
    runtime.CreateObject("TimeMonoController").AddComponent<TimeSystem::TimeMonoController>();
    MakeCanvas(runtime, "UI", 0).AddComponent<UI::UIManager>();
}

}  // namespace Scenes
