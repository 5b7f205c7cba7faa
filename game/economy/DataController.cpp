/*
 * Finds prices by a linear search and quests by their index, and returns pointers into its own
 * lists. A price pointer holds only until buildingPrices changes.
 */
#include "game/economy/DataController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Gameplay {

const Data::Convert::BuildingPrice* DataController::GetBuildingPrice(TypeBuilding typeBuilding,
                                                                     int levelBuilding) const {
    for (const Data::Convert::BuildingPrice& price : buildingPrices) {
        if (price.TypeBuilding == typeBuilding && price.LevelBuilding == levelBuilding) {
            return &price;
        }
    }
    Engine::Log::Error(
        Engine::Format("Not have building price {0} level {1}", NameOf(typeBuilding), levelBuilding));
    return nullptr;
}

const QuestSystem::Quest* DataController::GetQuestData(int number) const {
    // With three quests, 0 to 2 give a quest; 3 and -1 give null.
    if (number < 0 || number >= static_cast<int>(quests.size())) {
        return nullptr;
    }
    return quests[static_cast<std::size_t>(number)].get();
}

}  // namespace Gameplay
