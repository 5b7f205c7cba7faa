// How a factory looks: its building's parts take on the model's see-through colour while it is a preview,
// and once started the building turns to face its deposit with the beam on it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/entities/Factory.h"

namespace Entities::Building {

class FactoryLook final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Factory> factory;
    // Turned about the vertical, in quarter turns, so its front (+z) faces the deposit.
    Engine::Ref<Engine::GameObject> building;
    // The building's meshes besides the model.
    std::vector<Engine::Ref<Engine::MeshRenderer>> parts;
    // One unit long along its +z; aimed at the deposit and stretched to reach it.
    Engine::Ref<Engine::GameObject> beam;
    Engine::Ref<Engine::GameObject> spark;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FollowModel();
    void Face(ResourceSystem::ResourceMine& deposit);

    std::vector<Engine::SharedMaterial> ownMaterials;
    Engine::Ref<ResourceSystem::ResourceMine> faced;
};

}  // namespace Entities::Building
