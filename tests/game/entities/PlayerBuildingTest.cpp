// Carrying a building through the keys: the preview snaps green onto a free deposit within reach and is
// placed there as a running factory with a thud; anywhere else it rests red on the ground in front of the
// player, the line beside the crosshair says why, and E is refused with a sound and a shake of the line,
// changing nothing else. Dropping the choice removes the preview.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/control/BuildingPlacer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/economy/BuildController.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/Localizator.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "tests/game/entities/AimLine.h"
#include "tests/game/entities/PlayerScene.h"
#include "tests/support/NearVec.h"

namespace {

using Entities::Building::Factory;
using Placement = Entities::PlayerSystem::Player::Placement;
using testing::Contains;
using testing::Not;

// Two factories to place, and one already working on the first iron deposit.
constexpr const char* twoToPlace =
    R"({"BuildingsInInventory":[{"TypeBuilding":0,"Count":2}],"FactoriesData":[{"Id":1,"CountResource":0}]})";

// Compared with the preview's material colour exactly, alpha included, so a change of tint in the
// game has to be repeated here.
const glm::vec4 red{1.0f, 0.0f, 0.0f, 0.3f};
const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.3f};

// Every test begins with two factories held and one placed. Input goes through the pilot and Tap,
// and the results are read back from the player, the placer, the controllers, the line's text and
// the recorded sounds.
class PlayerBuildingTest : public Testing::PlayerScene {
protected:
    void SetUp() override {
        // The save comes before the boot so that the scene starts from it. Listening begins last,
        // which keeps events of the boot out of the journal.
        StartFrom(twoToPlace);
        BootStanding(false, [](Scenes::GameContent& content) { content.language = TypeLanguage::EN; });
        Listen();
    }

    // Null while nothing is carried, both before a choice and after placing or dropping it.
    Factory* Preview() const { return ThePlayer().GetBuildingForBuild(); }
    Engine::BuildingPlacer& Placer() { return *Engine::BuildingPlacer::Instance(runtime); }
    static glm::vec4 Colour(const Factory& factory) { return factory.model->GetMaterial()->color; }
    static bool Pulses() {
        auto* panel = UI::UIManager::GetWindow<UI::InputWindow>();
        return UI::HighlightComponent::Find(panel->interactButton->GetGameObject())->IsHighlighted();
    }
    static int Held() { return Get<Gameplay::BuildController>().GetCountBuilding(TypeBuilding::FactoryIron); }
    // Includes the factory from the save, so it starts at 1 and a comparison needs a count taken
    // beforehand.
    static std::size_t Placed() { return Get<Gameplay::FactoriesController>().GetFactories().size(); }
    std::string Says() const { return Testing::AimLineSays(runtime); }
    // The step gives the line a frame to show the new language before Says reads it.
    void SayIn(TypeLanguage language) {
        Localization::Localizator::Instance()->ChangeLanguage(language);
        Step();
    }
    // Counts over the whole recording, with no starting mark, so callers take a count first and
    // compare the difference.
    int Sounded(const std::string& clip) {
        const auto& played = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const auto& entry) { return entry.clip == clip; }));
    }

    // Upright on the ground, a few steps ahead of the player whatever the camera's tilt.
    void ExpectOnTheGroundAhead(const Factory& preview) const {
        const glm::vec3 at = Centre(preview);
        EXPECT_NEAR(at.y, 0.0f, 0.02f) << "on the ground";
        Testing::ExpectNear(preview.GetTransform().Up(), {0.0f, 1.0f, 0.0f});
        // Only the horizontal offset matters for distance and direction, so the height is dropped
        // before measuring.
        glm::vec3 across = at - Feet();
        across.y = 0.0f;
        EXPECT_GT(glm::length(across), 2.0f) << "clear of the player";
        EXPECT_LT(glm::length(across), 4.0f) << "within reach";
        // A dot product above 0.99 between unit vectors keeps the preview within about eight
        // degrees of the player's forward direction.
        EXPECT_GT(glm::dot(glm::normalize(across), ThePlayer().GetTransform().Forward()), 0.99f) << "ahead";
    }

    // Walks near `target`, chooses the first building on the quick bar and aims at `target`.
    void CarryTo(glm::vec3 target, float distance) {
        ASSERT_TRUE(WalkTo(target, distance));
        Tap('1');
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(Placer().GetMode(), Engine::BuildingPlacer::Mode::Place);
        EXPECT_EQ(Placer().GetPreview(), &Preview()->GetGameObject());
        ASSERT_TRUE(LookAt(target));
        // One more frame after the aim settles, so that the placement and the line reflect the
        // final view.
        Step();
    }
};

