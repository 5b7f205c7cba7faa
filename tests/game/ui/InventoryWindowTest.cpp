// The inventory window in the shipped scene, pressed through the pointer: its slots and frames, the details
// of a building and of a resource, the price held against its cost with its mark, the craft button, the
// refresh after crafting, and the tooltip of the slot under the mouse or the gamepad's focus.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/PriceMark.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::UIManager;
using UI::Building::InventoryButton;
using UI::Windows::InventoryWindow;

// Fixture that drives the window as a player does, by pointer, mouse and gamepad, and reads the
// result from what the slots and texts show.
class InventoryWindowTest : public Testing::GameUiScene {
protected:
    InventoryWindow& Open() {
        UIManager::ShowWindow<InventoryWindow>();
        // The slots' grid, hidden until now, places them in the next frame.
        Step();
        return Window<InventoryWindow>();
    }

    // Slots are numbered from 1, as a player counts them, so slot 1 is index 0. A number outside
    // the list makes at() throw and the test fail, instead of reading past the end.
    static InventoryButton& Slot(int number) {
        return *Window<InventoryWindow>().inventoryButtons.at(number - 1);
    }
    void ClickSlot(int number) { Click(*Slot(number).GetButton()); }

    // This name hides the base's Shows, so the base's is called by its full name. It gives the
    // icon alone, the icon with a count, such as "icon_iron 3", or "empty".
    static std::string Shows(int number) { return GameUiScene::Shows(Slot(number)); }
    static bool FrameShown(int number) { return Slot(number).frameImage->ActiveSelf(); }

    // The mouse moved over a canvas point, as the front end reports it, and a frame for the window to see it.
    void MouseTo(glm::vec2 canvasPoint) {
        // The tests reckon in canvas units while input arrives in window coordinates, so the point
        // is converted first. Without this the mouse would miss its slot wherever the canvas is
        // scaled.
        Engine::Input::Of(runtime).Push(Engine::InputEvent::MouseMotion(
            Engine::UI::CanvasScaler::Of(runtime).ToWindow(canvasPoint), glm::vec2(0.0f)));
        Step();
    }
    void Pad(Engine::GamepadButton button) {
        // Down and up are pushed before a frame runs, so the window sees one short press and not a
        // held button.
        Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadDown(button));
        Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadUp(button));
        // The focus moves in the player's frame, after the window's, which sees it in the next.
        Step(2);
    }
    // The tooltip's name and description, or "none" while it is hidden.
    static std::string Tooltip() {
        const InventoryWindow& window = Window<InventoryWindow>();
        // Checked first, because a hidden tooltip's texts may still hold the last slot's words.
        if (!Shown(window.tooltip)) {
            return "none";
        }
        return window.tooltipNameText->GetText() + ": " + window.tooltipDescriptionText->GetText();
    }
};

TEST_F(InventoryWindowTest, EveryCatalogueBuildingHasItsSlotFirstAndTheHeldResourcesFollow) {
    ASSERT_TRUE(Started());
    // Given before the window opens, so this covers the filling of the slots on opening. Later
    // tests give while it is open.
    Give(TypeResource::Iron, 3);
    Give(TypeResource::Stone, 2);
    InventoryWindow& window = Open();
    EXPECT_EQ(Shows(1), "icon_factory_iron") << "a building held none of shows no count";
    EXPECT_EQ(Shows(2), "icon_iron 3");
    EXPECT_EQ(Shows(3), "icon_stone 2");
    // The catalogue has one building and two resources are held, so slots 1 to 3 are taken and
    // each one from 4 to the last must be empty.
    for (int number = 4; number <= static_cast<int>(window.inventoryButtons.size()); ++number) {
        EXPECT_EQ(Shows(number), "empty") << "slot " << number;
    }
    EXPECT_FALSE(Shown(window.infoObject)) << "until a slot is chosen";
}

TEST_F(InventoryWindowTest, ChoosingABuildingOrAResourceShowsItsDetailsAndMovesTheFrame) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 3);
    InventoryWindow& window = Open();

    ClickSlot(1);
    EXPECT_TRUE(FrameShown(1));
    EXPECT_TRUE(Shown(window.infoObject));
    EXPECT_EQ(window.nameBuildText->GetText(), "Iron Factory");
    EXPECT_EQ(window.buildImage->sprite, "icon_factory_iron");
    EXPECT_EQ(window.needResourceImage->sprite, "icon_iron");
    EXPECT_TRUE(Shown(window.countNeedResourceText));
    EXPECT_TRUE(Shown(window.craftButton));

    ClickSlot(2);
    EXPECT_FALSE(FrameShown(1));
    EXPECT_TRUE(FrameShown(2));
    EXPECT_EQ(window.nameBuildText->GetText(), "Iron");
    EXPECT_EQ(window.buildImage->sprite, "icon_iron");
    EXPECT_FALSE(Shown(window.countNeedResourceText)) << "a resource has no price";
    EXPECT_FALSE(Shown(window.craftButton));
    // FactoryIron is the building chosen through slot 1 above. Choosing iron leaves it in place,
    // but BuildController must not report a building as selected.
    EXPECT_EQ(window.GetSelectedBuilding(), TypeBuilding::FactoryIron) << "a resource selects no building";
    EXPECT_FALSE(Controller<Gameplay::BuildController>().IsSelectedBuilding());

    ClickSlot(2);
    EXPECT_TRUE(FrameShown(2)) << "choosing the chosen slot again keeps its frame";

    // The way back matters as well: the price and the craft button, hidden for the resource, have
    // to be shown again for the building.
    ClickSlot(1);
    EXPECT_FALSE(FrameShown(2));
    EXPECT_TRUE(Shown(window.countNeedResourceText));
    EXPECT_TRUE(Shown(window.craftButton));
}

