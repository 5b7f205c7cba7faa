// The game scene: the level, the registry, the scene driver with its controller list, the timer service and
// the windows.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderWorld.h"
#include "game/core/BoxControllers.h"
#include "game/core/SceneControllers.h"
#include "game/core/TimeMonoController.h"
#include "game/economy/AreasHolder.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/entities/SceneObjects.h"
#include "game/quests/GameController.h"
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
    // Collider and mesh take the same size, so what a ray hits matches what is drawn; a change to
    // one alone would part them. The name serves both the object and its material.
    Engine::GameObject& object = runtime.CreateObject(name, &parent);
    object.GetTransform().SetPosition(look.position);
    object.SetLayer(layer);
    object.AddComponent<Engine::BoxCollider>().size = look.size;
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh.size = look.size;
    mesh.SetMaterial(Engine::MakeMaterial(name, look.color));
    return object;
}

// One object can carry several renderers, so a tree or a fence side is a single object with many
// shapes, each set apart by its offset. The renderer is returned so that a caller can adjust it
// further, as the ground patches do with their shadows.
Engine::MeshRenderer& AddShape(Engine::GameObject& object, Engine::MeshShape shape, glm::vec3 size,
                               glm::vec3 offset, const Engine::SharedMaterial& material) {
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    mesh.SetMaterial(material);
    return mesh;
}

// Position and yaw are relative to the parent, so a child added to a turned object turns with it.
// The yaw is in degrees round the vertical axis.
Engine::GameObject& AddChild(Engine::GameObject& parent, const std::string& name, glm::vec3 position,
                             float yawDegrees = 0.0f) {
    Engine::GameObject& child = parent.GetRuntime().CreateObject(name, &parent);
    child.GetTransform().SetLocalPosition(position);
    child.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    return child;
}

// Scales red, green and blue but leaves alpha alone: {0.5, 0.4, 0.2, 1} at 0.8 becomes {0.4, 0.32,
// 0.16, 1}. Nothing is clamped, so a brightness above 1 can push a channel past 1.
Engine::SharedMaterial Shade(const std::string& name, glm::vec4 color, float brightness) {
    return Engine::MakeMaterial(name, glm::vec4(glm::vec3(color) * brightness, color.a));
}

// A tree with a collider round its trunk: a round crown of two spheres, or a pine of stacked tiers.
void BuildTree(Engine::GameObject& parent, const TreeData& tree, int index, const DecorationData& look) {
    // The yaw comes from the index rather than from chance, so a level looks the same on every
    // run: tree 1 turns 47 degrees and tree 8 turns 376 - 360 = 16. Reordering the trees in the
    // data therefore changes how they look.
    Engine::GameObject& object = AddChild(parent, "Tree " + std::to_string(index), tree.position,
                                          static_cast<float>(index * 47 % 360));
    const float h = tree.height;
    auto& trunk = object.AddComponent<Engine::BoxCollider>();
    // Half the tree's height, centred at a quarter of it, makes the collider stand on the tree's
    // position: for a height of 4 it spans 0 to 2. The crown has no collider.
    trunk.size = {0.5f, h * 0.5f, 0.5f};
    trunk.center = {0.0f, h * 0.25f, 0.0f};
    // The remainder runs from 0 to 10, so the tint stays between 0.9 and 1.1. Tree 0 gets 0.9 and
    // tree 1, with 37 % 11 = 4, gets 0.98.
    const float tint = 0.9f + 0.2f * static_cast<float>(index * 37 % 11) / 10.0f;
    AddShape(object, Engine::MeshShape::Cylinder, {0.34f, h * 0.5f, 0.34f}, {0.0f, h * 0.25f, 0.0f},
             Engine::MakeMaterial("trunk", look.trunkColor));
    if (tree.pine) {
        const auto needles = Shade("pine", look.pineColor, tint);
        // Each row holds a tier's width, height and centre height as shares of the tree's height.
        // For a tree of 5 the lowest tier is 3.1 wide and spans 1.25 to 2.55, and the next starts
        // at 2.3, so the tiers overlap without gaps. The top one ends at 0.92 + 0.08 = 1, the full
        // height.
        const float tiers[][3] = {
            {0.62f, 0.26f, 0.38f}, {0.46f, 0.24f, 0.58f}, {0.3f, 0.22f, 0.76f}, {0.14f, 0.16f, 0.92f}};
        for (const auto& [width, height, at] : tiers) {
            AddShape(object, Engine::MeshShape::Cylinder, {h * width, h * height, h * width},
                     {0.0f, h * at, 0.0f}, needles);
        }
        return;
    }
    const auto leaves = Shade("leaves", look.leavesColor, tint);
    // The large sphere starts at 0.385 of the height while the trunk reaches 0.5, so the trunk
    // ends inside the crown.
    AddShape(object, Engine::MeshShape::Sphere, {h * 0.62f, h * 0.55f, h * 0.62f}, {0.0f, h * 0.66f, 0.0f},
             leaves);
    // A smaller, lighter sphere set off to one side breaks the round outline; since it is off
    // centre, the yaw of each tree shows.
    AddShape(object, Engine::MeshShape::Sphere, glm::vec3(h * 0.36f), {h * 0.2f, h * 0.86f, h * 0.08f},
             Shade("leaves_light", look.leavesColor, tint * 1.12f));
}

