// Creates the player, deposits and buildings from templates, under containers of its own.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/core/Controller.h"
#include "game/core/Types.h"

namespace Entities::Building {
class Factory;
}
namespace Entities::PlayerSystem {
class Player;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}

namespace Gameplay {

class CreatorController final : public Core::Controller {
public:
    static constexpr glm::vec3 playerPosition{18.0f, 1.0f, 16.0f};

    std::unique_ptr<Controller> Clone() const override { return std::make_unique<CreatorController>(*this); }

    // Set by the scene.
    Engine::Template playerTemplate;
    Engine::Template gearsResourceMineTemplate;
    Engine::Template factoryTemplate;

    void OnInitialize() override;
    Entities::PlayerSystem::Player* CreatePlayer();
    Entities::ResourceSystem::ResourceMine* CreateResource(TypeResource typeResource);
    // An initialised building, not yet started on a deposit.
    Entities::Building::Factory* CreateBuilding(TypeBuilding typeBuilding);

    Engine::GameObject* GetCreateObjects() const { return createObjects.Get(); }
    Engine::GameObject* GetResources() const { return resources.Get(); }
    Engine::GameObject* GetBuildings() const { return buildings.Get(); }

private:
    Engine::Ref<Engine::GameObject> createObjects;
    Engine::Ref<Engine::GameObject> resources;
    Engine::Ref<Engine::GameObject> buildings;
};

}  // namespace Gameplay
