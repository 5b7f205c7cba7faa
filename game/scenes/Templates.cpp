#include "game/scenes/Templates.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/entities/CheckCollider.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/Factory.h"
#include "game/entities/InteractionPlayer.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/Player.h"
#include "game/ui/ConverterBoxUI.h"
#include "game/ui/InputController.h"
#include "game/ui/SliderConverter.h"

namespace Scenes {
namespace {

Engine::MeshRenderer& AddMesh(Engine::GameObject& object, Engine::MeshShape shape, glm::vec3 size,
                              glm::vec3 offset, const std::string& material, glm::vec4 color) {
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    // Each object gets its own material, so a colour change on one never shows on another.
    mesh.SetMaterial(Engine::MakeMaterial(material, color));
    return mesh;
}

// The display's row of step marks, centred above the box and faded out until a conversion runs.
void BuildConverterDisplay(Engine::GameObject& box, const ConverterDisplayData& data) {
    Engine::Runtime& runtime = box.GetRuntime();
    Engine::GameObject& display = runtime.CreateObject("Display", &box);
    display.GetTransform().SetPosition(data.position);
    display.GetTransform().SetLocalScale(glm::vec3(data.scale));
    display.AddComponent<UI::Converter::ConverterBoxUI>();
    Engine::GameObject& row = runtime.CreateObject("Steps", &display);
    auto& steps = row.AddComponent<UI::Converter::SliderConverter>();
    steps.defaultSprite = data.markSprite;
    steps.activeSprite = data.litSprite;
    steps.canvasGroup = &row.AddComponent<Engine::UI::CanvasGroup>();
    const float pitch = data.markSize.x + data.spacing;
    for (int i = 0; i < data.marks; ++i) {
        Engine::GameObject& mark = runtime.CreateObject("Step " + std::to_string(i), &row);
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(data.marks - 1)) * pitch;
        mark.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& image = mark.AddComponent<Engine::UI::Image>();
        image.size = data.markSize;
        image.sprite = data.markSprite;
        image.raycastTarget = false;
        steps.images.emplace_back(image);
    }
}

}  // namespace

Entities::ResourceSystem::ResourceMine& DressDeposit(Engine::GameObject& root, const DepositData& deposit,
                                                     const TemplateValues& values) {
    root.SetLayer(values.depositLayer);
    auto& mine = root.AddComponent<Entities::ResourceSystem::ResourceMine>();
    mine.Id = deposit.id;
    mine.typeResource = deposit.kind;
    mine.count = deposit.count;
    mine.maxPowerMine = deposit.maxPowerMine;
    root.AddComponent<Engine::BoxCollider>().size = deposit.size;
    auto found = values.depositColors.find(deposit.kind);
    AddMesh(root, Engine::MeshShape::Sphere, deposit.size, glm::vec3(0.0f), "deposit_" + NameOf(deposit.kind),
            found != values.depositColors.end() ? found->second : glm::vec4(1.0f));
    root.AddComponent<Engine::Outline>();
    if (deposit.hasFactorySpot) {
        Engine::GameObject& spot = root.GetRuntime().CreateObject("FactorySpot", &root);
        spot.GetTransform().SetPosition(deposit.factorySpot);
        mine.positionForFactory = &spot;
    }
    return mine;
}

Entities::Converters::ConverterBox& DressConverterBox(Engine::GameObject& root, const ConverterData& data,
                                                      const TemplateValues& values) {
    Engine::Runtime& runtime = root.GetRuntime();
    root.SetLayer(values.interactLayer);
    root.AddComponent<Engine::BoxCollider>().size = data.box.size;
    AddMesh(root, Engine::MeshShape::Box, data.box.size, glm::vec3(0.0f), "ConverterBox", data.box.color);
    root.AddComponent<Engine::Animator>();
    auto& box = root.AddComponent<Entities::Converters::ConverterBox>();
    box.Id = data.id;
    Engine::GameObject& inside = runtime.CreateObject("ConverterResource", &root);
    inside.GetTransform().SetPosition(data.resource.position);
    box._resourceMineInBox = &DressDeposit(inside, data.resource, values);
    // The laser reaches the resource only once the box has been opened.
    inside.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    Engine::GameObject& output = runtime.CreateObject("OutputSpot", &root);
    output.GetTransform().SetPosition(data.outputSpot);
    box.resourcePosition = &output;
    BuildConverterDisplay(root, data.display);
    return box;
}