// A fence of posts and two rails round a rectangle: the level's edge. Each side is one collider, standing
// higher than the rails so that a jump does not clear it.
void BuildFence(Engine::GameObject& parent, const DecorationData& look) {
    Engine::GameObject& fence = AddChild(parent, "Fence", glm::vec3(0.0f));
    const auto wood = Engine::MakeMaterial("fence", look.fenceColor);
    const auto post = Shade("fence_post", look.fenceColor, 0.8f);
    const glm::vec2 from = look.fenceFrom;
    const glm::vec2 to = look.fenceTo;
    const float h = look.fenceHeight;
    // The corners go round the rectangle, each sharing one coordinate with the next, so every side
    // runs along an axis. The last side closes the ring through the % 4 below.
    const glm::vec2 corners[] = {from, {to.x, from.y}, to, {from.x, to.y}};
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side];
        const glm::vec2 b = corners[(side + 1) % 4];
        const glm::vec2 middle = (a + b) * 0.5f;
        const float length = glm::length(b - a);
        // The y of these ground points is the world's z. With x as the first argument, a side
        // running along +x gets 90 degrees, which turns its own z onto x, and one along +z gets 0.
        const float yaw = glm::degrees(std::atan2(b.x - a.x, b.y - a.y));
        // The side's own z runs along it.
        Engine::GameObject& rails =
            AddChild(fence, "Side " + std::to_string(side), {middle.x, 0.0f, middle.y}, yaw);
        auto& collider = rails.AddComponent<Engine::BoxCollider>();
        collider.size = {0.25f, look.fenceWallHeight, length};
        collider.center = {0.0f, look.fenceWallHeight * 0.5f, 0.0f};
        for (const float height : {0.45f, 0.85f}) {
            AddShape(rails, Engine::MeshShape::Box, {0.06f, 0.1f, length}, {0.0f, h * height, 0.0f}, wood);
        }
        // The count is rounded down, so posts stand at least postSpacing apart on a side longer
        // than that: 10 metres at a spacing of 3 give 3 posts, 3.33 apart. A shorter side still
        // gets one, which also keeps the division below from dividing by zero.
        const int posts = std::max(1, static_cast<int>(length / look.postSpacing));
        for (int i = 0; i < posts; ++i) {
            // Posts start at the side's first corner and leave out its last, where the next side
            // puts its own first post, so each corner gets one. For a length of 10 and 3 posts
            // they stand at -5, -1.67 and 1.67.
            const float along = -0.5f * length + length * static_cast<float>(i) / static_cast<float>(posts);
            AddShape(rails, Engine::MeshShape::Box, {0.16f, h + 0.1f, 0.16f},
                     {0.0f, (h + 0.1f) * 0.5f, along}, post);
        }
    }
}

