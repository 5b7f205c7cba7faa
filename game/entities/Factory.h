// The iron factory: started on a deposit, it extracts a unit every few seconds into its stock until full,
// when its beam goes out until the stock is collected.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Callbacks.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/Types.h"
#include "game/entities/ResourceMine.h"
#include "game/entities/SceneObject.h"

namespace Core {
class EventsController;
}

namespace Entities::Building {

class Factory final : public InteractObject {
public:
    static constexpr float previewOpacity = 0.3f;

    // Raised whenever the stock changes.
    Engine::Callbacks<> ChangeResourceEvent;

    // Set by the template.
    TypeBuilding typeBuilding = TypeBuilding::FactoryIron;
    TypeResource typeResourceMine = TypeResource::Iron;
    std::uint32_t buildingMask = 0;
    Engine::Ref<Engine::MeshRenderer> model;
    Engine::Ref<Engine::GameObject> laserView;
    Engine::Ref<Engine::GameObject> lasserEffect;
    int maxResourceCount = 20;
    float timeMine = 2.5f;

    void Init() override;
    void SetMaterial(Engine::SharedMaterial material);
    // The preview's colour: the colour's red, green and blue at opacity 0.3, whatever alpha it had.
    void ChangeColorMaterial(glm::vec4 color);
    // Ignored, with an error line, while the factory is extracting.
    void StartMine(ResourceSystem::ResourceMine& resourceMine, int currentResourceCount);
    // Hands the whole stock to the ledger, whatever the deposit's count, and starts a full factory's cycle
    // again.
    void Interact() override;
    void CancelInteract() override {}

    TypeBuilding GetTypeBuilding() const { return typeBuilding; }
    // The kind of the deposit it stands on; only meaningful once started.
    TypeResource GetTypeResourceMine() const;
    int GetCountResourceMine() const { return currentResourceCount; }
    int GetMaxResourceCount() const { return maxResourceCount; }
    std::uint32_t GetBuildingMask() const { return buildingMask; }
    ResourceSystem::ResourceMine* GetResourceMine() const { return resourceMine.Get(); }
    bool IsExtracting() const { return cycle.IsActive(); }
    bool IsFull() const { return currentResourceCount >= maxResourceCount; }
    // Grows with each change of the model's material made here, so the look can tell without looking.
    int GetMaterialChanges() const { return materialChanges; }

private:
    void CheckState();
    void Mine();
    void CompleteMine();
    void ShowBeam(bool shown);

    Engine::Ref<Core::EventsController> eventsController;
    Engine::SharedMaterial defaultMaterial;
    glm::vec4 colorMaterial{1.0f};
    Engine::Ref<ResourceSystem::ResourceMine> resourceMine;
    Engine::Ref<Engine::Animator> animator;
    int currentResourceCount = 0;
    int materialChanges = 0;
    Engine::TweenHandle cycle;
};

}  // namespace Entities::Building
