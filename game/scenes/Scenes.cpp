#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/CheckInitScene.h"
#include "game/core/DontDestroy.h"
#include "game/core/EventsController.h"
#include "game/core/GameController.h"
#include "game/core/SceneControllers.h"
#include "game/core/TimeMonoController.h"
#include "game/core/Types.h"
#include "game/services/AppManager.h"
#include "game/ui/UIManager.h"

namespace Scenes {
namespace {

void BuildInitScene(Engine::Runtime& runtime) {
    Engine::GameObject& app = runtime.CreateObject("AppManager");
    app.AddComponent<Core::AppManager>();
    app.AddComponent<Core::DontDestroy>();
}

void BuildGameScene(Engine::Runtime& runtime) {
    runtime.CreateObject("CheckInitScene").AddComponent<Core::CheckInitScene>();
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    auto& driver = runtime.CreateObject("SceneControllers").AddComponent<Core::SceneControllers>();
    driver.AddSceneController(std::make_unique<Core::EventsController>());
    driver.AddSceneController(std::make_unique<Gameplay::GameController>());
    runtime.CreateObject("TimeMonoController").AddComponent<TimeSystem::TimeMonoController>();
    runtime.CreateObject("UI").AddComponent<UI::UIManager>();
}

}  // namespace

void RegisterScenes(Engine::Runtime& runtime) {
    runtime.RegisterScene(static_cast<int>(TypeScene::Main), BuildInitScene);
    runtime.RegisterScene(static_cast<int>(TypeScene::Game), BuildGameScene);
}

void Boot(Engine::Runtime& runtime) {
    runtime.LoadScene(static_cast<int>(TypeScene::Main));
    runtime.LoadScene(static_cast<int>(TypeScene::Game));
    if (auto* driver = Core::SceneControllers::Instance()) {
        driver->InitControllers();
    }
}

}  // namespace Scenes
