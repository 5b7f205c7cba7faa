/*
 * Keeps two lists in step: the live factories and their saved records, matched by id through an
 * index of positions. Initialisation takes the saved list, or registers a new empty one, then
 * indexes it and rebuilds factories from the records. Afterwards AddFactory extends both lists,
 * and Save copies each live factory's stock into its record. Initialisation has to come first,
 * since AddFactory appends to the record list without testing that it exists.
 */
#include "game/player/FactoriesController.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/BoxControllers.h"
#include "game/entities/Factory.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/player/CreatorController.h"
#include "game/services/LoadSaveManager.h"

namespace Gameplay {

void FactoriesController::OnInitialize() {
    if (Core::LoadSaveManager::IsHaveSave()) {
        factoriesData = Core::LoadSaveManager::FactoriesData();
    }
    // Reached without a save, and also when the save gave no list. The manager is handed the same
    // shared list that AddFactory later appends to.
    if (!factoriesData) {
        factoriesData = std::make_shared<std::vector<SaveSystem::FactoryData>>();
        Core::LoadSaveManager::SetFactoriesData(factoriesData);
        recordOf.clear();
        return;
    }
    IndexRecords();
    CreateSaveFactories();
}

void FactoriesController::IndexRecords() {
    recordOf.clear();
    for (std::size_t index = 0; index < factoriesData->size(); ++index) {
        // try_emplace leaves an existing entry alone, so ids 7, 9, 7 give 7 -> 0 and 9 -> 1. Save
        // then writes to the same first record that the factory was created from.
        recordOf.try_emplace((*factoriesData)[index].Id, index);
    }
}

void FactoriesController::CreateSaveFactories() {
    auto* level = Core::BoxControllers::GetController<InitSceneObjectsController>();
    auto* creator = Core::BoxControllers::GetController<CreatorController>();
    // Copies: each record is read, never changed here, and the list must not move under the loop.
    const std::vector<SaveSystem::FactoryData> records = *factoriesData;
    // A deposit holds one factory: further records of its id are the player's data and stay in the save,
    // but make none (each would stand in the same place and write over the first one's stock).
    std::map<int, int> repeated;
    std::unordered_set<int> used;
    std::vector<int> unknown;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const SaveSystem::FactoryData& record = records[index];
        // Runs before the deposit lookup, so an id is looked up once however often it occurs: 4,
        // 4, 4 tries one factory and leaves repeated[4] at 2.
        if (!used.insert(record.Id).second) {
            ++repeated[record.Id];
            continue;
        }
        Entities::ResourceSystem::ResourceMine* mine =
            level != nullptr ? level->GetResourceById(record.Id) : nullptr;
        if (mine == nullptr) {
            unknown.push_back(record.Id);
            continue;
        }
        Entities::Building::Factory* factory =
            creator != nullptr ? creator->CreateBuilding(TypeBuilding::FactoryIron) : nullptr;
        if (factory == nullptr) {
            continue;
        }
        int stock = record.CountResource;
        // Only the new factory gets the lowered stock. With a maximum of 50 and a record of 80 it
        // starts at 50, and the record keeps 80 until Save overwrites it.
        if (stock > factory->GetMaxResourceCount()) {
            Engine::Log::Error(Engine::Format(
                "Save value out of range: FactoriesData[{0}].CountResource = {1}", index, stock));
            stock = factory->GetMaxResourceCount();
        }
        // Added directly, because AddFactory is for a factory that has no record yet.
        factories.emplace_back(factory);
        factory->StartMine(*mine, stock);
        if (Engine::GameObject* spot = mine->GetPositionForFactoty()) {
            factory->GetTransform().SetPosition(spot->GetTransform().GetPosition());
        }
    }
    // A save made for other content can name thousands of deposits this level lacks: one line for them all.
    if (!unknown.empty()) {
        constexpr std::size_t shown = 5;
        std::string ids;
        for (std::size_t i = 0; i < std::min(shown, unknown.size()); ++i) {
            ids += (i == 0 ? "" : ", ") + std::to_string(unknown[i]);
        }
        // Seven unknown ids print as five and an ellipsis, while the message still counts seven.
        if (unknown.size() > shown) {
            ids += ", ...";
        }
        Engine::Log::Error(Engine::Format("{0} factory records name no deposit: {1}", unknown.size(), ids));
    }
    for (const auto& [id, more] : repeated) {
        Engine::Log::Error(
            Engine::Format("More than one factory record for deposit {0}: the first is used, the other {1} "
                           "stay in the save and "
                           "make no factory",
                           id, more));
    }
}

SaveSystem::FactoryData* FactoriesController::GetFactoryData(int idFactory) const {
    const auto found = recordOf.find(idFactory);
    // The order matters: the position is checked against the size before the element is read. The
    // returned pointer leads into the vector, so use it before anything is appended.
    if (!factoriesData || found == recordOf.end() || found->second >= factoriesData->size() ||
        (*factoriesData)[found->second].Id != idFactory) {
        return nullptr;
    }
    return &(*factoriesData)[found->second];
}

void FactoriesController::AddFactory(Entities::Building::Factory& factory) {
    factories.emplace_back(factory);
    if (GetFactoryData(factory.GetId()) != nullptr) {
        Engine::Log::Error(Engine::Format("Some factories with id {0}", factory.GetId()));
        return;
    }
    // The size before the append is the new record's position: with three records it is 3.
    // Appending first would index one place too far.
    recordOf.emplace(factory.GetId(), factoriesData->size());
    factoriesData->emplace_back(factory.GetId(), factory.GetCountResourceMine());
}

void FactoriesController::Save() {
    for (const auto& factory : factories) {
        // An emptied reference is passed over, and its record keeps the last stock written.
        if (!factory) {
            continue;
        }
        SaveSystem::FactoryData* record = GetFactoryData(factory->GetId());
        if (record == nullptr) {
            Engine::Log::Error(
                Engine::Format("Not have factories data with id {0}! But have factory!", factory->GetId()));
            continue;
        }
        record->CountResource = factory->GetCountResourceMine();
    }
}

}  // namespace Gameplay
