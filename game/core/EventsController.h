// The event bus: thirteen channels that let the game's parts tell each other what happened.
#pragma once

#include "game/core/Controller.h"
#include "game/core/EventChannel.h"
#include "game/core/Types.h"

namespace Entities {
// Declarations are enough for these types: the bus passes their pointers on and never looks
// inside.
class InteractObject;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}
namespace QuestSystem {
class Quest;
}

namespace Core {

// Each channel is reached through three operations: subscribe, unsubscribe and the one that raises
// it. The raising operations do not look at the pause flag, so events pass even while the
// controllers are paused.
class EventsController final : public Controller {
public:
    using ResourceMine = Entities::ResourceSystem::ResourceMine;
    using InteractObject = Entities::InteractObject;
    using Quest = QuestSystem::Quest;

    // The registry registers this copy, not the configured bus. Parts must get the bus from the
    // registry, or their subscriptions and events would not meet on the same channels.
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<EventsController>(*this); }

    // As on every channel here, a repeated subscription of the same listener is logged as an error
    // and dropped. Two subscriptions therefore count as one, and a single unsubscribe ends it.
    void SubscribeOnChangeLocalization(const Engine::Listener<>& sender) {
        changeLocalization.Subscribe(sender);
    }
    void UnsubscribeOnChangeLocalization(const Engine::Listener<>& sender) {
        changeLocalization.Unsubscribe(sender);
    }
    void ChangeLocalization() { changeLocalization.Raise(); }

    void SubscribeOnChangeResource(const Engine::Listener<TypeResource, int>& sender) {
        changeResourceEvent.Subscribe(sender);
    }
    void UnsubscribeOnChangeResource(const Engine::Listener<TypeResource, int>& sender) {
        changeResourceEvent.Unsubscribe(sender);
    }
    // `count` is the kind's count after the change, not the change itself.
    void ChangeResource(TypeResource typeResource, int count) {
        // If 5 iron become 8, listeners get Iron and 8, not 3; one that needs the difference has
        // to keep the earlier count itself.
        changeResourceEvent.Raise(typeResource, count);
    }

    void SubscribeOnStartMineEvent(const Engine::Listener<ResourceMine*>& sender) {
        startMineEvent.Subscribe(sender);
    }
    void UnsubscribeOnStartMineEvent(const Engine::Listener<ResourceMine*>& sender) {
        startMineEvent.Unsubscribe(sender);
    }
    // The pointer is passed on unchecked and the bus does not own it, so a listener gets exactly
    // what the raiser gave, null included.
    void StartMineEvent(ResourceMine* resourceMine) { startMineEvent.Raise(resourceMine); }

    void SubscribeOnStopMineEvent(const Engine::Listener<ResourceMine*>& sender) {
        stopMineEvent.Subscribe(sender);
    }
    void UnsubscribeOnStopMineEvent(const Engine::Listener<ResourceMine*>& sender) {
        stopMineEvent.Unsubscribe(sender);
    }
    // The bus does not match stops with starts; a stop without a start before it reaches the
    // listeners just the same.
    void StopMineEvent(ResourceMine* resourceMine) { stopMineEvent.Raise(resourceMine); }

    void SubscribeOnCanInteractEvent(const Engine::Listener<InteractObject*>& sender) {
        canInteractEvent.Subscribe(sender);
    }
    void UnsubscribeOnCanInteractEvent(const Engine::Listener<InteractObject*>& sender) {
        canInteractEvent.Unsubscribe(sender);
    }
    // Beginning and end are separate channels, so a listener that follows both has to subscribe to
    // each and leave each.
    void CanInteractEvent(InteractObject* interactObject) { canInteractEvent.Raise(interactObject); }

    void SubscribeOnStopCanInteractEvent(const Engine::Listener<InteractObject*>& sender) {
        stopCanInteractEvent.Subscribe(sender);
    }
    void UnsubscribeOnStopCanInteractEvent(const Engine::Listener<InteractObject*>& sender) {
        stopCanInteractEvent.Unsubscribe(sender);
    }
    void StopCanInteractEvent(InteractObject* interactObject) { stopCanInteractEvent.Raise(interactObject); }

    void SubscribeOnCompleteQuest(const Engine::Listener<Quest*>& sender) {
        completeQuestEvent.Subscribe(sender);
    }
    void UnsubscribeOnCompleteQuest(const Engine::Listener<Quest*>& sender) {
        completeQuestEvent.Unsubscribe(sender);
    }
    // Listeners get the quest itself and can read its state, but should not count on the pointer
    // outliving the quest.
    void CompleteQuest(Quest* quest) { completeQuestEvent.Raise(quest); }

