// The level's list of objects: initialised at game start, and searched for deposits by id.
#pragma once

#include <vector>

#include "game/core/MonoController.h"
#include "game/entities/SceneObject.h"

namespace Entities::ResourceSystem {
class ResourceMine;
}

namespace Gameplay {

class InitSceneObjectsController final : public Core::MonoController {
public:
    // Set by the level, in order: every deposit and the converter box.
    std::vector<Engine::Ref<Entities::SceneObject>> interactObjects;

    void InitObjects();
    // The first listed deposit with the id; none (silently) otherwise.
    Entities::ResourceSystem::ResourceMine* GetResourceById(int id) const;
};

}  // namespace Gameplay
