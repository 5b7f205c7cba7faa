// The catalogue of building prices and quests.
#pragma once

#include <memory>
#include <vector>

#include "game/core/BuildingPrice.h"
#include "game/core/Controller.h"
#include "game/core/Quest.h"

namespace Gameplay {

class DataController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<DataController>(*this); }

    // Designer data: one level-1 price per building kind, and the quests in the order they are played.
    std::vector<Data::Convert::BuildingPrice> buildingPrices;
    std::vector<std::shared_ptr<const QuestSystem::Quest>> quests;

    const std::vector<Data::Convert::BuildingPrice>& GetAllBuildingPrices() const { return buildingPrices; }
    // The first entry of the kind and level, or none after an error line.
    const Data::Convert::BuildingPrice* GetBuildingPrice(TypeBuilding typeBuilding, int levelBuilding) const;
    // None, silently, past the end of the list.
    const QuestSystem::Quest* GetQuestData(int number) const;
};

}  // namespace Gameplay
