// Crafting from the ledger, the building inventory, selection, and the catalogues' lookups.
#include <gmock/gmock.h>

#include "game/services/SaveDataJson.h"
#include "tests/support/EconomyScene.h"

namespace {

using Gameplay::BuildController;
using SaveSystem::BuildingData;

// Runs the crafting and inventory controller inside a started scene and observes it from four
// sides: events on the bus, lines in the log, the save counter and the text of the save file. A
// test first prepares catalogue data or a save file, then calls StartScene, and then subscribes
// and acts, because the controllers take their data up at the start. Both kinds of resource and
// building events land in one shared list of strings, so their order relative to each other can be
// compared.
class BuildControllerTest : public Testing::EconomyScene {
protected:
    // Called after StartScene, since the bus comes from the running registry. Calling it late also
    // keeps earlier changes, such as the iron given as a setup step, out of the list.
    void Listen() {
        auto& bus = Get<Core::EventsController>();
        bus.SubscribeOnChangeResource(Core::Bind(*this, &BuildControllerTest::Changed));
        bus.SubscribeOnCraftBuildingEvent(Core::Bind(*this, &BuildControllerTest::Crafted));
        bus.SubscribeOnSelectBuildingForBuildEvent(Core::Bind(*this, &BuildControllerTest::Selected));
    }
    void Changed(TypeResource type, int count) {
        events.push_back("change " + NameOf(type) + " " + std::to_string(count));
    }
    void Crafted(TypeBuilding type) { events.push_back("craft " + NameOf(type)); }
    void Selected(TypeBuilding type) { events.push_back("select " + NameOf(type)); }

    void GiveIron(int count) { Get<Gameplay::ResourceController>().AddResource(TypeResource::Iron, count); }

    std::vector<std::string> events;
};

// Four iron are refused and five accepted, which fixes the price at 5. The payment comes first:
// the ledger announces 5 - 5 = 0 iron, and the craft is announced after it.
TEST_F(BuildControllerTest, CraftingPaysTheLevelOnePriceAndWritesTheFileTwice) {
    StartScene();
    auto& inventory = Get<BuildController>();
    GiveIron(4);
    EXPECT_FALSE(inventory.CheckCanCraft(TypeBuilding::FactoryIron));
    GiveIron(1);
    ASSERT_TRUE(inventory.CheckCanCraft(TypeBuilding::FactoryIron));
    Listen();
    const int savesBefore = counter->saves;
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    EXPECT_THAT(events, testing::ElementsAre("change Iron 0", "craft FactoryIron"));
    // One write comes from the ledger, which saves on each change, and one from the new inventory
    // count.
    EXPECT_EQ(counter->saves - savesBefore, 2);
    EXPECT_EQ(inventory.GetBuildingsInInventory(),
              (std::vector<BuildingData>{{TypeBuilding::FactoryIron, 1}}));
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->BuildingsInInventory,
              inventory.GetBuildingsInInventory());
}

TEST_F(BuildControllerTest, CraftingWhatThePlayerCannotPayForLogsOneLineAndChangesNothing) {
    StartScene();
    auto& inventory = Get<BuildController>();
    Listen();
    // First the ledger has no record of iron at all; then it holds four, one short.
    for (const int given : {0, 4}) {
        SCOPED_TRACE(given);
        if (given > 0) {
            GiveIron(given);
        }
        // Listen is already active, so giving four iron has just put "change Iron 4" into the
        // list. Clearing it here, and taking the file, save and line baselines afterwards, leaves
        // just the effects of the refused craft to be compared.
        events.clear();
        const std::string file = SaveText();
        const int saves = counter->saves;
        const std::size_t lines = log.Lines().size();
        inventory.CraftBuilding(TypeBuilding::FactoryIron);
        EXPECT_EQ(log.Lines().size(), lines + 1);
        EXPECT_EQ(log.Lines().back().text, "Not enough resources to craft FactoryIron");
        EXPECT_TRUE(events.empty()) << "no spending and no craft announced";
        EXPECT_EQ(counter->saves, saves);
        EXPECT_EQ(SaveText(), file);
        EXPECT_TRUE(inventory.GetBuildingsInInventory().empty());
        // The expected count equals the loop value, because the first pass adds nothing and the
        // second adds 4 to 0.
        EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), given);
    }
}

