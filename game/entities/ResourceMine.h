// A resource deposit: cut with the laser, it yields one unit, with a hit, each time its mining power is used
// up.
#pragma once

#include <algorithm>

#include "game/core/Types.h"
#include "game/entities/SceneObject.h"

namespace Entities::ResourceSystem {

class ResourceMine final : public SceneObject {
public:
    // Set by the level.
    TypeResource typeResource = TypeResource::Iron;
    int count = 0;
    // Seconds of laser time per unit.
    float maxPowerMine = 1.0f;

    void Init() override { currentPowerMine = maxPowerMine; }
    // A factory now stands here; nothing frees the deposit again.
    void StartMine() { isMine = true; }
    void MineResource() { --count; }
    // Yields one unit to the ledger and starts the next unit from full power.
    void Extract();

    TypeResource GetTypeResource() const { return typeResource; }
    int Count() const { return count; }
    float GetMaxPowerMine() const { return maxPowerMine; }
    bool IsMine() const { return isMine; }
    float CurrentPowerMine() const { return currentPowerMine; }
    void SetCurrentPowerMine(float value) { currentPowerMine = value; }
    // How far the unit being cut has come: 0 at full power, 1 with none left.
    float MinedShare() const {
        return maxPowerMine > 0.0f ? std::clamp(1.0f - currentPowerMine / maxPowerMine, 0.0f, 1.0f) : 0.0f;
    }

private:
    float currentPowerMine = 0.0f;
    bool isMine = false;
};

}  // namespace Entities::ResourceSystem
