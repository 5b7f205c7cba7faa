// The game scene: the level, the registry, the scene driver with its controller list, the timer service and
// the windows.
#include "engine/control/BuildingPlacer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderWorld.h"
#include "game/core/BoxControllers.h"
#include "game/core/SceneControllers.h"
#include "game/core/TimeMonoController.h"
#include "game/economy/AreasHolder.h"
#include "game/economy/GameController.h"
#include "game/economy/InitSceneObjectsController.h"
#include "game/economy/SceneObjects.h"
#include "game/entities/ConverterBox.h"
#include "game/quests/SceneTutorial.h"
#include "game/scenes/ControllerTable.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Templates.h"
#include "game/scenes/WidgetFactory.h"
#include "game/scenes/WindowLayouts.h"
#include "game/services/CheckInitScene.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/UIManager.h"

namespace Scenes {
namespace {

// A box that is drawn and hit by rays.
Engine::GameObject& MakeSolid(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
                              const BoxLook& look, int layer) {
    Engine::GameObject& object = runtime.CreateObject(name, &parent);
    object.GetTransform().SetPosition(look.position);
    object.SetLayer(layer);
    object.AddComponent<Engine::BoxCollider>().size = look.size;
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh.size = look.size;
    mesh.SetMaterial(Engine::MakeMaterial(name, look.color));
    return object;
}

// Builds the level; gives the deposit the tutorial points at.
Entities::ResourceSystem::ResourceMine* BuildLevel(Engine::Runtime& runtime, const GameContent& content) {
    const LevelData& level = content.level;
    const TemplateValues& values = content.templates;
    Engine::GameObject& root = runtime.CreateObject("Level");

    MakeSolid(runtime, root, "Ground", level.ground, values.groundLayer);

    auto& objects = runtime.CreateObject("InitSceneObjectsController", &root)
                        .AddComponent<Gameplay::InitSceneObjectsController>();
    auto& sceneObjects = runtime.CreateObject("SceneObjects", &root).AddComponent<Core::SceneObjects>();
    Entities::ResourceSystem::ResourceMine* tutorialIron = nullptr;
    for (const DepositData& deposit : level.deposits) {
        Engine::GameObject& object =
            runtime.CreateObject(NameOf(deposit.kind) + " deposit " + std::to_string(deposit.id), &root);
        object.GetTransform().SetPosition(deposit.position);
        auto& mine = DressDeposit(object, deposit, values);
        objects.interactObjects.emplace_back(mine);
        sceneObjects.resources.emplace_back(mine);
        if (deposit.id == level.tutorialIronDeposit) {
            tutorialIron = &mine;
        }
    }

    Engine::GameObject& station = runtime.CreateObject("ConverterBox", &root);
    station.GetTransform().SetPosition(level.converterBox.box.position);
    auto& box = DressConverterBox(station, level.converterBox, values);
    objects.interactObjects.emplace_back(*box._resourceMineInBox);
    objects.interactObjects.emplace_back(box);
    sceneObjects.converterBox = &box;

    auto& holder = runtime.CreateObject("BuildingAreas", &root).AddComponent<BuildingSystem::AreasHolder>();
    for (const AreaData& data : level.buildingAreas) {
        Engine::GameObject& object =
            runtime.CreateObject("Area " + std::to_string(data.id), &holder.GetGameObject());
        object.GetTransform().SetPosition(data.position);
        auto& area = object.AddComponent<BuildingSystem::AreaBuilding>();
        area.Id = data.id;
        auto& mesh = object.AddComponent<Engine::MeshRenderer>();
        mesh.size = data.size;
        mesh.SetMaterial(Engine::MakeMaterial("area", glm::vec4(0.35f, 1.0f, 0.45f, 0.35f)));
        // Areas are shown only while a building is being placed.
        object.SetActive(false);
        holder.areas.emplace_back(area);
    }
    return tutorialIron;
}

// The tutorial's hands hold the controls it teaches and the iron deposit it points at.
void BuildSceneTutorial(Engine::Runtime& runtime, Engine::GameObject& canvas,
                        Entities::ResourceSystem::ResourceMine* iron) {
    auto& guide = runtime.CreateObject("SceneTutorial").AddComponent<Tutorial::SceneTutorial>();
    const auto* panel = canvas.GetComponentInChildren<UI::InputWindow>();
    const auto* inventory = canvas.GetComponentInChildren<UI::Windows::InventoryWindow>();
    auto* bar = canvas.GetComponentInChildren<UI::Inventory::FastInventoryWindow>();
    const auto* factory = canvas.GetComponentInChildren<UI::Interact::InteractWindow>();
    guide.moveJoystick = panel->moveJoystick;
    guide.rotateJoystick = panel->rotateJoystick;
    guide.laserButton = panel->laserButton;
    guide.openInventoryButton = panel->openInventoryButton;
    guide.interactButton = panel->interactButton;
    guide.craftButton = inventory->craftButton;
    guide.closeBuildingWindowButton = inventory->closeButton;
    guide.cancelChoiceBuildingButton = bar->cancelButton;
    guide.fastInventoryWindow = &bar->GetGameObject();
    guide.takeResourceFromFactoryButton = factory->takeResourceButton;
    guide.closeInteractWindowButton = factory->closeButton;
    guide.resourceIron = iron;
}

// The view of the level until the player brings its own camera, which sees from a higher depth.
void BuildLook(Engine::Runtime& runtime, const SceneLook& look) {
    Engine::GameObject& view = runtime.CreateObject("LevelCamera");
    view.GetTransform().SetPosition(look.cameraPosition);
    view.GetTransform().LookAt(look.cameraLookAt);
    auto& camera = view.AddComponent<Engine::Camera>();
    camera.fieldOfView = look.fieldOfView;
    camera.nearClipPlane = look.nearPlane;
    camera.farClipPlane = look.farPlane;

    Engine::GameObject& sunObject = runtime.CreateObject("Sun");
    sunObject.GetTransform().LookAt(glm::normalize(look.sunDirection));
    auto& sun = sunObject.AddComponent<Engine::Light>();
    sun.color = look.sunColor;
    sun.intensity = look.sunIntensity;
    sun.castsShadows = look.sunCastsShadows;

    Engine::RenderWorld::Of(runtime).Settings() = look.renderSettings;
}

}  // namespace

void BuildGameScene(Engine::Runtime& runtime, const GameContent& content) {
    runtime.CreateObject("CheckInitScene").AddComponent<Core::CheckInitScene>();
    BuildLook(runtime, content.look);
    Engine::Physics& physics = Engine::Physics::Of(runtime);
    for (const auto& [layer, mask] : content.templates.layerCollisions) {
        physics.SetLayerCollisions(layer, mask);
    }
    Entities::ResourceSystem::ResourceMine* iron = BuildLevel(runtime, content);
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    auto& driver = runtime.CreateObject("SceneControllers").AddComponent<Core::SceneControllers>();
    for (const std::string& name : content.controllers) {
        // The list was checked against the same table when the content was read.
        driver.AddSceneController(FindControllerKind(name)->make(content));
    }
    runtime.CreateObject("TimeMonoController").AddComponent<TimeSystem::TimeMonoController>();
    runtime.CreateObject("BuildingPlacer").AddComponent<Engine::BuildingPlacer>();
    Engine::GameObject& canvas = MakeCanvas(runtime, "UI", 0);
    driver.windowManager = &canvas.AddComponent<UI::UIManager>();
    BuildWindows(runtime, canvas, content.windows, content.tables, content.flags.isMobile);
    BuildSceneTutorial(runtime, canvas, iron);
    driver.gameStartController = Engine::ClassId::Of<Gameplay::GameController>();
}

}  // namespace Scenes
