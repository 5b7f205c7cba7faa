/*
 * Keeps the player's stock of buildings in a list shared with the save record, so changes made in
 * place reach the save. CraftBuilding looks up the price in DataController, pays through
 * ResourceController and adds one building; BuildBuilding, called by the build event, takes one
 * off. Both save once the stock has changed. OnInitialize must come first, as it makes sure the
 * list exists, and OnStart then fetches the other controllers.
 */
#include "game/economy/BuildController.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/economy/DataController.h"
#include "game/economy/ResourceController.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"

namespace Gameplay {
namespace {}  // namespace

void BuildController::OnInitialize() {
    if (Core::LoadSaveManager::IsHaveSave()) {
        buildingsInInventory = Core::LoadSaveManager::BuildingsInInventory();
    }
    // A new game, or a save without the list, starts with an empty inventory that the record holds.
    if (!buildingsInInventory) {
        buildingsInInventory = std::make_shared<std::vector<SaveSystem::BuildingData>>();
        Core::LoadSaveManager::SetBuildingsInInventory(buildingsInInventory);
    }
}

void BuildController::OnStart() {
    dataController = Core::BoxControllers::GetController<DataController>();
    resourceController = Core::BoxControllers::GetController<ResourceController>();
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (eventsController) {
        eventsController->SubscribeOnBuildBuildingEvent(Core::Bind(*this, &BuildController::BuildBuilding));
    }
}

const std::vector<SaveSystem::BuildingData>& BuildController::GetBuildingsInInventory() const {
    // Static, so the returned reference stays valid after the call when there is no list yet.
    static const std::vector<SaveSystem::BuildingData> none;
    return buildingsInInventory ? *buildingsInInventory : none;
}

SaveSystem::BuildingData* BuildController::GetBuildingData(TypeBuilding typeBuilding) const {
    // The result points into the vector, so adding or erasing a record can invalidate it.
    return SaveSystem::FindFirst(buildingsInInventory, &SaveSystem::BuildingData::TypeBuilding, typeBuilding);
}

int BuildController::GetCountBuilding(TypeBuilding typeBuilding) const {
    const SaveSystem::BuildingData* record = GetBuildingData(typeBuilding);
    return record != nullptr ? record->Count : 0;
}

bool BuildController::CheckCanCraft(TypeBuilding typeBuilding) const {
    const Data::Convert::BuildingPrice* price =
        dataController ? dataController->GetBuildingPrice(typeBuilding, Data::Convert::craftedLevel)
                       : nullptr;
    // A missing price or ledger counts as "cannot pay". Having exactly the price is enough: 10
    // held against a price of 10 passes, 9 does not.
    if (price == nullptr || !resourceController) {
        return false;
    }
    return resourceController->GetCountResource(price->TypeNeedResource) >= price->CountNeedResource;
}

void BuildController::CraftBuilding(TypeBuilding typeBuilding) {
    const Data::Convert::BuildingPrice* price =
        dataController ? dataController->GetBuildingPrice(typeBuilding, Data::Convert::craftedLevel)
                       : nullptr;
    if (price == nullptr) {
        return;
    }
    // A building the player cannot pay for is never given.
    if (!CheckCanCraft(typeBuilding)) {
        Engine::Log::Error(Engine::Format("Not enough resources to craft {0}", NameOf(typeBuilding)));
        return;
    }
    // The count stops at the end of its 32 bits instead of wrapping round, and a building that cannot be
    // counted is not paid for.
    constexpr int largest = std::numeric_limits<int>::max();
    // Checked before the payment, so a refusal here costs nothing.
    if (GetCountBuilding(typeBuilding) == largest) {
        Engine::Log::Error(Engine::Format("The count of {0} cannot go beyond {1}, so it stays there",
                                          NameOf(typeBuilding), largest));
        return;
    }
    if (resourceController) {
        resourceController->SpendResource(price->TypeNeedResource, price->CountNeedResource);
    }
    // The first building of a kind adds a record with a count of 1; later ones raise that count,
    // which keeps one record per kind.
    if (SaveSystem::BuildingData* record = GetBuildingData(typeBuilding)) {
        ++record->Count;
    } else {
        buildingsInInventory->emplace_back(typeBuilding, 1);
    }
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(TypeSound::Craft);
    }
    // Raised after the stock has changed, so a listener that asks for the count gets the new one.
    if (eventsController) {
        eventsController->CraftBuildingEvent(typeBuilding);
    }
    Core::LoadSaveManager::Save();
}

void BuildController::SelectBuildingForBuild(TypeBuilding typeBuilding) {
    // A second selection is ignored until the first is unselected or a building is placed.
    if (isSelectedBuilding) {
        return;
    }
    // Set before the event, so a listener already sees the selection.
    isSelectedBuilding = true;
    if (eventsController) {
        eventsController->SelectBuildingForBuildEvent(typeBuilding);
    }
}

// The kind is not compared with the selected one; it is only passed on to the listeners.
void BuildController::UnselectBuildingForBuild(TypeBuilding typeBuilding) {
    if (!isSelectedBuilding) {
        return;
    }
    isSelectedBuilding = false;
    if (eventsController) {
        eventsController->UnselectBuildingForBuildEvent(typeBuilding);
    }
}

void BuildController::BuildBuilding(TypeBuilding typeBuilding) {
    // Placing ends the selection even when no record is found below.
    isSelectedBuilding = false;
    SaveSystem::BuildingData* record = GetBuildingData(typeBuilding);
    if (record == nullptr) {
        Engine::Log::Error(Engine::Format("Not have building {0} for remove", NameOf(typeBuilding)));
        return;
    }
    // A count of 3 becomes 2, while a count of 1 removes the whole record instead of leaving a
    // zero.
    if (record->Count > 1) {
        --record->Count;
    } else {
        // Subtracting data() turns the record's address into its index, which gives erase the
        // iterator it needs.
        buildingsInInventory->erase(buildingsInInventory->begin() + (record - buildingsInInventory->data()));
    }
    Core::LoadSaveManager::Save();
}

}  // namespace Gameplay
