#include "game/entities/ResourceMine.h"

#include "game/core/BoxControllers.h"
#include "game/economy/ResourceController.h"
#include "game/services/AudioManager.h"

namespace Entities::ResourceSystem {

void ResourceMine::Extract() {
    --count;
    currentPowerMine = maxPowerMine;
    if (auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>()) {
        ledger->AddResource(typeResource, 1);
    }
    // Silent without the audio service, as in a scene built for a test.
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(TypeSound::HitPick);
    }
}

}  // namespace Entities::ResourceSystem