TEST_F(InventoryWindowTest, TheCraftButtonTakesClicksOnlyWhenThePriceIsThere) {
    ASSERT_TRUE(Started());
    struct Case {
        // An amount to add and not a total. The cases share one ledger and must run in this order:
        // 3 is too little for the price of 5 and stays, 2 more make 5, and crafting spends them,
        // which leaves 0.
        int iron;
        std::string price;
        bool craftable;
        std::string afterClick;  // the building's slot after a click on the craft button
        std::string priceAfter;
    };
    const Case cases[] = {
        {3, "3 / 5", false, "icon_factory_iron", "3 / 5"},
        {2, "5 / 5", true, "icon_factory_iron 1", "0 / 5"},
    };
    InventoryWindow& window = Open();
    ClickSlot(1);
    for (const Case& c : cases) {
        // Given while the window is open: the ledger's change refreshes it.
        Give(TypeResource::Iron, c.iron);
        EXPECT_EQ(window.countNeedResourceText->GetText(), c.price);
        EXPECT_EQ(window.craftButton->interactable, c.craftable) << c.price;

        // Clicked in both cases. The first click meets a button that takes none, so the slot and
        // the price must stay as they were.
        Click(*window.craftButton);
        EXPECT_EQ(Shows(1), c.afterClick) << c.price;
        EXPECT_EQ(window.countNeedResourceText->GetText(), c.priceAfter) << c.price;
        // False after either click: 3 of 5 were never enough, and after crafting 0 of 5 are left.
        EXPECT_FALSE(window.craftButton->interactable) << c.price;
    }
    EXPECT_EQ(Controller<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron), 1);
    EXPECT_EQ(Shows(2), "empty") << "the iron was spent";
}

// The price reads as what is held against what it costs, marked as enough or not by a sign and a colour.
TEST_F(InventoryWindowTest, ThePriceShowsWhatIsHeldAgainstItsCostAndWhetherThatIsEnough) {
    ASSERT_TRUE(Started());
    struct Case {
        int held;
        std::string shown;
        bool enough;
    };
    // 4 and 5 lie on either side of the price, which shows that holding exactly the cost is
    // enough. The 9 shows that the held amount is not cut down to the cost.
    const Case cases[] = {{0, "0 / 5", false}, {4, "4 / 5", false}, {5, "5 / 5", true}, {9, "9 / 5", true}};
    InventoryWindow& window = Open();
    ClickSlot(1);
    int given = 0;
    for (const Case& c : cases) {
        // The table gives totals, so only the difference is added: 0, 4, 1 and 4. Nothing is
        // crafted here, so given stays equal to what the ledger holds.
        Give(TypeResource::Iron, c.held - given);
        given = c.held;
        EXPECT_EQ(window.countNeedResourceText->GetText(), c.shown);
        EXPECT_TRUE(Shown(window.priceMarkImage)) << c.shown;
        EXPECT_EQ(window.priceMarkImage->sprite,
                  c.enough ? UI::PriceMark::enoughSprite : UI::PriceMark::missingSprite)
            << c.shown;
        const glm::vec4 colour = c.enough ? UI::PriceMark::enoughColor : UI::PriceMark::missingColor;
        EXPECT_EQ(window.countNeedResourceText->color, colour) << c.shown;
        EXPECT_EQ(window.priceMarkImage->color, colour) << c.shown;
        EXPECT_EQ(window.craftButton->interactable, c.enough) << c.shown;
    }
    // The last case leaves 9 iron, so slot 2 is filled. An empty slot would ignore the click and
    // leave the building's price up.
    ClickSlot(2);
    EXPECT_FALSE(Shown(window.priceMarkImage)) << "a resource has no price";
}