TEST_F(PlayerBuildingTest, TheLineSaysWhetherAndWhyTheBuildingCanGoWhereTheCrosshairIs) {
    // One row per outcome. The expected placement also decides the rest: Valid selects the checks
    // for a snapped, buildable preview, anything else those for a refused one.
    struct Case {
        const char* name;
        Entities::SceneObject* target;
        float distance;
        Placement placement;
        const char* says;
        const char* saysInRussian;
    };
    // A resource without a factory spot, needed for the row where the crosshair is on a resource
    // yet nothing can be built there.
    auto* converterResource =
        runtime.Find("ConverterResource")->GetComponent<Entities::ResourceSystem::ResourceMine>();
    ASSERT_EQ(converterResource->GetPositionForFactoty(), nullptr) << "the converter's resource has no spot";
    // The rows share one scene, so each starts from what the last one left. The valid row uses up
    // one of the two held factories, which leaves one to carry through the three refusals.
    const Case cases[] = {
        {"a free deposit", &Deposit(2), 3.0f, Placement::Valid, "icon_confirm Iron deposit",
         "icon_confirm Залежь железа"},
        {"an occupied deposit", &Deposit(1), 3.0f, Placement::Occupied, "icon_cancel Occupied",
         "icon_cancel Занято"},
        {"a free deposit out of reach", &Deposit(3), 9.0f, Placement::OutOfReach, "icon_cancel Out of reach",
         "icon_cancel Слишком далеко"},
        {"the converter's resource", converterResource, 3.0f, Placement::AimAtFreeDeposit,
         "icon_cancel Aim at a free deposit", "icon_cancel Наведите на свободную залежь"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Taken anew in each row, since the valid row changes them: held goes from 2 to 1 and
        // placed from 1 to 2.
        const int heldBefore = Held();
        const std::size_t placedBefore = Placed();
        const int thuds = Sounded("Placed");
        const int refusals = Sounded("Refused");
        CarryTo(Centre(*c.target), c.distance);
        Factory* preview = Preview();
        ASSERT_NE(preview, nullptr);
        const bool valid = c.placement == Placement::Valid;

        EXPECT_EQ(ThePlayer().GetPlacement(), c.placement);
        EXPECT_EQ(Says(), c.says);
        SayIn(TypeLanguage::RU);
        EXPECT_EQ(Says(), c.saysInRussian);
        SayIn(TypeLanguage::EN);
        EXPECT_EQ(Placer().IsPreviewValid(), valid) << "the outline's pattern";
        EXPECT_EQ(Colour(*preview), valid ? green : red);
        EXPECT_EQ(Pulses(), valid) << "the interact button pulses for a place to build";
        EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), valid ? c.target : nullptr);
        if (valid) {
            // A snapped preview stays on its spot in every frame drawn while the view turns over the deposit.
            const glm::vec3 spot = Centre(*c.target->GetPositionForFactoty());
            float offSpot = 0.0f;
            // The largest offset over the whole turn is kept, so a single frame off the spot fails
            // the check even if the preview snaps back by the end.
            ASSERT_TRUE(StepUntil(
                [&] {
                    offSpot = std::max(offSpot, glm::distance(Centre(*preview), spot));
                    return pilot->Look(Centre(*c.target) + glm::vec3(0.0f, 0.4f, 0.0f), 0.5f);
                },
                2.0));
            EXPECT_LT(offSpot, 1e-3f);
        } else {
            ExpectOnTheGroundAhead(*preview);
        }

        // Where the preview stood before E, to show after a refusal that it has not moved.
        const glm::vec3 before = Centre(*preview);
        Tap('e');
        EXPECT_EQ(Held(), heldBefore - (valid ? 1 : 0));
        EXPECT_EQ(Placed(), placedBefore + (valid ? 1 : 0));
        EXPECT_EQ(Sounded("Placed"), thuds + (valid ? 1 : 0));
        EXPECT_EQ(Sounded("Refused"), refusals + (valid ? 0 : 1));
        if (valid) {
            EXPECT_THAT(journal, Contains("build FactoryIron"));
            EXPECT_EQ(Preview(), nullptr) << "the factory belongs to the level now";
            EXPECT_EQ(Placer().GetMode(), Engine::BuildingPlacer::Mode::None);
            // The pointer taken before E still serves here: the carried preview itself becomes the
            // placed factory, not a copy of it.
            EXPECT_TRUE(preview->IsExtracting());
            EXPECT_EQ(preview->GetResourceMine(), c.target);
            EXPECT_EQ(preview->GetGameObject().GetParent(), c.target->GetPositionForFactoty());
            EXPECT_NE(Colour(*preview), green) << "its own look is back";
            // The deposit is the new factory's front now, so the crosshair is on the factory.
            EXPECT_EQ(ThePlayer().GetInteractObject(), preview);
            EXPECT_TRUE(Pulses());
            // Flush gets the save onto disk before the file is read back. The record must show one
            // factory fewer than before E, here 1.
            Core::LoadSaveManager::Flush();
            const auto saved = SaveSystem::FromJsonText(folder.Read("SaveGame.json"));
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->BuildingsInInventory->front().Count, heldBefore - 1);
            // The choice is already used up, so the row skips the shake checks and the Escape that
            // drops a carried building.
            continue;
        }
        // The line shakes and settles back; nothing else moves.
        const Engine::Transform& line = Testing::AimLineObject(runtime).GetTransform();
        const float rest = line.GetLocalPosition().x;
        float swing = 0.0f;
        // The predicate never holds, so this runs the full 0.6 seconds and its false result is
        // ignored. The largest swing to either side is recorded on the way.
        StepUntil(
            [&] {
                swing = std::max(swing, std::abs(line.GetLocalPosition().x - rest));
                return false;
            },
            0.6);
        EXPECT_GT(swing, 4.0f) << "the line shook";
        EXPECT_FLOAT_EQ(line.GetLocalPosition().x, rest) << "and came back";
        // The journal was cleared at the start of the row, so a build noted in the valid row
        // cannot show up here.
        EXPECT_THAT(journal, Not(Contains("build FactoryIron")));
        EXPECT_EQ(Preview(), preview) << "still carried";
        EXPECT_EQ(ThePlayer().GetPlacement(), c.placement);
        EXPECT_EQ(Says(), c.says);
        Testing::ExpectNear(Centre(*preview), before);
        // Drops the carried building, so that the next row's key press chooses afresh.
        Tap(Engine::KeyCode::Escape);
    }
}

