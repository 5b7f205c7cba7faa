#include "game/entities/ResourceMine.h"

#include "game/core/BoxControllers.h"
#include "game/economy/ResourceController.h"

namespace Entities::ResourceSystem {

void ResourceMine::Extract() {
    --count;
    currentPowerMine = maxPowerMine;
    if (auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>()) {
        ledger->AddResource(typeResource, 1);
    }
}

}  // namespace Entities::ResourceSystem
