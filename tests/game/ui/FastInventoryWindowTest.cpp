// The quick bar in the shipped scene: buildings held, then resources; slots chosen by tap and by number, one
// frame at a time, the cancel button, the highlight, and an open window in front of it taking the taps.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventsController.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using testing::ElementsAre;
using UI::UIManager;
using UI::Building::InventoryButton;
using UI::Inventory::FastInventoryWindow;
using UI::Windows::InventoryWindow;

// The tests fill the ledger, choose slots and read the outcome from the slots' contents, their
// frames and the build controller's selection. A choice is made either with Tap, which sends a
// real pointer click that something lying in front can take, or with ChooseBuilding, which calls
// the bar directly. Changes of the ledger refresh the bar, so slot contents can be read right
// after Give without stepping a frame. Slots are numbered from 1 throughout.
class FastInventoryWindowTest : public Testing::GameUiScene {
protected:
    static FastInventoryWindow& Bar() { return Window<FastInventoryWindow>(); }
    // Slot 1 is index 0. A number outside the bar makes at() throw, 0 included, so a wrong slot
    // fails the test instead of reading beyond the list.
    static InventoryButton& Slot(int number) { return *Bar().inventoryButtons.at(number - 1); }
    void Tap(int number) { Click(*Slot(number).GetButton()); }

    static std::string Shows(int number) { return GameUiScene::Shows(Slot(number)); }
    // The numbers of the slots whose frame is shown.
    static std::vector<int> Frames() {
        std::vector<int> shown;
        for (int number = 1; number <= static_cast<int>(Bar().inventoryButtons.size()); ++number) {
            // ActiveSelf reads the frame's own switch, whatever the state of the objects above it.
            if (Slot(number).frameImage->ActiveSelf()) {
                shown.push_back(number);
            }
        }
        return shown;
    }
    static bool Selected() { return Controller<Gameplay::BuildController>().IsSelectedBuilding(); }

    // An iron factory crafted as the inventory window crafts it; the price is 5 iron.
    static void CraftFactory() {
        // Exactly the price is given, so the craft leaves the iron count as it was before the
        // call.
        Give(TypeResource::Iron, 5);
        Controller<Gameplay::BuildController>().CraftBuilding(TypeBuilding::FactoryIron);
    }
};

TEST_F(FastInventoryWindowTest, HeldBuildingsComeFirstAndTheHeldResourcesFollowInLedgerOrder) {
    ASSERT_TRUE(Started());
    ASSERT_GE(Bar().inventoryButtons.size(), 6u) << "the number keys reach six slots";
    EXPECT_TRUE(Shown(*Bar().GetBackground())) << "the bar is up from the start of play";
    CraftFactory();
    Give(TypeResource::Gears, 1);
    Give(TypeResource::Stone, 3);
    // Iron is given last here yet shows in slot 2, because the 5 iron in CraftFactory entered the
    // ledger first and the entry kept its place when the craft spent it down to 0.
    Give(TypeResource::Iron, 2);
    EXPECT_EQ(Shows(1), "icon_factory_iron 1");
    EXPECT_EQ(Shows(2), "icon_iron 2") << "the ledger began with iron";
    EXPECT_EQ(Shows(3), "icon_gears 1");
    EXPECT_EQ(Shows(4), "icon_stone 3");
    EXPECT_EQ(Shows(5), "empty");
    EXPECT_EQ(Shows(6), "empty");
}

