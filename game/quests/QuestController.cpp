/*
 * Keeps one quest in play at a time, as a copy of the record whose number the save holds.
 * StartQuests loads it through NextQuest; the event handlers then compare player actions with it,
 * and a match goes to CompleteQuest, which raises the saved number by one and calls NextQuest
 * again. Each handler casts the current quest to its own kind, so an action that serves another
 * kind of goal changes nothing. When no record answers the number, the chain is over and the
 * end-of-game window is shown.
 */
#include "game/quests/QuestController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/core/Quest.h"
#include "game/economy/DataController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/ResourceMine.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/UIManager.h"

namespace QuestSystem {

// The constructor and destructor are defined here because the header only declares Quest, and
// destroying the unique_ptr to it needs the full type.
QuestController::QuestController() = default;
QuestController::~QuestController() = default;

std::unique_ptr<Core::Controller> QuestController::Clone() const {
    // Builds a new controller instead of copying this one, which the unique_ptr member would not
    // allow.
    return std::make_unique<QuestController>();
}

void QuestController::OnInitialize() {
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    const auto* data = Core::BoxControllers::GetController<Gameplay::DataController>();
    // No record under the saved number means the list was finished in an earlier run, so there is
    // no goal to listen for and nothing is subscribed.
    if (!eventsController || data == nullptr ||
        data->GetQuestData(Core::LoadSaveManager::NumberCurrentQuest()) == nullptr) {
        return;
    }
    eventsController->SubscribeOnChangeResource(Core::Bind(*this, &QuestController::ChangeCountResource));
    eventsController->SubscribeOnCompleteConvertResource(
        Core::Bind(*this, &QuestController::CompleteConvertResource));
    eventsController->SubscribeOnCraftBuildingEvent(Core::Bind(*this, &QuestController::CraftBuilding));
    eventsController->SubscribeOnBuildBuildingEvent(Core::Bind(*this, &QuestController::BuildBuilding));
    eventsController->SubscribeOnGetResourceFromFactoryIron(
        Core::Bind(*this, &QuestController::GetResourceFromFactoryIron));
}

void QuestController::OnStart() {
    // StartQuests should come after this, or the first quest starts with no panel to show it; a
    // missing panel is otherwise tolerated.
    questWindow = UI::UIManager::GetWindow<UI::Windows::QuestWindow>();
}

void QuestController::StartQuests() {
    NextQuest();
}

void QuestController::NextQuest() {
    const auto* data = Core::BoxControllers::GetController<Gameplay::DataController>();
    // Points at the data controller's own record, which stays unchanged; the quest in play is the
    // copy made below.
    const Quest* record =
        data != nullptr ? data->GetQuestData(Core::LoadSaveManager::NumberCurrentQuest()) : nullptr;
    if (record != nullptr) {
        currentQuest = CreateQuest(*record);
        // The mine rule waits for a change of the resource, which may never come while the ledger already
        // holds enough; such a quest completes as it starts, and the next one may do the same.
        const auto* mine = dynamic_cast<const MineQuest*>(currentQuest.get());
        const auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>();
        if (mine != nullptr && ledger != nullptr &&
            ledger->GetCountResource(mine->TypeResource) >= mine->NeedCount) {
            // With a NeedCount of 10 and 12 in the ledger, the quest ends here. CompleteQuest
            // calls NextQuest again, so calls nest one deeper for each quest met this way. The
            // saved number rises each time, so this stops at the first unmet quest or at the end
            // of the list.
            CompleteQuest();
        }
        return;
    }
    Engine::Log::Info("All quests completed");
    if (questWindow) {
        questWindow->HideCompleteQuestInfo();
    }
    if (eventsController) {
        // Binding the same object and method again names the handler joined in OnInitialize, so no
        // handle has to be stored.
        eventsController->UnsubscribeOnChangeResource(
            Core::Bind(*this, &QuestController::ChangeCountResource));
        eventsController->UnsubscribeOnCompleteConvertResource(
            Core::Bind(*this, &QuestController::CompleteConvertResource));
        eventsController->UnsubscribeOnCraftBuildingEvent(Core::Bind(*this, &QuestController::CraftBuilding));
        eventsController->UnsubscribeOnBuildBuildingEvent(Core::Bind(*this, &QuestController::BuildBuilding));
    }
    UI::UIManager::ShowWindow<UI::Windows::EndGameWindow>();
}

// Shows the quest in the panel and returns a copy of its concrete type. The copy is made after the
// cast because copying through the base would lose the fields of the kind, and the handlers' casts
// would then fail.
std::unique_ptr<Quest> QuestController::CreateQuest(const Quest& quest) {
    if (const auto* mine = dynamic_cast<const MineQuest*>(&quest)) {
        if (questWindow) {
            questWindow->ShowInfoMineQuest(*mine);
        }
        return std::make_unique<MineQuest>(*mine);
    }
    if (const auto* craft = dynamic_cast<const CraftQuest*>(&quest)) {
        if (questWindow) {
            questWindow->ShowInfoCraftObject(*craft);
        }
        return std::make_unique<CraftQuest>(*craft);
    }
    if (const auto* build = dynamic_cast<const BuildQuest*>(&quest)) {
        if (questWindow) {
            questWindow->ShowInfoBuildObject(*build);
        }
        return std::make_unique<BuildQuest>(*build);
    }
    if (const auto* factory = dynamic_cast<const GetResourceFromFactoryQuest*>(&quest)) {
        if (questWindow) {
            questWindow->ShowInfoGetResourceFromFactory();
        }
        return std::make_unique<GetResourceFromFactoryQuest>(*factory);
    }
    Engine::Log::Error(Engine::Format("Not have logic create quest {0}", NameOf(quest.TypeQuest)));
    return nullptr;
}

void QuestController::CompleteQuest() {
    if (eventsController) {
        // Raised while currentQuest still holds the finished quest. NextQuest replaces that
        // object, so listeners must not keep the pointer after the event.
        eventsController->CompleteQuest(currentQuest.get());
    }
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(TypeSound::QuestComplete);
    }
    // NextQuest reads the number back from the save, so it has to be raised first: finishing quest
    // 3 stores 4, and record 4 is loaded next. Saving before that call keeps the progress if the
    // game is closed during the new quest.
    Core::LoadSaveManager::SetNumberCurrentQuest(Core::LoadSaveManager::NumberCurrentQuest() + 1);
    Core::LoadSaveManager::Save();
    NextQuest();
}

