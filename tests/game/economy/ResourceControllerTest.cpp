// The resource ledger: a new game's record, adding and spending with their broadcast and save.
#include <gmock/gmock.h>

#include <limits>

#include <nlohmann/json.hpp>  // Required for: the save file as written

#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "tests/support/EconomyScene.h"

namespace {

using Gameplay::ResourceController;
using SaveSystem::ResourceData;

// Checks the ledger through its three outlets: the counts it returns, the change event and the
// save file. The fixture collects each broadcast as a string of kind and count. A test that loads
// a save writes the file before StartScene; the others begin as a new game.
class ResourceControllerTest : public Testing::EconomyScene {
protected:
    void Listen() {
        Get<Core::EventsController>().SubscribeOnChangeResource(
            Core::Bind(*this, &ResourceControllerTest::Changed));
    }
    // The count received is the new total and not the difference, so adding 0 to a single stone
    // reports "Stone 1" again.
    void Changed(TypeResource type, int count) {
        changes.push_back(NameOf(type) + " " + std::to_string(count));
    }

    std::vector<std::string> changes;
};

// A kind without a record reads as 0 but is not the same as a record of 0: spending nothing is
// allowed for Iron and refused for Stone.
TEST_F(ResourceControllerTest, NewGameHoldsOnlyIronAtZero) {
    StartScene();
    auto& ledger = Get<ResourceController>();
    EXPECT_EQ(ledger.GetAllResource(), (std::vector<ResourceData>{{TypeResource::Iron, 0}}));
    EXPECT_EQ(ledger.GetCountResource(TypeResource::Stone), 0);
    EXPECT_FALSE(ledger.CanSpendResource(TypeResource::Stone, 0)) << "no record, not even 0 can be spent";
    EXPECT_TRUE(ledger.CanSpendResource(TypeResource::Iron, 0));

    // The first save of a new game writes all three lists.
    Core::LoadSaveManager::Save();
    const SaveSystem::SaveData saved = *SaveSystem::FromJsonText(SaveText());
    EXPECT_EQ(*saved.Resources, (std::vector<ResourceData>{{TypeResource::Iron, 0}}));
    // The lists are held by pointer, so each is checked for null before it is read; an empty list
    // in the file differs from one that is absent.
    ASSERT_NE(saved.BuildingsInInventory, nullptr);
    EXPECT_TRUE(saved.BuildingsInInventory->empty());
    ASSERT_NE(saved.FactoriesData, nullptr);
    EXPECT_TRUE(saved.FactoriesData->empty());
}

TEST_F(ResourceControllerTest, EveryChangeBroadcastsTheNewCountThenSaves) {
    StartScene();
    Listen();
    auto& ledger = Get<ResourceController>();
    ledger.AddResource(TypeResource::Stone, 1);
    ledger.AddResource(TypeResource::Stone, 0);
    ledger.AddResource(TypeResource::Iron, 3);
    // SpendResource does not refuse when the count is too small: 3 - 5 leaves -2. Callers that
    // must not overspend have to ask CanSpendResource first.
    ledger.SpendResource(TypeResource::Iron, 5);
    EXPECT_THAT(changes, testing::ElementsAre("Stone 1", "Stone 1", "Iron 3", "Iron -2"));
    // Four calls, four writes, including the one that added 0.
    EXPECT_EQ(counter->saves, 4);
    EXPECT_EQ(ledger.GetAllResource(),
              (std::vector<ResourceData>{{TypeResource::Iron, -2}, {TypeResource::Stone, 1}}));
    // Read as written: the loader would bring the negative count up to 0.
    EXPECT_EQ(
        nlohmann::json::parse(SaveText())["Resources"],
        nlohmann::json::parse(R"([{"TypeResource": 1, "Count": -2}, {"TypeResource": 0, "Count": 1}])"));
}

// Iron starts 2 below the largest int, so adding 20 stops at the limit. Stone goes from 0 to
// -2147483647, which still fits and logs nothing; taking 5 more would pass the smallest int, so it
// stops at -2147483648. A change that is cut short is broadcast and saved like any other, which
// gives three of each.
TEST_F(ResourceControllerTest, CountStopsAtTheEndsOfItsRangeWithOneLine) {
    const int largest = std::numeric_limits<int>::max();
    const int smallest = std::numeric_limits<int>::min();
    folder.Write("SaveGame.json", SaveSystem::ToJsonText([&] {
                     SaveSystem::SaveData save;
                     save.Resources = std::make_shared<std::vector<ResourceData>>(std::vector<ResourceData>{
                         {TypeResource::Iron, largest - 2}, {TypeResource::Stone, 0}});
                     return save;
                 }()));
    StartScene();
    Listen();
    auto& ledger = Get<ResourceController>();
    ledger.AddResource(TypeResource::Iron, 20);
    ledger.SpendResource(TypeResource::Stone, largest);
    ledger.SpendResource(TypeResource::Stone, 5);
    EXPECT_EQ(ledger.GetCountResource(TypeResource::Iron), largest);
    EXPECT_EQ(ledger.GetCountResource(TypeResource::Stone), smallest);
    EXPECT_EQ(log.Count("The count of Iron cannot go beyond 2147483647, so it stays there"), 1);
    EXPECT_EQ(log.Count("The count of Stone cannot go beyond -2147483648, so it stays there"), 1);
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_THAT(changes, testing::ElementsAre("Iron 2147483647", "Stone -2147483647", "Stone -2147483648"));
    EXPECT_EQ(counter->saves, 3);
}

TEST_F(ResourceControllerTest, SpendingAKindWithoutARecordChangesNothing) {
    StartScene();
    Listen();
    Get<ResourceController>().SpendResource(TypeResource::Gears, 1);
    EXPECT_EQ(log.Count("Not have resource Gears for remove"), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(counter->saves, 0);
    // Flush comes before the look into the folder, so a write still waiting would have produced
    // the file by then. It also shows that starting a new game does not create one by itself.
    Core::LoadSaveManager::Flush();
    EXPECT_FALSE(folder.Exists("SaveGame.json"));
}

// The file lists resource 2, Gears, ahead of resource 1, Iron. The ledger keeps that order and
// does not sort by kind.
TEST_F(ResourceControllerTest, CountsComeBackFromTheSaveInTheirOrder) {
    folder.Write("SaveGame.json",
                 R"({"Resources":[{"TypeResource":2,"Count":4},{"TypeResource":1,"Count":9}]})");
    StartScene();
    EXPECT_EQ(Get<ResourceController>().GetAllResource(),
              (std::vector<ResourceData>{{TypeResource::Gears, 4}, {TypeResource::Iron, 9}}));
}

// Unlike a new game, a save that lacks the list gets no Iron record at 0. The list created for it
// has to be the one the save data holds; if the ledger kept a separate one, the added stone would
// never reach the file.
TEST_F(ResourceControllerTest, SaveWithoutTheListStartsAnEmptyOneTheRecordHolds) {
    folder.Write("SaveGame.json", R"({"NumberCurrentQuest":1})");
    StartScene();
    auto& ledger = Get<ResourceController>();
    EXPECT_TRUE(ledger.GetAllResource().empty());
    ledger.AddResource(TypeResource::Stone, 2);
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->Resources,
              (std::vector<ResourceData>{{TypeResource::Stone, 2}}));
}

}  // namespace