TEST_F(InventoryWindowTest, HoveringAFilledSlotShowsItsNameAndDescriptionUntilThePointerLeaves) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 2);
    InventoryWindow& window = Open();
    const Engine::UI::Rect panel =
        Part(window, "Background/Panel").GetComponent<Engine::UI::Widget>()->GetCanvasRect();
    struct Case {
        std::string where;
        glm::vec2 at;
        std::string tooltip;
        // Null where no slot lies under the point. The same value decides whether there is a
        // tooltip whose place can be checked.
        InventoryButton* slot;
    };
    // The points are worked out once, after Open has let the grid place its slots. The panel's
    // point lies 20 units above its lower edge, and the gap's point 5 units right of the first
    // slot at half its height.
    const Case cases[] = {
        {"the building's slot", Slot(1).GetButton()->GetCanvasRect().Center(),
         "Iron Factory: Place it on a free deposit and it will mine resources on its own.", &Slot(1)},
        {"a resource's slot", Slot(2).GetButton()->GetCanvasRect().Center(),
         "Iron: The main material for factories. Mined from iron deposits.", &Slot(2)},
        {"an empty slot", Slot(3).GetButton()->GetCanvasRect().Center(), "none", nullptr},
        {"the panel beside the slots", {panel.Center().x, panel.min.y + 20.0f}, "none", nullptr},
        {"the gap between the first two slots",
         {Slot(1).GetButton()->GetCanvasRect().max.x + 5.0f, Slot(1).GetButton()->GetCanvasRect().Center().y},
         "none",
         nullptr},
    };
    for (const Case& c : cases) {
        MouseTo(c.at);
        EXPECT_EQ(Tooltip(), c.tooltip) << c.where;
        EXPECT_EQ(window.GetHoveredSlot(), c.slot) << c.where;
        if (c.slot != nullptr) {
            // Beside the slot, not over it, and inside the panel.
            const Engine::UI::Rect tip = window.tooltip->GetComponent<Engine::UI::Widget>()->GetCanvasRect();
            const Engine::UI::Rect under = c.slot->GetButton()->GetCanvasRect();
            // Apart in height: the tooltip begins at or above the slot's top, or ends at or below
            // its bottom. Standing to the left or right at the same height would not pass.
            EXPECT_TRUE(tip.min.y >= under.max.y || tip.max.y <= under.min.y) << c.where;
            // Both rectangles are upright, so two opposite corners inside the panel mean that the
            // whole tooltip is inside.
            EXPECT_TRUE(panel.Contains(tip.min) && panel.Contains(tip.max)) << c.where;
        }
    }
    // The last case left no tooltip, so one is brought up again. Without it the check after
    // reopening would pass without proving anything.
    MouseTo(Slot(2).GetButton()->GetCanvasRect().Center());
    ASSERT_NE(Tooltip(), "none");
    Click(*window.closeButton);
    UIManager::ShowWindow<InventoryWindow>();
    // Read with no frame after ShowWindow, so this is the state that opening leaves, before the
    // window has looked for a slot under the pointer.
    EXPECT_EQ(Tooltip(), "none") << "a window opened again starts without one";
}

TEST_F(InventoryWindowTest, TheGamepadsFocusShowsTheTooltipOfItsSlot) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 2);
    InventoryWindow& window = Open();
    Pad(Engine::GamepadButton::RightStick);
    ASSERT_TRUE(Slot(1).GetButton()->focused) << "the focus starts on the first slot";
    // The focus counts as hovering: the window reports one current slot, whether the mouse or the
    // gamepad found it.
    EXPECT_EQ(window.GetHoveredSlot(), &Slot(1));
    EXPECT_THAT(Tooltip(), testing::StartsWith("Iron Factory: "));
    Pad(Engine::GamepadButton::DPadRight);
    ASSERT_TRUE(Slot(2).GetButton()->focused);
    EXPECT_THAT(Tooltip(), testing::StartsWith("Iron: "));
}

TEST_F(InventoryWindowTest, AnEmptySlotIgnoresClicks) {
    ASSERT_TRUE(Started());
    InventoryWindow& window = Open();
    // No resource is given, so the first slot after the single building has nothing in it.
    // Asserted, because the click below means something only on an empty slot.
    ASSERT_EQ(Shows(2), "empty");
    ClickSlot(2);
    EXPECT_FALSE(FrameShown(2));
    EXPECT_FALSE(Shown(window.infoObject));
}

TEST_F(InventoryWindowTest, HighlightingABuildingPulsesItsSlotUntilItIsChosen) {
    ASSERT_TRUE(Started());
    InventoryWindow& window = Open();
    window.HighlightButton(TypeBuilding::FactoryIron);
    EXPECT_TRUE(Slot(1).highlight->IsHighlighted());
    EXPECT_TRUE(Slot(1).highlightImage->ActiveSelf());
    // The window must find the same slot by the building's type as the one that pulses.
    EXPECT_EQ(window.GetInventoryButton(TypeBuilding::FactoryIron), Slot(1).GetButton());

    // Choosing the slot has to end both the pulsing state and its picture; either one left on
    // would keep the slot marked.
    ClickSlot(1);
    EXPECT_FALSE(Slot(1).highlight->IsHighlighted());
    EXPECT_FALSE(Slot(1).highlightImage->ActiveSelf());
}

}  // namespace
