// The quest chain: one goal at a time from the designer's list, shown in the quest panel, completed by
// the player's actions on the bus, advanced and saved; the end-of-game window at the end of the list.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/Types.h"

namespace Core {
class EventsController;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}
namespace UI::Windows {
class QuestWindow;
}

namespace QuestSystem {

class Quest;

class QuestController final : public Core::Controller {
public:
    QuestController();
    ~QuestController() override;
    // The configured controller holds no quest, so the copy starts as it does.
    std::unique_ptr<Controller> Clone() const override;

    void OnInitialize() override;
    void OnStart() override;
    void StartQuests();

    // The copy of the quest in progress, or null.
    const Quest* GetCurrentQuest() const { return currentQuest.get(); }

private:
    void NextQuest();
    std::unique_ptr<Quest> CreateQuest(const Quest& quest);
    void CompleteQuest();

    void ChangeCountResource(TypeResource typeResource, int count);
    void CraftBuilding(TypeBuilding typeBuilding);
    void BuildBuilding(TypeBuilding typeBuilding);
    void CompleteConvertResource(Entities::ResourceSystem::ResourceMine* resourceMine);
    void GetResourceFromFactoryIron();

    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<UI::Windows::QuestWindow> questWindow;
    std::unique_ptr<Quest> currentQuest;
};

}  // namespace QuestSystem
