#include "game/scenes/Templates.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "game/entities/Factory.h"
#include "game/entities/Player.h"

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

Engine::Template MakePlayerTemplate(const TemplateValues& values) {
    return Engine::Template("Player", [values](Engine::GameObject& root) {
        root.SetLayer(values.playerLayer);
        root.AddComponent<Entities::PlayerSystem::Player>();
        AddMesh(root, Engine::MeshShape::Cylinder, values.playerSize,
                glm::vec3(0.0f, values.playerSize.y * 0.5f, 0.0f), "player", values.playerColor);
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