Engine::Template MakePlayerTemplate(const TemplateValues& values) {
    return Engine::Template("Player", [values](Engine::GameObject& root) {
        Engine::Runtime& runtime = root.GetRuntime();
        const PlayerValues& p = values.player;
        root.SetLayer(values.playerLayer);
        auto& player = root.AddComponent<Entities::PlayerSystem::Player>();
        player.interactMask = p.interactMask;
        player.directionRaycast = p.directionRaycast;
        player.animator = &root.AddComponent<Engine::Animator>();
        root.AddComponent<Entities::PlayerSystem::InteractionPlayer>();
        root.AddComponent<PlayerSystem::InputController>();
        root.AddComponent<Entities::PlayerSystem::CheckCollider>();
        auto& capsule = root.AddComponent<Engine::CharacterController>();
        capsule.radius = p.radius;
        capsule.height = p.height;
        capsule.center = glm::vec3(0.0f, p.height * 0.5f, 0.0f);
        capsule.stepOffset = p.stepOffset;
        auto& walk = root.AddComponent<Engine::MovementController>();
        walk.speed = p.speed;
        walk.jumpSpeed = p.jumpSpeed;

        // First person: the camera at eye height turns with the body and tilts on its own.
        Engine::GameObject& eye = runtime.CreateObject("Camera", &root);
        eye.GetTransform().SetLocalPosition({0.0f, p.eyeHeight, 0.0f});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.fieldOfView = p.fieldOfView;
        camera.nearClipPlane = p.nearPlane;
        camera.farClipPlane = p.farPlane;
        camera.depth = 1.0f;
        auto& look = eye.AddComponent<Engine::MovementCamera>();
        look.body = &root;
        look.sensitivity = p.lookSensitivity;
        look.invertY = p.invertY;
        look.maxPitch = p.maxPitch;

        Engine::GameObject& holding = runtime.CreateObject("BuildingPosition", &eye);
        holding.GetTransform().SetLocalPosition(p.holdingSpot);
        player.buildingPosition = &holding;

        // The cutter is held bottom right in view; its beam leaves the muzzle towards the crosshair.
        Engine::GameObject& cutterObject = runtime.CreateObject("LaserCutter", &eye);
        cutterObject.GetTransform().SetLocalPosition(p.laserPosition);
        auto& cutter = cutterObject.AddComponent<Entities::LaserCutter>();
        cutter.sizeLaser = p.sizeLaser;
        cutter.mineMask = p.mineMask;
        Engine::GameObject& view = runtime.CreateObject("CutterView", &cutterObject);
        AddMesh(view, Engine::MeshShape::Box, {0.12f, 0.14f, 0.42f}, {0.0f, 0.0f, -0.05f}, "laser_body",
                p.laserBodyColor);
        Engine::GameObject& tip = runtime.CreateObject("Tip", &view);
        AddMesh(tip, Engine::MeshShape::Cylinder, {0.07f, 0.07f, 0.1f}, {0.0f, 0.0f, 0.2f}, "laser_tip",
                p.laserTipColor);
        cutter.cutterView = &view;
        Engine::GameObject& beam = runtime.CreateObject("LaserView", &cutterObject);
        beam.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.21f});
        beam.GetTransform().SetLocalRotation(
            glm::quatLookAtLH(glm::normalize(p.laserAimAt - p.laserPosition - glm::vec3(0.0f, 0.0f, 0.21f)),
                              glm::vec3(0.0f, 1.0f, 0.0f)));
        // One unit long, so the cutter's scale to its reach makes it as long as it reaches.
        AddMesh(beam, Engine::MeshShape::Box, {0.025f, 0.025f, 1.0f}, {0.0f, 0.0f, 0.5f}, "laser_beam",
                p.beamColor);
        beam.SetActive(false);
        cutter.laserView = &beam;
        Engine::GameObject& spark = runtime.CreateObject("LaserEffect", &cutterObject);
        AddMesh(spark, Engine::MeshShape::Sphere, glm::vec3(0.16f), glm::vec3(0.0f), "laser_spark",
                p.beamColor);
        spark.SetActive(false);
        cutter.laserEffect = &spark;
    });
}

Engine::Template MakeFactoryTemplate(const TemplateValues& values) {
    return Engine::Template("FactoryIron", [values](Engine::GameObject& root) {
        Engine::Runtime& runtime = root.GetRuntime();
        root.SetLayer(values.factoryLayer);
        auto& factory = root.AddComponent<Entities::Building::Factory>();
        factory.typeBuilding = TypeBuilding::FactoryIron;
        factory.typeResourceMine = TypeResource::Iron;
        factory.buildingMask = values.buildingMask;
        factory.maxResourceCount = values.maxResourceCount;
        factory.timeMine = values.timeMine;
        // Off until the factory is started, so the preview never blocks the player's rays.
        auto& collider = root.AddComponent<Engine::BoxCollider>();
        collider.size = values.factorySize;
        collider.center = glm::vec3(0.0f, values.factorySize.y * 0.5f, 0.0f);
        collider.SetEnabled(false);
        root.AddComponent<Engine::Animator>();
        root.AddComponent<Engine::Outline>();

        Engine::GameObject& model = runtime.CreateObject("Model", &root);
        factory.model =
            &AddMesh(model, Engine::MeshShape::Box, values.factorySize,
                     glm::vec3(0.0f, values.factorySize.y * 0.5f, 0.0f), "factory", values.factoryColor);
        Engine::GameObject& beam = runtime.CreateObject("LaserView", &root);
        AddMesh(beam, Engine::MeshShape::Cylinder, glm::vec3(0.12f, values.factorySize.y * 0.6f, 0.12f),
                glm::vec3(0.0f, values.factorySize.y * 0.3f, values.factorySize.z * 0.6f), "beam",
                values.beamColor);
        beam.SetActive(false);
        factory.laserView = &beam;
        Engine::GameObject& spark = runtime.CreateObject("LasserEffect", &root);
        AddMesh(spark, Engine::MeshShape::Sphere, glm::vec3(0.35f),
                glm::vec3(0.0f, 0.1f, values.factorySize.z * 0.6f), "spark", values.beamColor);
        spark.SetActive(false);
        factory.lasserEffect = &spark;
    });
}

Engine::Template MakeGearsDepositTemplate(const TemplateValues& values) {
    return Engine::Template("Gears deposit", [values](Engine::GameObject& root) {
        DressDeposit(root, values.gearsDeposit, values);
    });
}

}  // namespace Scenes
