// The resource ledger: the player's counts per kind, kept in the save record's own list.
#pragma once

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/SaveData.h"

namespace Core {
class EventsController;
}

namespace Gameplay {

class ResourceController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<ResourceController>(*this); }

    void OnInitialize() override;

    const std::vector<SaveSystem::ResourceData>& GetAllResource() const;
    // 0 for a kind without a record.
    int GetCountResource(TypeResource typeResource) const;
    // False for a kind without a record, even for an amount of 0.
    bool CanSpendResource(TypeResource typeResource, int count) const;
    // Not guarded against going below 0: callers check first.
    void SpendResource(TypeResource typeResource, int count);
    // A count that would pass the 32-bit range stops at its end, with one error line.
    void AddResource(TypeResource typeResource, int count);

private:
    SaveSystem::ResourceData* GetResourceData(TypeResource typeResource) const;
    void Changed(const SaveSystem::ResourceData& record);

    SaveSystem::SharedList<SaveSystem::ResourceData> resources;
    Engine::Ref<Core::EventsController> eventsController;
};

}  // namespace Gameplay