TEST_F(PlayerBuildingTest, AwayFromADepositThePreviewRestsUprightOnTheGroundInFrontOfThePlayer) {
    Tap('1');
    ASSERT_NE(Preview(), nullptr);
    {
        SCOPED_TRACE("from the moment it is chosen");
        // Checked straight after the key press, with no aiming or extra step, so a preview that
        // first appears elsewhere and moves later would fail.
        ExpectOnTheGroundAhead(*Preview());
    }
    // Away from every deposit, towards the open ground: up at the sky, level, and down at the feet.
    const glm::vec3 away = Feet() + glm::vec3(0.0f, 0.0f, -6.0f);
    // Heights are added to the feet's level at a point six units away, so the last one aims below
    // the ground.
    for (const float height : {8.0f, 1.6f, -4.0f}) {
        SCOPED_TRACE(height);
        ASSERT_TRUE(LookAt(away + glm::vec3(0.0f, height, 0.0f)));
        Step();
        EXPECT_EQ(ThePlayer().GetPlacement(), Placement::AimAtFreeDeposit);
        ExpectOnTheGroundAhead(*Preview());
    }
}

TEST_F(PlayerBuildingTest, AimedWhereThePreviewMeetsAPlacedFactoryItHoldsStillAndKeepsOutOfIt) {
    // The only factory at this point, the one from the save, standing on the first deposit's spot.
    Factory& placed = *Get<Gameplay::FactoriesController>().GetFactories().front();
    // Against the placed factory's wall, with the occupied deposit just behind it within reach.
    ASSERT_TRUE(WalkTo(Centre(placed) + glm::vec3(0.0f, 0.0f, 1.7f), 0.2f));
    Tap('1');
    ASSERT_TRUE(LookAt(Centre(Deposit(1))));
    // The look comes to rest.
    pilot->Rest();
    // Half a second or so for view and preview to settle, since the position recorded next is the
    // reference for every later frame.
    Step(30);
    Factory& preview = *Preview();
    ASSERT_EQ(ThePlayer().GetPlacement(), Placement::Occupied);
    const glm::vec3 at = Centre(preview);
    const std::string says = Says();
    // Each frame is compared with the first position rather than the previous frame's, so slow
    // drift is caught as well as flicker between two places.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        ASSERT_EQ(ThePlayer().GetPlacement(), Placement::Occupied);
        ASSERT_EQ(Says(), says);
        ASSERT_EQ(Colour(preview), red);
        ASSERT_LT(glm::distance(Centre(preview), at), 1e-4f);
    }
    EXPECT_GT(glm::distance(at, Centre(placed)), 0.5f) << "not face against face with the placed one";
}

TEST_F(PlayerBuildingTest, DroppingTheChoiceRemovesThePreview) {
    CarryTo(Centre(Deposit(2)), 3.0f);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show after
    // the Escape.
    Engine::Ref<Factory> preview = Preview();
    ASSERT_EQ(ThePlayer().GetSceneObjectForBuild(), &Deposit(2));
    const std::size_t placedBefore = Placed();

    Tap(Engine::KeyCode::Escape);
    EXPECT_EQ(ThePlayer().GetBuildingForBuild(), nullptr);
    EXPECT_EQ(ThePlayer().GetSceneObjectForBuild(), nullptr);
    EXPECT_FALSE(preview) << "the preview is destroyed";
    EXPECT_EQ(Placer().GetMode(), Engine::BuildingPlacer::Mode::None);
    EXPECT_THAT(journal, Contains("unselect FactoryIron"));
    // Both are still held: carrying a building takes nothing from the inventory, only placing it
    // does.
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(Placed(), placedBefore);
    EXPECT_FALSE(Deposit(2).IsMine());
    Step();
    EXPECT_EQ(Says(), "icon_iron Iron deposit") << "the line names what is in view again";
    // The crosshair is still on a free deposit, so a choice left behind by the Escape would be
    // built here.
    Tap('e');
    EXPECT_EQ(Placed(), placedBefore) << "nothing left to place";
}

}  // namespace