// Trees, boulders, a fence and patches on the ground, so the level does not look empty. They keep the
// default layer, which the player's character collides with.
void BuildDecoration(Engine::Runtime& runtime, Engine::GameObject& level, const DecorationData& look) {
    Engine::GameObject& root = runtime.CreateObject("Decoration", &level);
    for (std::size_t i = 0; i < look.patches.size(); ++i) {
        const PatchData& patch = look.patches[i];
        // Patches get no collider, so they are only to be seen, and they cast no shadow because
        // they lie flat on the ground.
        Engine::GameObject& object =
            AddChild(root, "Patch " + std::to_string(i), patch.position, patch.angle);
        // Round patches are flat discs; strips are planes.
        AddShape(object, patch.round ? Engine::MeshShape::Cylinder : Engine::MeshShape::Plane,
                 {patch.size.x, 0.01f, patch.size.y}, glm::vec3(0.0f),
                 Engine::MakeMaterial("patch", patch.color))
            .castShadows = false;
    }
    for (std::size_t i = 0; i < look.trees.size(); ++i) {
        BuildTree(root, look.trees[i], static_cast<int>(i), look);
    }
    for (std::size_t i = 0; i < look.bushes.size(); ++i) {
        const BoxLook& bush = look.bushes[i];
        Engine::GameObject& object =
            AddChild(root, "Bush " + std::to_string(i), bush.position, static_cast<float>(i * 83 % 360));
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        // The collider is narrower than the bush's nominal size, as the round spheres do not fill
        // its corners. It is lifted by half its height, so a bush's position is the point where it
        // meets the ground.
        collider.size = bush.size * glm::vec3(0.8f, 1.0f, 0.8f);
        collider.center = {0.0f, bush.size.y * 0.5f, 0.0f};
        // The brightness goes through 0.85, 0.9, 0.95 and 1 and then repeats, so neighbours in the
        // list differ.
        const auto leaves = Shade("bush", bush.color, 0.85f + 0.05f * static_cast<float>(i % 4));
        AddShape(object, Engine::MeshShape::Sphere, bush.size * glm::vec3(0.75f, 0.9f, 0.75f),
                 {-bush.size.x * 0.12f, bush.size.y * 0.45f, 0.0f}, leaves);
        // The second sphere hangs on a child of the bush, so its sideways shift turns with the
        // bush's yaw.
        Engine::GameObject& side = AddChild(object, "Side", {bush.size.x * 0.25f, 0.0f, bush.size.z * 0.1f});
        AddShape(side, Engine::MeshShape::Sphere, bush.size * glm::vec3(0.55f, 0.65f, 0.55f),
                 {0.0f, bush.size.y * 0.33f, 0.0f}, Shade("bush_light", bush.color, 1.05f));
    }
    for (std::size_t i = 0; i < look.rocks.size(); ++i) {
        const BoxLook& rock = look.rocks[i];
        Engine::GameObject& object =
            AddChild(root, "Boulder " + std::to_string(i), rock.position, static_cast<float>(i * 61 % 360));
        // Unlike trees and bushes, a boulder's position is its centre: neither the collider nor
        // the main shape is lifted.
        object.AddComponent<Engine::BoxCollider>().size = rock.size;
        // Multiplied on the right, the tilt goes round the boulder's own x axis after its yaw, so
        // boulders lean 6 degrees in different directions. Setting the tilt alone would drop the
        // yaw AddChild gave.
        object.GetTransform().SetLocalRotation(
            object.GetTransform().GetLocalRotation() *
            glm::angleAxis(glm::radians(6.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        AddShape(object, Engine::MeshShape::Sphere, rock.size * glm::vec3(1.0f, 1.1f, 1.0f), glm::vec3(0.0f),
                 Engine::MakeMaterial("boulder", rock.color));
        AddShape(object, Engine::MeshShape::Box, rock.size * 0.55f,
                 {rock.size.x * 0.42f, -rock.size.y * 0.2f, rock.size.z * 0.2f},
                 Shade("boulder", rock.color, 0.85f));
    }
    BuildFence(root, look);
}

// Builds the level; gives the deposit the tutorial points at.
Entities::ResourceSystem::ResourceMine* BuildLevel(Engine::Runtime& runtime, const GameContent& content) {
    const LevelData& level = content.level;
    const TemplateValues& values = content.templates;
    Engine::GameObject& root = runtime.CreateObject("Level");

    // The ground only receives shadows: it has nothing under it to cast them on. Grass does not glint.
    auto& ground = *MakeSolid(runtime, root, "Ground", level.ground, values.groundLayer)
                        .GetComponent<Engine::MeshRenderer>();
    ground.castShadows = false;
    ground.GetMaterial()->shine = 0.0f;
    BuildDecoration(runtime, root, level.decoration);

    // Two holders are filled while the level is built: interactObjects takes the deposits, the
    // converter box and the mine inside it, while SceneObjects keeps the deposits and the box
    // apart. A new kind of deposit has to reach both.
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
        // The result stays null when no deposit carries this id, and the tutorial is then handed
        // null.
        if (deposit.id == level.tutorialIronDeposit) {
            tutorialIron = &mine;
        }
    }

    Engine::GameObject& station = runtime.CreateObject("ConverterBox", &root);
    station.GetTransform().SetPosition(level.converterBox.box.position);
    auto& box = DressConverterBox(station, level.converterBox, values);
    // The mine inside the box is dereferenced here, so DressConverterBox must have made it by the
    // time it returns. It is listed as an object of its own beside the box.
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
        mesh.SetMaterial(Engine::MakeMaterial("area", level.buildingAreaColor));
        // Areas are shown only while a building is being placed.
        object.SetActive(false);
        // The holder lists each area although its object is inactive, so areas can be reached and
        // shown again through it.
        holder.areas.emplace_back(area);
    }
    return tutorialIron;
}

// The tutorial's hands hold the controls it teaches and the iron deposit it points at.
void BuildSceneTutorial(Engine::Runtime& runtime, Engine::GameObject& canvas,
                        Entities::ResourceSystem::ResourceMine* iron) {
    auto& guide = runtime.CreateObject("SceneTutorial").AddComponent<Tutorial::SceneTutorial>();
    // BuildWindows must have filled this canvas first, with all four windows among its children,
    // since the pointers found here are used without a test. A window taken out of the content has
    // to be taken out of the tutorial as well.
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
    // Here the guide takes the whole window's object, not a single button as with its neighbours.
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
    // LookAt takes a point, and the sun is given no position of its own, so the direction itself
    // serves as the point to look at. Moving the sun object before this call would change where
    // the light falls. ReadLook has refused vectors too short to normalize.
    sunObject.GetTransform().LookAt(glm::normalize(look.sunDirection));
    auto& sun = sunObject.AddComponent<Engine::Light>();
    sun.color = look.sunColor;
    sun.intensity = look.sunIntensity;
    sun.castsShadows = look.sunCastsShadows;

    // The settings are replaced as a whole, so those ReadLook does not fill return to the defaults
    // of RenderSettings.
    Engine::RenderWorld::Of(runtime).Settings() = look.renderSettings;
}

}  // namespace