TEST_F(FastInventoryWindowTest, TooFewSlotsAreReportedAndTheBarShowsWhatFits) {
    ASSERT_TRUE(Started());
    CraftFactory();
    Give(TypeResource::Stone, 3);
    Give(TypeResource::Gears, 1);
    struct Case {
        std::size_t slots;
        std::vector<std::string> shows;
        std::string fault;  // empty when nothing is reported
    };
    // One factory, 3 stone and 1 gear are held; the iron, spent to 0, takes no slot. Three slots
    // fit them all, two leave out the gears, and with none even the building has no place, which
    // is reported with a different message.
    const Case cases[] = {
        {3, {"icon_factory_iron 1", "icon_stone 3", "icon_gears 1"}, ""},
        {2, {"icon_factory_iron 1", "icon_stone 3"}, "Inventory buttons < resources"},
        {0, {}, "Inventory buttons < buildings"},
    };
    // This copy keeps the full list, since the loop overwrites the bar's own list and every case
    // takes its slots from the front of this one.
    const std::vector<Engine::Ref<InventoryButton>> all = Bar().inventoryButtons;
    for (const Case& c : cases) {
        Bar().inventoryButtons.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.slots));
        // Drops the errors of earlier cases, so the counts below belong to this case's refresh
        // alone.
        log.Clear();
        // Any change of the ledger refreshes the bar.
        Give(TypeResource::Stone, 0);
        std::vector<std::string> shows;
        for (int number = 1; number <= static_cast<int>(c.slots); ++number) {
            shows.push_back(Shows(number));
        }
        EXPECT_EQ(shows, c.shows) << c.slots << " slots";
        // Counting all errors as well as the expected text shows that a shortage gives one message
        // and nothing beside it.
        EXPECT_EQ(log.CountErrors(), c.fault.empty() ? 0 : 1) << c.slots << " slots";
        if (!c.fault.empty()) {
            EXPECT_EQ(log.Count(c.fault), 1) << c.slots << " slots";
        }
    }
}

TEST_F(FastInventoryWindowTest, TappingTheBuildingSlotSelectsItAndAnnouncesNoWindowOpen) {
    ASSERT_TRUE(Started());
    CraftFactory();
    // The panel is hidden first, so that finding it shown at the end proves the tap brought it
    // back.
    Window<UI::InputWindow>().HideUi();

    Tap(1);
    EXPECT_TRUE(Selected());
    EXPECT_THAT(Frames(), ElementsAre(1));
    EXPECT_THAT(announced, ElementsAre(false)) << "though the inventory window was not open";
    EXPECT_TRUE(Shown(Part(Window<UI::InputWindow>(), "Background/Substrate")));
}

TEST_F(FastInventoryWindowTest, TappingAResourceSlotShowsItsFrameAndSelectsNothing) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 2);
    // With no building crafted, the first resource moves up into slot 1, which the tap below
    // relies on.
    ASSERT_EQ(Shows(1), "icon_iron 2");

    Tap(1);
    EXPECT_THAT(Frames(), ElementsAre(1));
    EXPECT_FALSE(Selected());
    EXPECT_TRUE(announced.empty());
}

TEST_F(FastInventoryWindowTest, ANumberChoosesItsSlotAndClosesTheInventoryWindow) {
    ASSERT_TRUE(Started());
    CraftFactory();
    Give(TypeResource::Stone, 3);
    UIManager::ShowWindow<InventoryWindow>();

    // The factory and the stone fill slots 1 and 2, so 6 is empty. The direct call reaches the bar
    // even though the inventory window is open, where a tap would not.
    Bar().ChooseBuilding(6);
    EXPECT_TRUE(Frames().empty()) << "an empty slot";
    Bar().ChooseBuilding(2);
    EXPECT_THAT(Frames(), ElementsAre(2));
    EXPECT_FALSE(Selected()) << "a resource slot";
    EXPECT_TRUE(Shown(*Window<InventoryWindow>().GetBackground()));

    // Of the three choices only this one selects a building, and only it closes the inventory
    // window, which adds the false after the true from opening it.
    Bar().ChooseBuilding(1);
    EXPECT_TRUE(Selected());
    EXPECT_THAT(Frames(), ElementsAre(1)) << "a later choice hides the earlier frame";
    EXPECT_FALSE(Shown(*Window<InventoryWindow>().GetBackground()));
    EXPECT_THAT(announced, ElementsAre(true, false));
}

