/*
 * Keeps the player's counts as records in a list shared with the save manager, so an edit here is
 * an edit to the save data. OnInitialize adopts the loaded list or hands over a new one. Spending
 * and adding both find the record, clamp the new count and end in Changed, which tells the events
 * controller and then saves.
 */
#include "game/economy/ResourceController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/services/LoadSaveManager.h"

namespace Gameplay {
namespace {

// A count stops at the end of its 32 bits instead of wrapping round to the other end.
int Saturated(TypeResource typeResource, int count, long long change) {
    // Summed in 64 bits, since 2147483647 + 1 does not fit an int. Here it gives 2147483648, which
    // the clamp brings back to 2147483647, and the difference between the two triggers the error
    // line.
    const long long wanted = count + change;
    const long long kept =
        std::clamp<long long>(wanted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (kept != wanted) {
        Engine::Log::Error(Engine::Format("The count of {0} cannot go beyond {1}, so it stays there",
                                          NameOf(typeResource), kept));
    }
    return static_cast<int>(kept);
}

}  // namespace

void ResourceController::OnInitialize() {
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (Core::LoadSaveManager::IsHaveSave()) {
        resources = Core::LoadSaveManager::Resources();
        // A save without the list still needs one to add to; it starts empty.
        if (!resources) {
            resources = std::make_shared<std::vector<SaveSystem::ResourceData>>();
            Core::LoadSaveManager::SetResources(resources);
        }
        return;
    }
    // Without a save the ledger starts with Iron at 0; another kind gets its record the first time
    // it is added.
    resources = std::make_shared<std::vector<SaveSystem::ResourceData>>(
        std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 0}});
    Core::LoadSaveManager::SetResources(resources);
}

const std::vector<SaveSystem::ResourceData>& ResourceController::GetAllResource() const {
    // Static, so the reference handed out while there is no list stays valid after the call.
    static const std::vector<SaveSystem::ResourceData> none;
    return resources ? *resources : none;
}

SaveSystem::ResourceData* ResourceController::GetResourceData(TypeResource typeResource) const {
    return SaveSystem::FindFirst(resources, &SaveSystem::ResourceData::TypeResource, typeResource);
}

int ResourceController::GetCountResource(TypeResource typeResource) const {
    const SaveSystem::ResourceData* record = GetResourceData(typeResource);
    return record != nullptr ? record->Count : 0;
}

bool ResourceController::CanSpendResource(TypeResource typeResource, int count) const {
    const SaveSystem::ResourceData* record = GetResourceData(typeResource);
    return record != nullptr && record->Count >= count;
}

void ResourceController::SpendResource(TypeResource typeResource, int count) {
    SaveSystem::ResourceData* record = GetResourceData(typeResource);
    if (record == nullptr) {
        Engine::Log::Error(Engine::Format("Not have resource {0} for remove", NameOf(typeResource)));
        return;
    }
    // Widened before the minus, because the lowest int has no positive counterpart in 32 bits.
    // Spending 5 from a count of 3 leaves -2: only the int range limits the result.
    record->Count = Saturated(typeResource, record->Count, -static_cast<long long>(count));
    Changed(*record);
}

void ResourceController::AddResource(TypeResource typeResource, int count) {
    if (!resources) {
        resources = std::make_shared<std::vector<SaveSystem::ResourceData>>();
        Core::LoadSaveManager::SetResources(resources);
    }
    SaveSystem::ResourceData* record = GetResourceData(typeResource);
    if (record != nullptr) {
        record->Count = Saturated(typeResource, record->Count, count);
    } else {
        resources->emplace_back(typeResource, count);
        // Taken after the append, which may reallocate the list and leave earlier record pointers
        // dangling.
        record = &resources->back();
    }
    Changed(*record);
}

void ResourceController::Changed(const SaveSystem::ResourceData& record) {
    // Copies: listeners may add records and move the list.
    const TypeResource type = record.TypeResource;
    const int count = record.Count;
    if (eventsController) {
        eventsController->ChangeResource(type, count);
    }
    // Saved after the listeners have run, so the file also holds what they changed in the list.
    Core::LoadSaveManager::Save();
}

}  // namespace Gameplay
