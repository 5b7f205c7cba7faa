// The factories standing in the level and their saved records: re-created at start, stocks copied at each
// save.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/SaveData.h"

namespace Entities::Building {
class Factory;
}

namespace Gameplay {

class FactoriesController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override {
        return std::make_unique<FactoriesController>(*this);
    }

    void OnInitialize() override;
    void Save() override;
    void AddFactory(Entities::Building::Factory& factory);

    const std::vector<Engine::Ref<Entities::Building::Factory>>& GetFactories() const { return factories; }

private:
    void CreateSaveFactories();
    SaveSystem::FactoryData* GetFactoryData(int idFactory) const;
    // Each id's first record, by its place in the list: the list grows, so places outlast pointers.
    void IndexRecords();

    std::vector<Engine::Ref<Entities::Building::Factory>> factories;
    SaveSystem::SharedList<SaveSystem::FactoryData> factoriesData;
    std::unordered_map<int, std::size_t> recordOf;
};

}  // namespace Gameplay