// A count at the end of its range stays there: the craft is refused before anything is paid.
TEST_F(BuildControllerTest, CraftingAtTheLargestCountLogsOneLineAndKeepsTheIron) {
    // In the file, resource 1 is Iron and building 0 is FactoryIron. Five iron cover the price
    // exactly, so the count of 2147483647, the largest int, is the one reason left for a refusal.
    folder.Write("SaveGame.json", R"({"Resources":[{"TypeResource":1,"Count":5}],
                                      "BuildingsInInventory":[{"TypeBuilding":0,"Count":2147483647}]})");
    StartScene();
    auto& inventory = Get<BuildController>();
    const std::size_t lines = log.Lines().size();
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    ASSERT_EQ(log.Lines().size(), lines + 1);
    EXPECT_EQ(log.Lines().back().text,
              "The count of FactoryIron cannot go beyond 2147483647, so it stays there");
    EXPECT_EQ(inventory.GetCountBuilding(TypeBuilding::FactoryIron), 2147483647);
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 5);
}

// Ten iron pay for two crafts at 5 each. Each BuildBuildingEvent takes one building off, 2 to 1 to
// none, and at zero the record itself is removed instead of staying with a count of 0.
TEST_F(BuildControllerTest, PlacingTakesBuildingsOffUntilTheRecordIsGone) {
    StartScene();
    auto& inventory = Get<BuildController>();
    auto& bus = Get<Core::EventsController>();
    GiveIron(10);
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    EXPECT_EQ(inventory.GetCountBuilding(TypeBuilding::FactoryIron), 2);
    bus.BuildBuildingEvent(TypeBuilding::FactoryIron);
    EXPECT_EQ(inventory.GetCountBuilding(TypeBuilding::FactoryIron), 1);
    bus.BuildBuildingEvent(TypeBuilding::FactoryIron);
    EXPECT_TRUE(inventory.GetBuildingsInInventory().empty());
    // The saved list is still present and is empty, so a later load finds a list to read.
    EXPECT_TRUE(SaveSystem::FromJsonText(SaveText())->BuildingsInInventory->empty());

    inventory.SelectBuildingForBuild(TypeBuilding::FactoryIron);
    // Taken after the selection, so that the comparison below covers just the placement that finds
    // no building to remove.
    const int saves = counter->saves;
    bus.BuildBuildingEvent(TypeBuilding::FactoryIron);
    EXPECT_EQ(log.Count("Not have building FactoryIron for remove"), 1);
    EXPECT_FALSE(inventory.IsSelectedBuilding()) << "the selection is cleared all the same";
    EXPECT_EQ(counter->saves, saves);
}

// Selecting the kind that is already selected raises nothing, and neither does unselecting. Five
// calls therefore give two events: the first selection, and the last one, which counts as new
// because the selection was cleared in between.
TEST_F(BuildControllerTest, SelectionRaisesOncePerSelection) {
    StartScene();
    Listen();
    auto& inventory = Get<BuildController>();
    inventory.SelectBuildingForBuild(TypeBuilding::FactoryIron);
    inventory.SelectBuildingForBuild(TypeBuilding::FactoryIron);
    inventory.UnselectBuildingForBuild(TypeBuilding::FactoryIron);
    inventory.UnselectBuildingForBuild(TypeBuilding::FactoryIron);
    inventory.SelectBuildingForBuild(TypeBuilding::FactoryIron);
    EXPECT_THAT(events, testing::ElementsAre("select FactoryIron", "select FactoryIron"));
}

