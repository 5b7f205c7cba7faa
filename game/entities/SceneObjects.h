// The level's converter box and its deposits, listed for lookups by kind.
#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Types.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ResourceMine.h"

namespace Core {

class SceneObjects final : public Singleton<SceneObjects> {
public:
    // Set by the level.
    Engine::Ref<Entities::Converters::ConverterBox> converterBox;
    std::vector<Engine::Ref<Entities::ResourceSystem::ResourceMine>> resources;

    // The first listed deposit of the kind, or none after an error line.
    Entities::ResourceSystem::ResourceMine* GetResource(TypeResource typeResource) const;
    std::vector<Entities::ResourceSystem::ResourceMine*> GetAllResource() const;
};

}  // namespace Core