    void SubscribeOnCompleteConvertResource(const Engine::Listener<ResourceMine*>& sender) {
        completeConvertResourceEvent.Subscribe(sender);
    }
    void UnsubscribeOnCompleteConvertResource(const Engine::Listener<ResourceMine*>& sender) {
        completeConvertResourceEvent.Unsubscribe(sender);
    }
    // Carries a mine just as the start and stop of mining do, but on a channel of its own;
    // listeners to those hear nothing of it.
    void CompleteConvertResource(ResourceMine* resourceMine) {
        completeConvertResourceEvent.Raise(resourceMine);
    }

    void SubscribeOnCraftBuildingEvent(const Engine::Listener<TypeBuilding>& sender) {
        craftBuildingEvent.Subscribe(sender);
    }
    void UnsubscribeOnCraftBuildingEvent(const Engine::Listener<TypeBuilding>& sender) {
        craftBuildingEvent.Unsubscribe(sender);
    }
    // Only the kind travels, with no count: crafting two of one kind has to be raised twice to be
    // heard as two.
    void CraftBuildingEvent(TypeBuilding typeBuilding) { craftBuildingEvent.Raise(typeBuilding); }

    void SubscribeOnSelectBuildingForBuildEvent(const Engine::Listener<TypeBuilding>& sender) {
        selectBuildingForBuildEvent.Subscribe(sender);
    }
    void UnsubscribeOnSelectBuildingForBuildEvent(const Engine::Listener<TypeBuilding>& sender) {
        selectBuildingForBuildEvent.Unsubscribe(sender);
    }
    // The bus remembers no selection. A listener that subscribes afterwards is not told the
    // current one, and choosing another kind does not raise the unselect channel by itself.
    void SelectBuildingForBuildEvent(TypeBuilding typeBuilding) {
        selectBuildingForBuildEvent.Raise(typeBuilding);
    }

    void SubscribeOnUnselectBuildingForBuildEvent(const Engine::Listener<TypeBuilding>& sender) {
        unselectBuildingForBuildEvent.Subscribe(sender);
    }
    void UnsubscribeOnUnselectBuildingForBuildEvent(const Engine::Listener<TypeBuilding>& sender) {
        unselectBuildingForBuildEvent.Unsubscribe(sender);
    }
    void UnselectBuildingForBuildEvent(TypeBuilding typeBuilding) {
        unselectBuildingForBuildEvent.Raise(typeBuilding);
    }

    // Crafting, selecting, unselecting and building share one listener type, so the compiler
    // accepts a listener put on the wrong one of them.
    void SubscribeOnBuildBuildingEvent(const Engine::Listener<TypeBuilding>& sender) {
        buildBuildingEvent.Subscribe(sender);
    }
    void UnsubscribeOnBuildBuildingEvent(const Engine::Listener<TypeBuilding>& sender) {
        buildBuildingEvent.Unsubscribe(sender);
    }
    void BuildBuildingEvent(TypeBuilding typeBuilding) { buildBuildingEvent.Raise(typeBuilding); }

    void SubscribeOnGetResourceFromFactoryIron(const Engine::Listener<>& sender) {
        getResourceFromFactoryIronEvent.Subscribe(sender);
    }
    void UnsubscribeOnGetResourceFromFactoryIron(const Engine::Listener<>& sender) {
        getResourceFromFactoryIronEvent.Unsubscribe(sender);
    }
    // Despite its name it returns nothing; it only signals, and a listener that needs an amount
    // has to read it elsewhere.
    void GetResourceFromFactoryIron() { getResourceFromFactoryIronEvent.Raise(); }

private:
    // The argument types of a channel must match its three operations above, so a change to one
    // means changing them all. Repeats are looked for within one channel only: the same listener
    // may sit on both the start and the stop of mining.
    EventChannel<> changeLocalization;
    EventChannel<TypeResource, int> changeResourceEvent;
    EventChannel<ResourceMine*> startMineEvent;
    EventChannel<ResourceMine*> stopMineEvent;
    EventChannel<InteractObject*> canInteractEvent;
    EventChannel<InteractObject*> stopCanInteractEvent;
    EventChannel<Quest*> completeQuestEvent;
    EventChannel<ResourceMine*> completeConvertResourceEvent;
    EventChannel<TypeBuilding> craftBuildingEvent;
    EventChannel<TypeBuilding> selectBuildingForBuildEvent;
    EventChannel<TypeBuilding> unselectBuildingForBuildEvent;
    EventChannel<TypeBuilding> buildBuildingEvent;
    EventChannel<> getResourceFromFactoryIronEvent;
};

}  // namespace Core