TEST_F(BuildControllerTest, PriceCatalogueUsesTheFirstLevelOneEntry) {
    // An entry holds building, level, resource and count. Crafting has to pass over the level 2
    // entry, although it stands first, and stop at the first level 1 entry, so the price is 3 iron
    // and the later 50 is ignored. With 3 iron given, the ledger ends at 0.
    data.buildingPrices = {{TypeBuilding::FactoryIron, 2, TypeResource::Stone, 0},
                           {TypeBuilding::FactoryIron, 1, TypeResource::Iron, 3},
                           {TypeBuilding::FactoryIron, 1, TypeResource::Iron, 50}};
    StartScene();
    GiveIron(3);
    auto& inventory = Get<BuildController>();
    EXPECT_TRUE(inventory.CheckCanCraft(TypeBuilding::FactoryIron));
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 0);
    EXPECT_EQ(
        Get<Gameplay::DataController>().GetBuildingPrice(TypeBuilding::FactoryIron, 2)->TypeNeedResource,
        TypeResource::Stone);
}

// Ten iron are in the ledger, so the refusal can come from nothing but the absent price. No iron
// is taken and no building is added.
TEST_F(BuildControllerTest, MissingPriceRefusesCraftingWithTheCatalogueLine) {
    data.buildingPrices.clear();
    StartScene();
    GiveIron(10);
    auto& inventory = Get<BuildController>();
    EXPECT_FALSE(inventory.CheckCanCraft(TypeBuilding::FactoryIron));
    inventory.CraftBuilding(TypeBuilding::FactoryIron);
    // One line from CheckCanCraft and one from CraftBuilding, since both look the price up.
    EXPECT_EQ(log.Count("Not have building price FactoryIron level 1"), 2);
    EXPECT_TRUE(inventory.GetBuildingsInInventory().empty());
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 10);
}

TEST_F(BuildControllerTest, CraftedBuildingOfAFirstGameIsThereAfterARestart) {
    StartScene();
    GiveIron(5);
    Get<BuildController>().CraftBuilding(TypeBuilding::FactoryIron);

    // A restart: the file is read again and a new registry sets its inventory up from it.
    runtime.Destroy(*runtime.Find("BoxControllers"));
    Step();
    // The save has to be loaded before InitControllers, because the new controllers set themselves
    // up from the loaded data. In the other order the crafted building would not be in the
    // inventory.
    Core::LoadSaveManager::LoadData();
    ASSERT_TRUE(Core::LoadSaveManager::IsHaveSave());
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    Gameplay::BuildController configured;
    Core::BoxControllers::InitControllers({&configured});
    Step();
    // Asks the new registry, so the 1 can have come from the file alone.
    EXPECT_EQ(
        Core::BoxControllers::GetController<BuildController>()->GetCountBuilding(TypeBuilding::FactoryIron),
        1);
}

// Lookups that miss give a fallback instead of failing: null for a quest index past the end, the
// default icon for a kind without an entry. Of two icons for the same kind, the first is used.
TEST_F(BuildControllerTest, CataloguesAnswerPastTheirEndsQuietly) {
    data.quests = {std::make_shared<QuestSystem::CraftQuest>(TypeBuilding::FactoryIron)};
    icons.defaultIcon = "default";
    icons.resourceIcons = {{TypeResource::Iron, "iron"}, {TypeResource::Iron, "second iron"}};
    StartScene();
    auto& catalogue = Get<Gameplay::DataController>();
    EXPECT_NE(catalogue.GetQuestData(0), nullptr);
    EXPECT_EQ(catalogue.GetQuestData(1), nullptr);
    auto& iconTable = Get<Gameplay::IconsController>();
    EXPECT_EQ(iconTable.GetResourceIcon(TypeResource::Iron), "iron");
    EXPECT_EQ(iconTable.GetResourceIcon(TypeResource::Gears), "default");
    EXPECT_EQ(iconTable.GetBuildingIcon(TypeBuilding::FactoryIron), "default");
    EXPECT_EQ(log.Lines().size(), 1u) << "only the first run's 'Not have save!'";
}

}  // namespace
