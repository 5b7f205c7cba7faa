// The building inventory: crafting from the ledger, selecting a building to place, and taking placed ones
// off.
#pragma once

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/SaveData.h"

namespace Core {
class EventsController;
}

namespace Gameplay {

class DataController;
class ResourceController;

class BuildController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<BuildController>(*this); }

    void OnInitialize() override;
    void OnStart() override;

    const std::vector<SaveSystem::BuildingData>& GetBuildingsInInventory() const;
    // Whether the player can pay the level-1 price now.
    bool CheckCanCraft(TypeBuilding typeBuilding) const;
    // Pays the level-1 price and adds one building; when the player cannot pay, one line and no change.
    void CraftBuilding(TypeBuilding typeBuilding);
    void SelectBuildingForBuild(TypeBuilding typeBuilding);
    void UnselectBuildingForBuild(TypeBuilding typeBuilding);
    int GetCountBuilding(TypeBuilding typeBuilding) const;
    bool IsSelectedBuilding() const { return isSelectedBuilding; }

private:
    SaveSystem::BuildingData* GetBuildingData(TypeBuilding typeBuilding) const;
    // A building of the kind has been placed.
    void BuildBuilding(TypeBuilding typeBuilding);

    SaveSystem::SharedList<SaveSystem::BuildingData> buildingsInInventory;
    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<DataController> dataController;
    Engine::Ref<ResourceController> resourceController;
    bool isSelectedBuilding = false;
};

}  // namespace Gameplay
