// The inventory window in the shipped scene, pressed through the pointer: its slots and frames, the details
// of a building and of a resource, the price and the craft button, and the refresh after crafting.
#include <gmock/gmock.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::UIManager;
using UI::Building::InventoryButton;
using UI::Windows::InventoryWindow;

class InventoryWindowTest : public Testing::GameUiScene {
protected:
    InventoryWindow& Open() {
        UIManager::ShowWindow<InventoryWindow>();
        // The slots' grid, hidden until now, places them in the next frame.
        Step();
        return Window<InventoryWindow>();
    }

    static InventoryButton& Slot(int number) {
        return *Window<InventoryWindow>().inventoryButtons.at(number - 1);
    }
    void ClickSlot(int number) { Click(*Slot(number).GetButton()); }

    static std::string Shows(int number) { return GameUiScene::Shows(Slot(number)); }
    static bool FrameShown(int number) { return Slot(number).frameImage->ActiveSelf(); }
};

TEST_F(InventoryWindowTest, EveryCatalogueBuildingHasItsSlotFirstAndTheHeldResourcesFollow) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 3);
    Give(TypeResource::Stone, 2);
    InventoryWindow& window = Open();
    EXPECT_EQ(Shows(1), "icon_factory_iron") << "a building held none of shows no count";
    EXPECT_EQ(Shows(2), "icon_iron 3");
    EXPECT_EQ(Shows(3), "icon_stone 2");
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
    EXPECT_EQ(window.GetSelectedBuilding(), TypeBuilding::FactoryIron) << "a resource selects no building";
    EXPECT_FALSE(Controller<Gameplay::BuildController>().IsSelectedBuilding());

    ClickSlot(2);
    EXPECT_TRUE(FrameShown(2)) << "choosing the chosen slot again keeps its frame";

    ClickSlot(1);
    EXPECT_FALSE(FrameShown(2));
    EXPECT_TRUE(Shown(window.countNeedResourceText));
    EXPECT_TRUE(Shown(window.craftButton));
}

TEST_F(InventoryWindowTest, TheCraftButtonTakesClicksOnlyWhenThePriceIsThere) {
    ASSERT_TRUE(Started());
    struct Case {
        int iron;
        std::string price;
        bool craftable;
        std::string afterClick;  // the building's slot after a click on the craft button
        std::string priceAfter;
    };
    const Case cases[] = {
        {3, "3/5", false, "icon_factory_iron", "3/5"},
        {2, "5/5", true, "icon_factory_iron 1", "0/5"},
    };
    InventoryWindow& window = Open();
    ClickSlot(1);
    for (const Case& c : cases) {
        // Given while the window is open: the ledger's change refreshes it.
        Give(TypeResource::Iron, c.iron);
        EXPECT_EQ(window.countNeedResourceText->GetText(), c.price);
        EXPECT_EQ(window.craftButton->interactable, c.craftable) << c.price;

        Click(*window.craftButton);
        EXPECT_EQ(Shows(1), c.afterClick) << c.price;
        EXPECT_EQ(window.countNeedResourceText->GetText(), c.priceAfter) << c.price;
        EXPECT_FALSE(window.craftButton->interactable) << c.price;
    }
    EXPECT_EQ(Controller<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron), 1);
    EXPECT_EQ(Shows(2), "empty") << "the iron was spent";
}

TEST_F(InventoryWindowTest, AnEmptySlotIgnoresClicks) {
    ASSERT_TRUE(Started());
    InventoryWindow& window = Open();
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
    EXPECT_EQ(window.GetInventoryButton(TypeBuilding::FactoryIron), Slot(1).GetButton());

    ClickSlot(1);
    EXPECT_FALSE(Slot(1).highlight->IsHighlighted());
    EXPECT_FALSE(Slot(1).highlightImage->ActiveSelf());
}

}  // namespace
