// Deposits and factories: yielding, the extraction cycle to capacity, collection, and the factories registry.
#include <gmock/gmock.h>

#include "game/services/SaveDataJson.h"
#include "tests/support/EconomyScene.h"

namespace {

using Entities::Building::Factory;
using SaveSystem::FactoryData;

// Step counts frames, so the tests express time in this unit: 149 frames after placing a factory
// it holds nothing, and the 150th brings the first unit.
constexpr int framesPerUnit = 150;  // 2.5 s at 60 frames a second

// Exercises deposits and the factories placed on them, from the timed cycle to collection and the
// save. The usual path is to add deposits, start the scene, place a factory, run frames, and then
// read the stock, the deposit's count and the saved record. Deposits have to exist before
// StartScene when a save names them, since the loaded factories look for their deposit during the
// start. A unit leaves the deposit for the factory's stock first and reaches the ledger when the
// factory is interacted with.
class FactoryTest : public Testing::EconomyScene {
protected:
    void ListenToCollection() {
        Get<Core::EventsController>().SubscribeOnGetResourceFromFactoryIron(
            Core::Bind(*this, &FactoryTest::Collected));
    }
    // Counts collections, not units: taking 7 units raises this by one.
    void Collected() { ++collections; }

    int collections = 0;
};

// Calling Extract directly on a deposit pays the ledger at once, with no factory stock in between.
// The count has no floor at zero, so 0 becomes -1 and the unit is still paid out.
TEST_F(FactoryTest, DepositYieldsEvenAtZeroAndStartsTheNextUnitFromFullPower) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 0);
    StartScene();
    // Uses the power up first, so that the return to the maximum after Extract is visible.
    iron.SetCurrentPowerMine(0.0f);
    iron.Extract();
    EXPECT_EQ(iron.Count(), -1);
    EXPECT_EQ(iron.CurrentPowerMine(), iron.GetMaxPowerMine());
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 1);
    // The single write is the one the ledger makes when it adds the unit.
    EXPECT_EQ(counter->saves, 1);
}

TEST_F(FactoryTest, ExtractsOneUnitPerIntervalUntilFull) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    Factory& factory = Place(iron);
    int changes = 0;
    // Joined after Place, so the counter sees extraction and not the placing itself.
    factory.ChangeResourceEvent.Join([&] { ++changes; });
    EXPECT_TRUE(iron.IsMine());
    EXPECT_EQ(factory.GetId(), 1);
    EXPECT_TRUE(factory.GetComponent<Engine::BoxCollider>()->IsEnabled());
    EXPECT_TRUE(factory.laserView->ActiveSelf());

    Step(framesPerUnit - 1);
    EXPECT_EQ(factory.GetCountResourceMine(), 0);
    Step();
    EXPECT_EQ(factory.GetCountResourceMine(), 1);
    EXPECT_EQ(iron.Count(), 99);
    EXPECT_EQ(changes, 1);
    // One unit is finished and the next is under way: the animation is triggered at the start of
    // an interval, so two have been triggered by now.
    EXPECT_EQ(factory.GetComponent<Engine::Animator>()->TriggerCount("Mine"), 2);

    // Offers 25 more intervals although the factory has room for 19 units. The stock stops at 20,
    // the deposit at 100 - 20 = 80, and the idle intervals add no further log lines.
    Step(framesPerUnit * 25);
    EXPECT_EQ(factory.GetCountResourceMine(), 20);
    EXPECT_EQ(iron.Count(), 80);
    EXPECT_EQ(log.Count("Max count resource in factory"), 1);
    EXPECT_FALSE(factory.laserView->ActiveSelf()) << "a full factory's beam goes out";
    EXPECT_FALSE(factory.lasserEffect->ActiveSelf());

    // Collecting makes room, and the stopped cycle starts again from there, beam and all.
    factory.Interact();
    EXPECT_TRUE(factory.IsExtracting());
    EXPECT_TRUE(factory.laserView->ActiveSelf());
    EXPECT_TRUE(factory.lasserEffect->ActiveSelf());
    // Three intervals after emptying, the stock is 3 and the deposit 80 - 3 = 77. Capacity is not
    // reached again, so the log still has its one line.
    Step(framesPerUnit * 3);
    EXPECT_EQ(factory.GetCountResourceMine(), 3);
    EXPECT_EQ(iron.Count(), 77);
    EXPECT_EQ(log.Count("Max count resource in factory"), 1);
}