TEST_F(FastInventoryWindowTest, OnlyTheSlotChosenLastShowsItsFrame) {
    ASSERT_TRUE(Started());
    CraftFactory();
    Give(TypeResource::Stone, 3);
    Give(TypeResource::Gears, 1);
    ASSERT_EQ(Shows(3), "icon_gears 1");
    struct Choice {
        bool byTap;  // else by its number
        int slot;
    };
    struct Case {
        const char* name;
        std::vector<Choice> choices;
        int framed;
    };
    // Slot 1 holds the factory, 2 the stone and 3 the gears, while 5 is empty. The last case
    // expects 2 because choosing an empty slot leaves the earlier frame where it was.
    const Case cases[] = {
        {"a building after a resource", {{true, 2}, {true, 1}}, 1},
        {"a resource after a building", {{true, 1}, {true, 2}}, 2},
        {"a resource after a resource", {{false, 2}, {false, 3}}, 3},
        {"a building by number after a resource tap", {{true, 3}, {false, 1}}, 1},
        {"an empty slot after a resource", {{true, 2}, {false, 5}}, 2},
    };
    for (const Case& c : cases) {
        // Each case must start with nothing selected and no frame shown; the cancel sees to the
        // selection and the refresh below to the frames.
        Bar().CancelSelect();
        // Any change of the ledger refreshes the bar, which clears every frame.
        Give(TypeResource::Stone, 0);
        ASSERT_TRUE(Frames().empty()) << c.name;
        for (const Choice& choice : c.choices) {
            if (choice.byTap) {
                Tap(choice.slot);
            } else {
                Bar().ChooseBuilding(choice.slot);
            }
        }
        EXPECT_THAT(Frames(), ElementsAre(c.framed)) << c.name;
    }
}

TEST_F(FastInventoryWindowTest, ANumberThatNamesNoSlotDoesNothing) {
    ASSERT_TRUE(Started());
    CraftFactory();
    Give(TypeResource::Stone, 3);
    // 0 and -1 lie below the first slot, and 7 lies just past the six that the number keys reach.
    for (int number : {0, 7, -1}) {
        Bar().ChooseBuilding(number);
        EXPECT_TRUE(Frames().empty()) << number;
        EXPECT_FALSE(Selected()) << number;
    }
    EXPECT_TRUE(announced.empty());
    // Errors with this one text may occur any number of times; the two counts differ as soon as
    // any other error is logged.
    EXPECT_EQ(log.CountErrors(), log.Count("Not have save!"));
}

TEST_F(FastInventoryWindowTest, CancelDoesNothingBeforeAChoiceAndUnselectsAfterOne) {
    ASSERT_TRUE(Started());
    CraftFactory();
    int unselects = 0;
    // The events are counted because the selection state alone could not tell a cancel that does
    // nothing from one that announces an unselect again.
    Controller<Core::EventsController>().SubscribeOnUnselectBuildingForBuildEvent(
        Engine::Listener<TypeBuilding>::Function([&](TypeBuilding) { ++unselects; }));
    FastInventoryWindow& bar = Bar();

    Click(*bar.cancelButton);
    EXPECT_FALSE(Selected());
    EXPECT_EQ(unselects, 0) << "nothing was chosen";

    Tap(1);
    ASSERT_TRUE(Selected());
    Click(*bar.cancelButton);
    EXPECT_FALSE(Selected());
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(unselects, 1);

    Click(*bar.cancelButton);
    EXPECT_EQ(unselects, 1) << "a second cancel finds nothing selected";
}

TEST_F(FastInventoryWindowTest, HighlightingABuildingPulsesItsSlotUntilItIsChosen) {
    ASSERT_TRUE(Started());
    CraftFactory();
    Bar().HighlightButton(TypeBuilding::FactoryIron);
    EXPECT_TRUE(Slot(1).highlight->IsHighlighted());
    // The lookup by building type must give the very button of slot 1, where the only held
    // building stands.
    EXPECT_EQ(Bar().GetInventoryButton(TypeBuilding::FactoryIron), Slot(1).GetButton());

    Tap(1);
    EXPECT_FALSE(Slot(1).highlight->IsHighlighted());
    // The image is checked besides the state, since a stopped pulse could still leave its glow
    // drawn.
    EXPECT_FALSE(Slot(1).highlightImage->ActiveSelf());
}

TEST_F(FastInventoryWindowTest, AnOpenWindowTakesTheTapsMeantForTheBarBehindIt) {
    ASSERT_TRUE(Started());
    CraftFactory();
    UIManager::ShowWindow<InventoryWindow>();
    Step();

    // The click lands at the slot's centre, where the open window is in front and takes it.
    Tap(1);
    EXPECT_FALSE(Selected()) << "the dimmed background lies over the bar";
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(Shown(*Window<InventoryWindow>().GetBackground()));

    UIManager::HideWindow<InventoryWindow>();
    Step();
    // The same tap selects once the window is hidden, so the window was what had held it back.
    Tap(1);
    EXPECT_TRUE(Selected());
}

}  // namespace
