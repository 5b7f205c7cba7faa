// The event bus: subscription identity, the repeated-subscription rule, and raises with a frozen listener
// set.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/EventsController.h"

namespace {

// Drives the event bus directly, without a runtime or frames: a raise calls its listeners before
// it returns. Listeners subscribe through bound member functions and write a line for each call
// into a shared list, which the tests compare. A subscription is identified by object and
// operation together, and each event has its own set of listeners.
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnResource(TypeResource type, int count) {
        calls->push_back(name + " " + NameOf(type) + " " + std::to_string(count));
    }
    void OnLanguage() { calls->push_back(name); }
};

class EventsControllerTest : public testing::Test {
protected:
    Engine::LogCapture log;
    Core::EventsController events;
    std::vector<std::string> calls;
    // Both listeners write to the same list, so a test sees the order between them as well as the
    // calls.
    Listener a{"a", &calls};
    Listener b{"b", &calls};
};

TEST_F(EventsControllerTest, SecondSubscriptionIsRefusedWithTheFixedLine) {
    events.SubscribeOnChangeResource(Core::Bind(a, &Listener::OnResource));
    // This Bind makes a new value, so the bus can spot the repeat only by comparing the object and
    // operation inside it.
    events.SubscribeOnChangeResource(Core::Bind(a, &Listener::OnResource));
    events.ChangeResource(TypeResource::Iron, 5);
    EXPECT_EQ(log.Count("Try 2 subscribes on ChangeGoldEvent"), 1);
    // One line shows that the first subscription stays in force and the second adds no extra call.
    EXPECT_THAT(calls, testing::ElementsAre("a Iron 5"));
}

TEST_F(EventsControllerTest, SameOperationOnTwoObjectsIsTwoListeners) {
    events.SubscribeOnChangeResource(Core::Bind(a, &Listener::OnResource));
    events.SubscribeOnChangeResource(Core::Bind(b, &Listener::OnResource));
    // A count of zero is delivered like any other; the bus does not filter it out.
    events.ChangeResource(TypeResource::Stone, 0);
    EXPECT_THAT(calls, testing::ElementsAre("a Stone 0", "b Stone 0"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(EventsControllerTest, ChangesDuringARaiseCountFromTheNextRaise) {
    // Changes the listener set from inside a raise, taking itself out and putting another listener
    // in.
    struct Leaver {
        Core::EventsController* events;
        Listener* joiner;
        std::vector<std::string>* calls;
        void OnLanguage() {
            calls->push_back("leaver");
            events->UnsubscribeOnChangeLocalization(Core::Bind(*this, &Leaver::OnLanguage));
            events->SubscribeOnChangeLocalization(Core::Bind(*joiner, &Listener::OnLanguage));
        }
    } leaver{&events, &b, &calls};
    events.SubscribeOnChangeLocalization(Core::Bind(leaver, &Leaver::OnLanguage));
    events.SubscribeOnChangeLocalization(Core::Bind(a, &Listener::OnLanguage));

    events.ChangeLocalization();
    // The raise works on the set it began with: b has just joined but is not called, and a still
    // gets its turn although the listener before it has left.
    EXPECT_THAT(calls, testing::ElementsAre("leaver", "a"));
    calls.clear();
    events.ChangeLocalization();
    // The next raise sees both changes. The leaver is gone, and b comes after a because it joined
    // later.
    EXPECT_THAT(calls, testing::ElementsAre("a", "b"));
}

TEST_F(EventsControllerTest, UnknownUnsubscribeAndEmptyRaisesAreSilent) {
    events.UnsubscribeOnChangeResource(Core::Bind(a, &Listener::OnResource));
    events.ChangeResource(TypeResource::Gears, 1);
    // With no listeners there is nobody to receive the null, so the raise simply returns.
    events.CanInteractEvent(nullptr);
    events.StopCanInteractEvent(nullptr);
    events.GetResourceFromFactoryIron();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(EventsControllerTest, ChannelsAreIndependent) {
    std::vector<std::string> seen;
    // Two operations with the same signature on one object, so a mix-up between the channels would
    // show as the wrong word.
    struct Building {
        std::vector<std::string>* seen;
        void Craft(TypeBuilding type) { seen->push_back("craft " + NameOf(type)); }
        void Build(TypeBuilding type) { seen->push_back("build " + NameOf(type)); }
    } building{&seen};
    events.SubscribeOnCraftBuildingEvent(Core::Bind(building, &Building::Craft));
    events.SubscribeOnBuildBuildingEvent(Core::Bind(building, &Building::Build));
    events.BuildBuildingEvent(TypeBuilding::FactoryIron);
    events.SelectBuildingForBuildEvent(TypeBuilding::FactoryIron);
    events.CraftBuildingEvent(TypeBuilding::FactoryIron);
    // The lines follow the order of the raises, not of the subscriptions. Selecting a building has
    // no listener here and adds nothing.
    EXPECT_THAT(seen, testing::ElementsAre("build FactoryIron", "craft FactoryIron"));
}

}  // namespace