// A frame lasts about 0.017 s, far longer than 1e-30 s, yet each frame gives one unit and not as
// many as would fit into it. This keeps the work of a frame bounded however small the time is set.
TEST_F(FactoryTest, TimePerUnitFarBelowAFrameYieldsAUnitEachFrame) {
    values.timeMine = 1e-30f;
    // The template is made from the values, so it has to be made again after timeMine changes and
    // before the scene starts.
    creator.factoryTemplate = Scenes::MakeFactoryTemplate(values);
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    Factory& factory = Place(iron);
    Step(3);
    EXPECT_EQ(factory.GetCountResourceMine(), 3);
}

TEST_F(FactoryTest, SecondStartWhileExtractingStartsNoSecondCycle) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    auto& other = AddDeposit(2, TypeResource::Iron, 100);
    StartScene();
    Factory& factory = Place(iron);
    // Both calls are refused, for the same deposit and for another one. The line names deposit 1
    // each time, the one being worked, and the starting stock of 5 is dropped along with the
    // request.
    factory.StartMine(iron, 0);
    factory.StartMine(other, 5);
    EXPECT_EQ(log.Count("The factory on deposit 1 is already extracting"), 2);
    EXPECT_FALSE(other.IsMine());
    // Two intervals give 2 units. A second cycle on the same deposit would have given 4 and left
    // the deposit at 96.
    Step(framesPerUnit * 2);
    EXPECT_EQ(factory.GetCountResourceMine(), 2) << "one unit an interval, not two";
    EXPECT_EQ(iron.Count(), 98);
}

// Interact moves the whole stock in one go and leaves 0. A second call at once finds nothing, but
// still raises the event and still saves, because the ledger treats adding 0 as a change like the
// rest; hence two writes.
TEST_F(FactoryTest, CollectingHandsTheWholeStockToTheLedger) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    ListenToCollection();
    Factory& factory = Place(iron, 7);
    const int saves = counter->saves;
    factory.Interact();
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 7);
    EXPECT_EQ(factory.GetCountResourceMine(), 0);
    EXPECT_EQ(collections, 1);
    factory.Interact();
    EXPECT_EQ(collections, 2) << "an empty stock still counts as collected";
    EXPECT_EQ(counter->saves - saves, 2);
}

// Adding to the ledger saves straight away, so the factory's stock has to be down to 0 in its
// record by then. Otherwise the file would hold the 7 units twice, and a load would give them to
// the player again.
TEST_F(FactoryTest, CollectedUnitsAreSavedOnceNotAlsoInTheFactorysRecord) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    Place(iron, 7).Interact();
    const SaveSystem::SaveData saved = *SaveSystem::FromJsonText(SaveText());
    EXPECT_EQ(*saved.Resources, (std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 7}}));
    EXPECT_EQ(*saved.FactoriesData, (std::vector<FactoryData>{{1, 0}}));
}

// The deposit holds one unit and two intervals pass, so its count goes 1, 0, -1 while the factory
// gains 2. An exhausted deposit therefore neither stops the cycle nor blocks collection.
TEST_F(FactoryTest, DrainedDepositKeepsExtractingAndStillHandsOverTheStock) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 1);
    StartScene();
    ListenToCollection();
    Factory& factory = Place(iron);
    Step(framesPerUnit * 2);
    EXPECT_EQ(factory.GetCountResourceMine(), 2);
    EXPECT_EQ(iron.Count(), -1);
    factory.Interact();
    EXPECT_EQ(factory.GetCountResourceMine(), 0);
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(Get<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron), 2);
    EXPECT_EQ(iron.Count(), -1) << "the deposit keeps its count as it is";
}

