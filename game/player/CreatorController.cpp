/*
 * Creates the player, deposits and buildings from templates and groups them under one root.
 * OnInitialize has to run first, since it makes the parents that the create methods attach their
 * objects to. Each create method returns the component it looks up on the new object, so the
 * result can be null.
 */
#include "game/player/CreatorController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/entities/Factory.h"
#include "game/entities/ResourceMine.h"
#include "game/player/Player.h"

namespace Gameplay {

void CreatorController::OnInitialize() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::GameObject& root = runtime.CreateObject("CreateObjects");
    createObjects = &root;
    resources = &runtime.CreateObject("Resources", &root);
    buildings = &runtime.CreateObject("Buildings", &root);
}

Entities::PlayerSystem::Player* CreatorController::CreatePlayer() {
    Engine::GameObject& player =
        playerTemplate.Instantiate(Engine::Runtime::Current(), nullptr, playerPosition);
    player.SetParent(createObjects.Get());
    return player.GetComponent<Entities::PlayerSystem::Player>();
}

Entities::ResourceSystem::ResourceMine* CreatorController::CreateResource(TypeResource typeResource) {
    // Gears is the one kind made here; any other kind leaves the scene untouched and returns null
    // after an info line.
    if (typeResource != TypeResource::Gears) {
        Engine::Log::Info(Engine::Format("Not have logic create resource {0}", NameOf(typeResource)));
        return nullptr;
    }
    Engine::GameObject* parent = resources.Get();
    // The deposit is placed at its parent's position, or at the origin when there is no parent.
    const glm::vec3 at = parent != nullptr ? parent->GetTransform().GetPosition() : glm::vec3(0.0f);
    Engine::GameObject& mine = gearsResourceMineTemplate.Instantiate(Engine::Runtime::Current(), parent, at);
    return mine.GetComponent<Entities::ResourceSystem::ResourceMine>();
}

Entities::Building::Factory* CreatorController::CreateBuilding(TypeBuilding typeBuilding) {
    if (typeBuilding != TypeBuilding::FactoryIron) {
        Engine::Log::Info(Engine::Format("Not have logic create building {0}", NameOf(typeBuilding)));
        return nullptr;
    }
    Engine::GameObject* parent = buildings.Get();
    const glm::vec3 at = parent != nullptr ? parent->GetTransform().GetPosition() : glm::vec3(0.0f);
    Engine::GameObject& object = factoryTemplate.Instantiate(Engine::Runtime::Current(), parent, at);
    auto* factory = object.GetComponent<Entities::Building::Factory>();
    // The factory is initialised before the caller receives it. If the template's object carries
    // no Factory, Init is skipped and null is returned, while the object itself has already been
    // created.
    if (factory != nullptr) {
        factory->Init();
    }
    return factory;
}

}  // namespace Gameplay
