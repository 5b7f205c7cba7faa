// A whole loop of play through input events only, on a desktop and on a phone: mine iron, craft a factory
// in the inventory window, place it with the quick bar, collect from it through its window.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/player/Player.h"
#include "game/services/LoadSaveManager.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace {

using Entities::Building::Factory;
using Gameplay::ResourceController;

// Plays from an empty inventory to a collecting factory, with each action sent as input and the
// controllers read just to check the result. The stages depend on each other: the mined iron pays
// for the craft, the crafted factory gives the quick bar something to place, and the placed
// factory fills the stock that is collected at the end. Waits are made by stepping until a
// condition holds or a time limit runs out. The phone and desktop runs differ in how they open,
// select and interact, and share the rest.
const glm::vec3 iron{23.0f, 0.6f, 21.0f};
// On the ground, 2.6 along z from the deposit. The test later aims 1.2 above this point to bring
// the placed factory into view.
const glm::vec3 ironSpot{23.0f, 0.0f, 23.6f};

class PlaythroughTest : public Testing::PlayedGame, public testing::WithParamInterface<bool> {
protected:
    int Iron() { return Get<ResourceController>().GetCountResource(TypeResource::Iron); }

    bool LookAt(glm::vec3 target) {
        return StepUntil([&] { return pilot->Look(target, 0.5f); }, 4.0);
    }

    // The step after the click lets the game handle it, so callers can check its effect on the
    // next line.
    void Click(const Engine::UI::Widget& widget) {
        pilot->Click(widget);
        Step();
    }
};

TEST_P(PlaythroughTest, MinesCraftsPlacesAndCollectsThroughInputOnly) {
    const bool isMobile = GetParam();
    Boot(isMobile);
    ASSERT_NE(pilot->GetPlayer(), nullptr);

    ASSERT_TRUE(StepUntil([&] { return pilot->Walk(iron, 2.4f); }, 10.0)) << "walked to the iron";
    ASSERT_TRUE(LookAt(iron));
    pilot->PressMouse();
    // Mining is held until the count reaches five and released straight after. The craft is later
    // expected to leave exactly 0 iron, so extra iron mined here would break that check.
    ASSERT_TRUE(StepUntil([&] { return Iron() >= 5; }, 10.0)) << "mined five iron";
    pilot->ReleaseMouse();
    Step();

    if (isMobile) {
        Click(*UI::UIManager::GetWindow<UI::InputWindow>()->openInventoryButton);
    } else {
        pilot->Tap('r');
        Step();
    }
    auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    ASSERT_TRUE(inventory->GetBackground()->ActiveSelf()) << "the inventory window opened";
    // The first entry is picked before the craft button is pressed, and the counts below show that
    // it is the iron factory.
    Click(*inventory->inventoryButtons.front()->GetButton());
    Click(*inventory->craftButton);
    EXPECT_EQ(Get<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron), 1);
    EXPECT_EQ(Iron(), 0);
    // The window is closed, and checked to be closed, before the quick bar and the view are used
    // again.
    Click(*inventory->closeButton);
    ASSERT_FALSE(inventory->GetBackground()->ActiveSelf());

    auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>();
    if (isMobile) {
        Click(*bar->GetInventoryButton(TypeBuilding::FactoryIron));
    } else {
        pilot->Tap('1');
        Step();
    }
    Entities::PlayerSystem::Player& player = *pilot->GetPlayer();
    ASSERT_NE(player.GetBuildingForBuild(), nullptr) << "a preview is carried";
    ASSERT_TRUE(LookAt(iron));
    // Interact can place the factory once the player has a scene object to build on, so the test
    // waits for the aim to be picked up before pressing.
    ASSERT_TRUE(StepUntil([&] { return player.GetSceneObjectForBuild() != nullptr; }, 1.0));
    if (isMobile) {
        Click(*UI::UIManager::GetWindow<UI::InputWindow>()->interactButton);
    } else {
        pilot->Tap('e');
        Step();
    }
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(Get<Gameplay::FactoriesController>().GetFactories().size(), 1u);
    Factory& factory = *Get<Gameplay::FactoriesController>().GetFactories().front();
    // Placing uses up the crafted factory, so the count goes from 1 back to 0.
    EXPECT_EQ(Get<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron), 0);
    ASSERT_TRUE(factory.IsExtracting());

    ASSERT_TRUE(StepUntil([&] { return factory.GetCountResourceMine() >= 2; }, 6.0));
    ASSERT_TRUE(LookAt(ironSpot + glm::vec3(0.0f, 1.2f, 0.0f)));
    ASSERT_TRUE(StepUntil([&] { return player.GetInteractObject() == &factory; }, 1.0))
        << "the factory in view";
    if (isMobile) {
        Click(*UI::UIManager::GetWindow<UI::InputWindow>()->interactButton);
    } else {
        pilot->Tap('e');
        Step();
    }
    auto* window = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    ASSERT_TRUE(window->GetBackground()->ActiveSelf()) << "the factory window opened";
    // Read just before the click because the factory keeps extracting and may hold more than the
    // two waited for. Iron stood at 0 after the craft, so a stock of 3 must give exactly 3 iron
    // and leave 0 in the factory.
    const int stock = factory.GetCountResourceMine();
    Click(*window->takeResourceButton);
    EXPECT_EQ(Iron(), stock);
    EXPECT_EQ(factory.GetCountResourceMine(), 0);
    // Flush puts pending save data into the file before it is read back.
    Core::LoadSaveManager::Flush();
    EXPECT_THAT(folder.Read("SaveGame.json"), testing::HasSubstr("\"FactoriesData\":[{\"Id\":1,"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlaythroughTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

}  // namespace
