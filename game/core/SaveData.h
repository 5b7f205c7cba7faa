// The save record and its three list records; the field order is the key order of the save file.
#pragma once

#include <memory>
#include <vector>

#include "game/core/MainData.h"
#include "game/core/Types.h"

namespace SaveSystem {

struct ResourceData {
    ResourceData() = default;
    ResourceData(::TypeResource typeResource, int count) : TypeResource(typeResource), Count(count) {}
    ::TypeResource TypeResource = ::TypeResource::Stone;
    int Count = 0;
    bool operator==(const ResourceData&) const = default;
};

struct BuildingData {
    BuildingData() = default;
    BuildingData(::TypeBuilding typeBuilding, int count) : TypeBuilding(typeBuilding), Count(count) {}
    ::TypeBuilding TypeBuilding = ::TypeBuilding::FactoryIron;
    int Count = 0;
    bool operator==(const BuildingData&) const = default;
};

struct FactoryData {
    FactoryData() = default;
    FactoryData(int id, int countResource) : Id(id), CountResource(countResource) {}
    int Id = 0;
    int CountResource = 0;
    bool operator==(const FactoryData&) const = default;
};

// The lists are shared with their owners (ledger, inventory, factories), who change them in place; an empty
// pointer is a list the record does not hold yet.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

// The first record of a list whose field holds the value (lists hold at most one record per key).
template <class T, class Key>
T* FindFirst(const SharedList<T>& list, Key T::*field, Key value) {
    if (!list) {
        return nullptr;
    }
    for (T& record : *list) {
        if (record.*field == value) {
            return &record;
        }
    }
    return nullptr;
}

struct SaveData {
    float MusicVolume = Core::MainData::DEFAULT_MUSIC_VOLUME;
    float SoundsVolume = Core::MainData::DEFAULT_SOUND_VOLUME;
    TypeLanguage Language = TypeLanguage::RU;
    bool TutorialIsComplete = false;
    int NumberCurrentQuest = 0;
    SharedList<ResourceData> Resources;
    SharedList<BuildingData> BuildingsInInventory;
    SharedList<FactoryData> FactoriesData;
};

}  // namespace SaveSystem
