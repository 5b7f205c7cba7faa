// Building areas: shown while free, hidden once used.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace BuildingSystem {

class AreaBuilding final : public Engine::Component {
public:
    int Id = 0;
    // The area is still free.
    bool IsActive = true;

    void AddBuildingOnArea() {
        IsActive = false;
        GetGameObject().SetActive(false);
    }
};

class AreasHolder final : public Engine::Component {
public:
    std::vector<Engine::Ref<AreaBuilding>> areas;

    void Init() {}
    void EnableAreas();
    void DisableAreas();
};

}  // namespace BuildingSystem