TEST_F(FactoryTest, PreviewIsSeeThroughUntilStarted) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 10);
    StartScene();
    // Created directly and not through Place, which would start extraction at once and end the
    // preview.
    Factory* factory = Get<Gameplay::CreatorController>().CreateBuilding(TypeBuilding::FactoryIron);
    const Engine::SharedMaterial own = factory->model->GetMaterial();
    factory->SetMaterial(Engine::MakeMaterial("preview", {1.0f, 1.0f, 1.0f, 1.0f}));
    factory->ChangeColorMaterial({0.0f, 1.0f, 0.0f, 0.9f});
    // Red, green and blue are taken from the requested colour, but the alpha of 0.9 is replaced by
    // 0.3. Starting the factory then puts back the material it had before the preview.
    EXPECT_EQ(factory->model->GetMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.3f));
    factory->StartMine(iron, 0);
    EXPECT_EQ(factory->model->GetMaterial(), own);
}

TEST_F(FactoryTest, PlacedFactoryIsRecordedAndItsStockSaved) {
    auto& mine = AddDeposit(3, TypeResource::Iron, 50);
    StartScene();
    Place(mine);
    Core::LoadSaveManager::Save();
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->FactoriesData, (std::vector<FactoryData>{{3, 0}}));
    // 660 frames hold four whole intervals of 150, with 60 frames left over. The record carries
    // whole units, so the started fifth does not show up in the file.
    Step(11 * 60);
    Core::LoadSaveManager::Save();
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->FactoriesData, (std::vector<FactoryData>{{3, 4}}));
}

// Of four records, two name a deposit and become factories, in the order of the list. The other
// two are reported together and kept, and the one without a CountResource is written back as 0.
TEST_F(FactoryTest, SavedFactoriesComeBackOnTheirDeposits) {
    folder.Write("SaveGame.json",
                 R"({"FactoriesData":[{"Id":3,"CountResource":4},{"Id":999,"CountResource":6},
                                                       {"Id":7,"CountResource":20},{"Id":998}]})");
    auto& three = AddDeposit(3, TypeResource::Iron, 50, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.5f});
    auto& seven = AddDeposit(7, TypeResource::Stone, 50, {-10.0f, 0.0f, 0.0f});
    StartScene();
    const auto& standing = Get<Gameplay::FactoriesController>().GetFactories();
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_EQ(log.Count("2 factory records name no deposit: 999, 998"), 1) << "one line for them all";
    EXPECT_EQ(log.Count("Max count resource in factory"), 1);
    EXPECT_FALSE(standing[1]->laserView->ActiveSelf()) << "one loaded full stands idle";
    EXPECT_TRUE(three.IsMine());
    EXPECT_TRUE(seven.IsMine());
    // The deposit's position (10, 0, 0) plus its offset (0, 0, 2.5) gives the place where the
    // factory stands.
    EXPECT_EQ(standing[0]->GetTransform().GetPosition(), glm::vec3(10.0f, 0.0f, 2.5f));
    EXPECT_EQ(standing[0]->GetGameObject().GetParent(), Get<Gameplay::CreatorController>().GetBuildings());
    EXPECT_TRUE(three.IsMine()) << "the start-up's deposit initialisation does not free it";

    // One interval brings the first factory from 4 to 5, while the second was loaded at 20 and
    // stays there.
    Step(framesPerUnit);
    EXPECT_EQ(standing[0]->GetCountResourceMine(), 5);
    EXPECT_EQ(standing[1]->GetCountResourceMine(), 20);
    Core::LoadSaveManager::Save();
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->FactoriesData,
              (std::vector<FactoryData>{{3, 5}, {999, 6}, {7, 20}, {998, 0}}))
        << "the record without a deposit stays as it was";
}

