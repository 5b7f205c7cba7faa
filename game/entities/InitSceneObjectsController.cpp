/*
 * Walks one list in its own order, both to start the level's objects and to find a deposit.
 */
#include "game/entities/InitSceneObjectsController.h"

#include "game/entities/ResourceMine.h"

namespace Gameplay {

void InitSceneObjectsController::InitObjects() {
    for (auto& object : interactObjects) {
        if (object) {
            object->Init();
        }
    }
}

Entities::ResourceSystem::ResourceMine* InitSceneObjectsController::GetResourceById(int id) const {
    for (const auto& object : interactObjects) {
        auto* mine = dynamic_cast<Entities::ResourceSystem::ResourceMine*>(object.Get());
        // The cast gives null for an empty reference and for an object that is no deposit, so this
        // one test skips both.
        if (mine != nullptr && mine->GetId() == id) {
            return mine;
        }
    }
    return nullptr;
}

}  // namespace Gameplay
