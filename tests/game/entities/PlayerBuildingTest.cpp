// Carrying a building through the keys: the preview snaps green onto a free deposit and is placed there as
// a running factory, stays red on an occupied one, is never taken by the converter's resource, and goes
// when the choice is dropped.
#include <gmock/gmock.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/economy/BuildController.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "tests/game/entities/PlayerScene.h"
#include "tests/support/NearVec.h"

namespace {

using Entities::Building::Factory;
using testing::Contains;
using testing::Not;

// Two factories to place, and one already working on the first iron deposit.
constexpr const char* twoToPlace =
    R"({"BuildingsInInventory":[{"TypeBuilding":0,"Count":2}],"FactoriesData":[{"Id":1,"CountResource":0}]})";

const glm::vec4 red{1.0f, 0.0f, 0.0f, 0.3f};
const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.3f};

class PlayerBuildingTest : public Testing::PlayerScene {
protected:
    void SetUp() override {
        StartFrom(twoToPlace);
        BootStanding(false);
        Listen();
    }

    Factory* Preview() const { return ThePlayer().GetBuildingForBuild(); }
    static glm::vec4 Colour(const Factory& factory) { return factory.model->GetMaterial()->color; }
    glm::vec3 HoldingSpot() const { return Centre(*ThePlayer().buildingPosition); }
    static bool Pulses() {
        auto* panel = UI::UIManager::GetWindow<UI::InputWindow>();
        return UI::HighlightComponent::Find(panel->interactButton->GetGameObject())->IsHighlighted();
    }
    static int Held() { return Get<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron); }
    static std::size_t Placed() { return Get<Gameplay::FactoriesController>().GetFactories().size(); }

    // Walks near `target`, chooses the first building on the quick bar and aims the preview at it.
    void CarryTo(glm::vec3 target) {
        ASSERT_TRUE(WalkTo(target, 3.0f));
        Tap('1');
        ASSERT_NE(Preview(), nullptr);
        Testing::ExpectNear(Centre(*Preview()), HoldingSpot());
        EXPECT_EQ(Colour(*Preview()), red) << "red while it has no spot";
        ASSERT_TRUE(LookAt(target));
        Step();
    }
};

TEST_F(PlayerBuildingTest, SnapsOnlyOntoADepositWithASpotAndPlacesOnlyOnAFreeOne) {
    struct Case {
        const char* name;
        Entities::SceneObject* target;
        bool snaps;
        glm::vec4 colour;
        bool places;
    };
    auto* converterResource =
        runtime.Find("ConverterResource")->GetComponent<Entities::ResourceSystem::ResourceMine>();
    ASSERT_EQ(converterResource->GetPositionForFactoty(), nullptr) << "the converter's resource has no spot";
    const Case cases[] = {
        {"a free deposit", &Deposit(2), true, green, true},
        {"an occupied deposit", &Deposit(1), true, red, false},
        {"the converter's resource", converterResource, false, red, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const int heldBefore = Held();
        const std::size_t placedBefore = Placed();
        CarryTo(Centre(*c.target));
        Factory* preview = Preview();
        ASSERT_NE(preview, nullptr);

        EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), c.snaps ? c.target : nullptr);
        Testing::ExpectNear(Centre(*preview),
                            c.snaps ? Centre(*c.target->GetPositionForFactoty()) : HoldingSpot());
        EXPECT_EQ(Colour(*preview), c.colour);
        EXPECT_EQ(Pulses(), c.places) << "the interact button pulses for a place to build";
        if (c.snaps) {
            // A snapped preview stays on its spot in every frame drawn while the view turns over the deposit.
            float offSpot = 0.0f;
            ASSERT_TRUE(StepUntil(
                [&] {
                    offSpot = std::max(
                        offSpot, glm::distance(Centre(*preview), Centre(*c.target->GetPositionForFactoty())));
                    return pilot->Look(Centre(*c.target) + glm::vec3(0.0f, 0.4f, 0.0f), 0.5f);
                },
                2.0));
            EXPECT_LT(offSpot, 1e-3f);
        }

        Tap('e');
        EXPECT_EQ(Held(), heldBefore - (c.places ? 1 : 0));
        EXPECT_EQ(Placed(), placedBefore + (c.places ? 1 : 0));
        if (c.places) {
            EXPECT_THAT(journal, Contains("build FactoryIron"));
            EXPECT_EQ(Preview(), nullptr) << "the factory belongs to the level now";
            EXPECT_TRUE(preview->IsExtracting());
            EXPECT_EQ(preview->GetResourceMine(), c.target);
            EXPECT_EQ(preview->GetGameObject().GetParent(), c.target->GetPositionForFactoty());
            EXPECT_NE(Colour(*preview), green) << "its own look is back";
            EXPECT_FALSE(Pulses());
            const auto saved = SaveSystem::FromJsonText(folder.Read("SaveGame.json"));
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->BuildingsInInventory->front().Count, heldBefore - 1);
        } else {
            EXPECT_THAT(journal, Not(Contains("build FactoryIron")));
            EXPECT_EQ(Preview(), preview) << "still carried";
            Tap(Engine::KeyCode::Escape);
        }
    }
}

TEST_F(PlayerBuildingTest, DroppingTheChoiceRemovesThePreview) {
    CarryTo(Centre(Deposit(2)));
    Engine::Ref<Factory> preview = Preview();
    ASSERT_EQ(ThePlayer().GetSceneObjectForBuild(), &Deposit(2));
    const std::size_t placedBefore = Placed();

    Tap(Engine::KeyCode::Escape);
    EXPECT_EQ(ThePlayer().GetBuildingForBuild(), nullptr);
    EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), nullptr);
    EXPECT_FALSE(preview) << "the preview is destroyed";
    EXPECT_THAT(journal, Contains("unselect FactoryIron"));
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(Placed(), placedBefore);
    EXPECT_FALSE(Deposit(2).IsMine());
    Tap('e');
    EXPECT_EQ(Placed(), placedBefore) << "nothing left to place";
}

}  // namespace