// A hand-edited save: the first record of a deposit is used, its stock brought down to the capacity; the
// repeats stay the player's data. Made into factories, this many would each stand in the physics world.
TEST_F(FactoryTest, RepeatedRecordsOfOneDepositMakeOneFactoryAndStayInTheSave) {
    SaveSystem::SaveData save;
    // 40000 records for deposit 3, the first raised to 500, and one for deposit 7 make 40001. The
    // first is cut to the capacity of 20 and used, which leaves 39999 repeats for the log line.
    save.FactoriesData = std::make_shared<std::vector<FactoryData>>(40000, FactoryData{3, 2});
    save.FactoriesData->front().CountResource = 500;
    save.FactoriesData->push_back({7, 4});
    folder.Write("SaveGame.json", SaveSystem::ToJsonText(save));
    AddDeposit(3, TypeResource::Iron, 50);
    AddDeposit(7, TypeResource::Iron, 50);
    StartScene();
    const auto& standing = Get<Gameplay::FactoriesController>().GetFactories();
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_EQ(standing[0]->GetCountResourceMine(), 20);
    EXPECT_EQ(standing[1]->GetCountResourceMine(), 4);
    EXPECT_EQ(log.Count("Save value out of range: FactoriesData[0].CountResource = 500"), 1);
    EXPECT_EQ(log.Count("More than one factory record for deposit 3: the first is used, the other 39999 stay "
                        "in the save and make no factory"),
              1);
    // One error for the value out of range and one for all the repeats together. The file exists
    // before the start, so the line about a missing save does not add to them.
    EXPECT_EQ(log.CountErrors(), 2);

    Core::LoadSaveManager::Save();
    const auto saved = SaveSystem::FromJsonText(SaveText())->FactoriesData;
    ASSERT_EQ(saved->size(), 40001u);
    EXPECT_EQ(saved->front(), (FactoryData{3, 20}));
    EXPECT_EQ((*saved)[1], (FactoryData{3, 2})) << "a repeat keeps what the player had";
    EXPECT_EQ(saved->back(), (FactoryData{7, 4}));
}

// Loaded and newly placed factories alike write into their own record: the list keeps its order, each record
// its factory's stock.
TEST_F(FactoryTest, EachFactorySavesIntoItsOwnRecordInTheListsOrder) {
    // The ids run 5, 2, 9, 1, so a list sorted by id, or written in another order than the
    // factories', would show up in the comparison.
    folder.Write("SaveGame.json",
                 R"({"FactoriesData":[{"Id":5,"CountResource":1},{"Id":2,"CountResource":3}]})");
    AddDeposit(5, TypeResource::Iron, 50);
    AddDeposit(2, TypeResource::Iron, 50);
    auto& nine = AddDeposit(9, TypeResource::Iron, 50);
    auto& one = AddDeposit(1, TypeResource::Iron, 50);
    StartScene();
    Place(nine, 6);
    Place(one, 8);
    const auto& standing = Get<Gameplay::FactoriesController>().GetFactories();
    ASSERT_EQ(standing.size(), 4u);
    Step(framesPerUnit);
    std::vector<FactoryData> expected;
    for (const auto& factory : standing) {
        expected.emplace_back(factory->GetId(), factory->GetCountResourceMine());
    }
    // One interval adds 1 to each starting stock of 1, 3, 6 and 8. Checking this list against
    // fixed numbers first makes it a sound reference for the file below.
    EXPECT_EQ(expected, (std::vector<FactoryData>{{5, 2}, {2, 4}, {9, 7}, {1, 9}}));
    Core::LoadSaveManager::Save();
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->FactoriesData, expected);
    EXPECT_EQ(log.CountErrors(), 0);
}

// Records are found by id, so the second factory joins the existing record and logs a line instead
// of adding one. Both stocks are 0, which makes the saved record the same whichever factory writes
// it.
TEST_F(FactoryTest, TwoDepositsSharingAnIdShareOneRecord) {
    auto& first = AddDeposit(4, TypeResource::Iron, 50);
    auto& second = AddDeposit(4, TypeResource::Iron, 50);
    StartScene();
    Place(first, 0);
    Place(second, 0);
    EXPECT_EQ(log.Count("Some factories with id 4"), 1);
    EXPECT_EQ(Get<Gameplay::FactoriesController>().GetFactories().size(), 2u);
    Core::LoadSaveManager::Save();
    EXPECT_EQ(*SaveSystem::FromJsonText(SaveText())->FactoriesData, (std::vector<FactoryData>{{4, 0}}));
}

}  // namespace
