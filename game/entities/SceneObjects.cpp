/*
 * Answers deposit lookups by scanning one list in order and passing over empty references.
 */
#include "game/entities/SceneObjects.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Core {

Entities::ResourceSystem::ResourceMine* SceneObjects::GetResource(TypeResource typeResource) const {
    for (const auto& mine : resources) {
        if (mine && mine->GetTypeResource() == typeResource) {
            return mine.Get();
        }
    }
    Engine::Log::Error(Engine::Format("Not have resource with type {0}", NameOf(typeResource)));
    return nullptr;
}

// The result keeps the list's order. With no deposit to give it is an empty vector, and unlike the
// lookup by kind this logs nothing.
std::vector<Entities::ResourceSystem::ResourceMine*> SceneObjects::GetAllResource() const {
    std::vector<Entities::ResourceSystem::ResourceMine*> all;
    for (const auto& mine : resources) {
        if (mine) {
            all.push_back(mine.Get());
        }
    }
    return all;
}

}  // namespace Core