// The count is compared as a total and isn't added up here. With a NeedCount of 10, a change to 9
// only refreshes the panel, and a change to 10 completes the quest.
void QuestController::ChangeCountResource(TypeResource typeResource, int count) {
    auto* mine = dynamic_cast<MineQuest*>(currentQuest.get());
    if (mine == nullptr || mine->TypeQuest != TypeQuest::MineResource || mine->TypeResource != typeResource) {
        return;
    }
    // The panel is refreshed before the test because CompleteQuest destroys the object mine points
    // at and shows the next quest. Nothing may use mine after that call.
    if (auto* panel = UI::UIManager::GetWindow<UI::Windows::QuestWindow>()) {
        panel->ShowInfoMineQuest(*mine);
    }
    if (count >= mine->NeedCount) {
        CompleteQuest();
    }
}

void QuestController::CraftBuilding(TypeBuilding typeBuilding) {
    const auto* craft = dynamic_cast<const CraftQuest*>(currentQuest.get());
    // Both the class and the type tag must match. One crafted building of the right type is
    // enough, as nothing is counted.
    if (craft != nullptr && craft->TypeQuest == TypeQuest::CraftQuest &&
        craft->TypeBuilding == typeBuilding) {
        CompleteQuest();
    }
}

// Answers the event the player raises after a building is placed, so a preview that is put away
// doesn't count.
void QuestController::BuildBuilding(TypeBuilding typeBuilding) {
    const auto* build = dynamic_cast<const BuildQuest*>(currentQuest.get());
    if (build != nullptr && build->TypeQuest == TypeQuest::BuildQuest &&
        build->TypeBuilding == typeBuilding) {
        CompleteQuest();
    }
}

void QuestController::CompleteConvertResource(Entities::ResourceSystem::ResourceMine* resourceMine) {
    const auto* convert = dynamic_cast<const ConvertQuest*>(currentQuest.get());
    if (convert != nullptr && convert->TypeQuest == TypeQuest::ConvertResource && resourceMine != nullptr &&
        resourceMine->GetTypeResource() == convert->CompleteResource) {
        CompleteQuest();
    }
}

// Works once: it leaves the event when its quest is met, and only OnInitialize joins it. The event
// carries no details, so its arrival during this quest is the whole goal.
void QuestController::GetResourceFromFactoryIron() {
    const auto* factory = dynamic_cast<const GetResourceFromFactoryQuest*>(currentQuest.get());
    if (factory == nullptr || factory->TypeQuest != TypeQuest::GetResourceFromFactoryIron) {
        return;
    }
    if (eventsController) {
        eventsController->UnsubscribeOnGetResourceFromFactoryIron(
            Core::Bind(*this, &QuestController::GetResourceFromFactoryIron));
    }
    CompleteQuest();
}

}  // namespace QuestSystem
