// World setup: the creator's containers and templates, the level's object list, deposit lookups and areas.
#include <gmock/gmock.h>

#include "engine/scene/Outline.h"
#include "game/economy/AreasHolder.h"
#include "game/entities/SceneObjects.h"
#include "game/player/Player.h"
#include "tests/support/EconomyScene.h"

namespace {

using Gameplay::CreatorController;

// An interactable object that is not a deposit. The level list can hold it and find its Id, yet a
// search for deposits must pass it over; the test never interacts with it, so both methods do
// nothing.
class Lever final : public Entities::InteractObject {
public:
    void Interact() override {}
    void CancelInteract() override {}
};

using WorldSetupTest = Testing::EconomyScene;

// The player hangs directly under the root, while buildings and resources go into their own
// containers below it.
TEST_F(WorldSetupTest, CreatorMakesThePlayerAndBuildingsUnderItsContainers) {
    StartScene();
    auto& creator = Get<CreatorController>();
    Engine::GameObject* root = runtime.Find("CreateObjects");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(creator.GetResources()->GetParent(), root);
    EXPECT_EQ(creator.GetBuildings()->GetParent(), root);

    Entities::PlayerSystem::Player* player = creator.CreatePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject().GetParent(), root);
    EXPECT_EQ(player->GetTransform().GetPosition(), glm::vec3(18.0f, 1.0f, 16.0f));

    Entities::Building::Factory* factory = creator.CreateBuilding(TypeBuilding::FactoryIron);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetGameObject().GetParent(), creator.GetBuildings());
    EXPECT_FALSE(factory->IsExtracting()) << "a created building only starts when it is placed";
    // The collider stays off until the factory is started on a deposit, so a building that is
    // still being positioned has none active.
    EXPECT_FALSE(factory->GetComponent<Engine::BoxCollider>()->IsEnabled());

    Entities::ResourceSystem::ResourceMine* gears = creator.CreateResource(TypeResource::Gears);
    ASSERT_NE(gears, nullptr);
    EXPECT_EQ(gears->GetTypeResource(), TypeResource::Gears);
    EXPECT_EQ(gears->GetGameObject().GetParent(), creator.GetResources());
}

// Gears can be created, but Stone and Iron cannot. The value 7 has no name in the enumeration, so
// the log shows the bare number. Each refusal returns null and leaves the resources container
// empty.
TEST_F(WorldSetupTest, KindsWithoutACreationRuleLogAnInformationLine) {
    StartScene();
    auto& creator = Get<CreatorController>();
    EXPECT_EQ(creator.CreateResource(TypeResource::Stone), nullptr);
    EXPECT_EQ(creator.CreateResource(TypeResource::Iron), nullptr);
    EXPECT_EQ(creator.CreateBuilding(static_cast<TypeBuilding>(7)), nullptr);
    ASSERT_EQ(log.Count("Not have logic create resource Stone"), 1);
    EXPECT_EQ(log.Count("Not have logic create resource Iron"), 1);
    EXPECT_EQ(log.Count("Not have logic create building 7"), 1);
    for (const auto& line : log.Lines()) {
        // True when the text begins with the phrase. The filter is needed because the log also
        // holds lines of other levels, such as the error of a first run without a save.
        if (line.text.rfind("Not have logic", 0) == 0) {
            EXPECT_EQ(line.level, Engine::LogLevel::Info);
        }
    }
    EXPECT_TRUE(creator.GetResources()->GetChildren().empty());
}

TEST_F(WorldSetupTest, LevelListInitialisesItsObjectsAndFindsOnlyDeposits) {
    auto& iron = AddDeposit(3, TypeResource::Iron, 10);
    auto& lever = runtime.CreateObject("Lever").AddComponent<Lever>();
    lever.Id = 8;
    StartScene();
    auto& level = *Core::BoxControllers::GetController<Gameplay::InitSceneObjectsController>();
    // Added after StartScene, so the lever becomes known through this list and InitObjects is
    // called again by hand below.
    level.interactObjects.emplace_back(lever);
    // A partly used power makes the reset visible: InitObjects has to bring 0.25 back to the
    // maximum.
    iron.SetCurrentPowerMine(0.25f);
    level.InitObjects();
    EXPECT_EQ(iron.CurrentPowerMine(), iron.GetMaxPowerMine())
        << "partial progress is not kept across starts";
    EXPECT_EQ(level.GetResourceById(3), &iron);
    EXPECT_EQ(level.GetResourceById(8), nullptr) << "a listed object that is no deposit";
    EXPECT_EQ(level.GetResourceById(99), nullptr);
    // The two failed lookups above return null without logging an error.
    EXPECT_EQ(log.CountErrors(), 1) << "only the first run's 'Not have save!'";
}

// Needs no started scene, since the list is filled by hand. With two stone deposits the earlier
// one in the list is returned, while a kind that is not listed gives null and a log line.
TEST_F(WorldSetupTest, SceneObjectsFindTheFirstDepositOfAKind) {
    auto& sceneObjects = runtime.CreateObject("SceneObjects").AddComponent<Core::SceneObjects>();
    auto& first = AddDeposit(1, TypeResource::Stone, 5);
    AddDeposit(2, TypeResource::Stone, 5);
    sceneObjects.resources = {first, *deposits[1]};
    EXPECT_EQ(sceneObjects.GetResource(TypeResource::Stone), &first);
    EXPECT_EQ(sceneObjects.GetResource(TypeResource::Gears), nullptr);
    EXPECT_EQ(log.Count("Not have resource with type Gears"), 1);
    EXPECT_EQ(sceneObjects.GetAllResource().size(), 2u);
}

TEST_F(WorldSetupTest, UsedAreaStaysHiddenWhenTheOthersShow) {
    auto& holder = runtime.CreateObject("Areas").AddComponent<BuildingSystem::AreasHolder>();
    for (int id = 1; id <= 3; ++id) {
        Engine::GameObject& object = runtime.CreateObject("Area", &holder.GetGameObject());
        // The areas start hidden, so their being visible later is the work of EnableAreas.
        object.SetActive(false);
        holder.areas.emplace_back(object.AddComponent<BuildingSystem::AreaBuilding>());
    }
    holder.EnableAreas();
    // Building on the middle area clears its IsActive flag. Hiding and showing all areas again
    // then brings back the first and the third, while EnableAreas leaves the used one hidden.
    holder.areas[1]->AddBuildingOnArea();
    holder.DisableAreas();
    holder.EnableAreas();
    EXPECT_TRUE(holder.areas[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(holder.areas[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(holder.areas[1]->IsActive);
    EXPECT_TRUE(holder.areas[2]->GetGameObject().ActiveSelf());
}

TEST_F(WorldSetupTest, OutlineSwitchesTheFirstEffectBelowTheObject) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 5);
    // The effect sits on the deposit's object or on one below it, so it is searched for downwards.
    // EnableOutline and DisableOutline have to reach this same component, otherwise its state
    // would not change.
    auto* outline = iron.GetGameObject().GetComponentInChildren<Engine::Outline>();
    ASSERT_NE(outline, nullptr);
    iron.EnableOutline();
    EXPECT_TRUE(outline->IsOn());
    iron.DisableOutline();
    EXPECT_FALSE(outline->IsOn());
}

}  // namespace