// The order of the steps matters: the level comes before the tutorial, which points at one of its
// deposits, and the canvas and its windows come before the tutorial, which looks its controls up
// in them. The driver is made early and gets its window manager and start controller once those
// can be named.
void BuildGameScene(Engine::Runtime& runtime, const GameContent& content) {
    runtime.CreateObject("CheckInitScene").AddComponent<Core::CheckInitScene>();
    BuildLook(runtime, content.look);
    Engine::Input& input = Engine::Input::Of(runtime);
    input.mouseSensitivity = content.templates.player.mousePerPixel;
    input.rightStickSensitivity = content.templates.player.stickPerTilt;
    input.gamepadDeadZone = content.templates.player.stickDeadZone;
    Engine::Physics& physics = Engine::Physics::Of(runtime);
    // Layers the content does not name keep whatever the physics has set for them.
    for (const auto& [layer, mask] : content.templates.layerCollisions) {
        physics.SetLayerCollisions(layer, mask);
    }
    Entities::ResourceSystem::ResourceMine* iron = BuildLevel(runtime, content);
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    auto& driver = runtime.CreateObject("SceneControllers").AddComponent<Core::SceneControllers>();
    // The driver receives controllers in the order of the list, which is why ReadControllerList
    // insists on the creator standing before the factories registry.
    for (const std::string& name : content.controllers) {
        // The list was checked against the same table when the content was read.
        driver.AddSceneController(FindControllerKind(name)->make(content));
    }
    runtime.CreateObject("TimeMonoController").AddComponent<TimeSystem::TimeMonoController>();
    runtime.CreateObject("BuildingPlacer").AddComponent<Engine::BuildingPlacer>();
    Engine::GameObject& canvas = MakeCanvas(runtime, "UI", 0);
    driver.windowManager = &canvas.AddComponent<UI::UIManager>();
    // The windows are built under the canvas in the list's order, which is the order they are
    // drawn in.
    BuildWindows(runtime, canvas, content.windows, content.tables, content.flags.isMobile);
    BuildSceneTutorial(runtime, canvas, iron);
    // The start controller is named by its class, not by a pointer. ReadControllerList refuses a
    // list without GameController, so the driver has been given one by now.
    driver.gameStartController = Engine::ClassId::Of<Gameplay::GameController>();
}

}  // namespace Scenes
