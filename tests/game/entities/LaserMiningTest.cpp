// The laser and mining in the game scene, through the mouse: a unit per mining power with its save and its
// notice, power kept across a pause, the laser's reach from point-blank to its end, the beam drawn to what
// it touches, and a sweep onto a neighbouring deposit.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/InteractionPlayer.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/SliderInteractWindow.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

using Entities::ResourceSystem::ResourceMine;
using testing::ElementsAre;

// How near the first iron deposit's centre the player stands to cut it: well within the laser's reach.
constexpr float cuttingDistance = 2.4f;
// From this far off, aimed at its centre, the same deposit lies a little short of the beam's end.
constexpr float edgeOfReach = 5.5f;
// Mining counts in whole frames: the frame the cut begins or ends may or may not drain, and float sums
// land either side of zero.
constexpr double oneFrame = Testing::frameTime * 1.01;

class LaserMiningTest : public Testing::PlayerScene {
protected:
    UI::Windows::SliderInteractWindow& Progress() const {
        return *UI::UIManager::GetWindow<UI::Windows::SliderInteractWindow>();
    }
    bool IsMining() const {
        return ThePlayer().GetComponent<Entities::PlayerSystem::InteractionPlayer>()->IsMining();
    }

    // Frames until the iron count grows, at most five seconds' worth.
    int FramesToNextIron() {
        const int before = Count(TypeResource::Iron);
        int frames = 0;
        while (Count(TypeResource::Iron) == before && frames < 300) {
            Step();
            ++frames;
        }
        return frames;
    }

    // Walks up to the first iron deposit and aims at it.
    ResourceMine& AimAtIron() {
        ResourceMine& iron = Deposit(1);
        EXPECT_TRUE(WalkTo(Centre(iron), cuttingDistance));
        EXPECT_TRUE(LookAt(Centre(iron)));
        return iron;
    }

    // How far `point` lies outside the deposit's box, shrunk by `margin` on every side; 0 inside it.
    static float OutsideOf(const ResourceMine& deposit, glm::vec3 point, float margin = 0.0f) {
        const glm::vec3 half = deposit.GetComponent<Engine::BoxCollider>()->size * 0.5f - margin;
        return glm::length(glm::max(glm::abs(point - Centre(deposit)) - half, glm::vec3(0.0f)));
    }
    glm::vec3 Muzzle() const { return Laser().laserView->GetTransform().GetPosition(); }
    // Where the beam is drawn to.
    glm::vec3 BeamEnd() const {
        const Engine::Transform& beam = Laser().laserView->GetTransform();
        return beam.GetPosition() + beam.Forward() * beam.GetLocalScale().z;
    }
    // The first deposit on the beam's line out to `reach`.
    std::optional<Engine::RaycastHit> OnBeam(float reach) {
        const Engine::Transform& beam = Laser().laserView->GetTransform();
        return Engine::Physics::Of(runtime).Raycast(beam.GetPosition(), beam.Forward(), reach,
                                                    Laser().mineMask);
    }
    // The alphas of the beam's pieces, from the muzzle out.
    std::vector<float> BeamAlphas() const {
        std::vector<float> alphas;
        for (const auto& part : Laser().beamParts) {
            alphas.push_back(part->GetMaterial()->color.a);
        }
        return alphas;
    }
};

TEST_F(LaserMiningTest, IronYieldsOneUnitAfterItsMiningPowerSavesItAndFlashesPlusOne) {
    BootStanding(false);
    Listen();
    ResourceMine& iron = AimAtIron();
    const int countBefore = iron.Count();

    pilot->PressMouse();
    Step();
    EXPECT_THAT(journal, ElementsAre("start mine 1"));
    EXPECT_TRUE(Progress().resourceInfoSlider->GetGameObject().ActiveSelf()) << "the bar shows";
    EXPECT_TRUE(Laser().laserEffect->ActiveSelf()) << "the spark is on the deposit";

    Step(30);
    EXPECT_EQ(Count(TypeResource::Iron), 0);
    EXPECT_NEAR(Progress().resourceInfoSlider->GetValue(), iron.GetMaxPowerMine() - 30 * Testing::frameTime,
                oneFrame)
        << "the bar runs down with the power left";

    const int frames = 30 + FramesToNextIron();
    EXPECT_NEAR(frames, iron.GetMaxPowerMine() / Testing::frameTime, 1.0) << "cut for its mining power";
    EXPECT_EQ(Count(TypeResource::Iron), 1);
    EXPECT_EQ(iron.Count(), countBefore - 1);
    EXPECT_FLOAT_EQ(iron.CurrentPowerMine(), iron.GetMaxPowerMine()) << "the next unit starts from full";

    Core::LoadSaveManager::Flush();
    const auto saved = SaveSystem::FromJsonText(folder.Read("SaveGame.json"));
    ASSERT_TRUE(saved.has_value());
    const auto& resources = *saved->Resources;
    const auto ironRecord = std::find_if(resources.begin(), resources.end(),
                                         [](const auto& r) { return r.TypeResource == TypeResource::Iron; });
    ASSERT_NE(ironRecord, resources.end());
    EXPECT_EQ(ironRecord->Count, 1) << "saved at once";

    EXPECT_EQ(Progress().extractResourceText->GetText(), "+1");
    EXPECT_TRUE(Progress().extractResourceImage->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsMining()) << "the beam stays on and the next unit begins";
    pilot->ReleaseMouse();
    Step(70);
    EXPECT_FALSE(Progress().extractResourceImage->GetGameObject().ActiveSelf()) << "the notice is over";
    EXPECT_FALSE(Progress().resourceInfoSlider->GetGameObject().ActiveSelf());
}

TEST_F(LaserMiningTest, SwitchedOffMidwayTheDepositKeepsItsDrainedPowerAndFinishesInTheRest) {
    BootStanding(false);
    ResourceMine& iron = AimAtIron();
    const float full = iron.GetMaxPowerMine();

    pilot->PressMouse();
    Step();
    Step(36);
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(IsMining());
    EXPECT_FALSE(Laser().IsLaserEnabled());
    EXPECT_FALSE(Progress().resourceInfoSlider->GetGameObject().ActiveSelf()) << "the bar hides";
    const float kept = iron.CurrentPowerMine();
    EXPECT_NEAR(kept, full - 36 * Testing::frameTime, oneFrame);

    Step(90);
    EXPECT_FLOAT_EQ(iron.CurrentPowerMine(), kept) << "nothing drains while the laser is off";
    EXPECT_EQ(Count(TypeResource::Iron), 0);

    pilot->PressMouse();
    Step();
    EXPECT_NEAR(FramesToNextIron(), kept / Testing::frameTime, 1.0) << "only the rest is left to cut";
    EXPECT_EQ(Count(TypeResource::Iron), 1);
}

TEST_F(LaserMiningTest, ADepositInSightButBeyondTheReachIsNotCut) {
    BootStanding(false);
    Listen();
    ResourceMine& iron = Deposit(1);
    ASSERT_TRUE(LookAt(Centre(iron)));
    const Engine::Transform& eye = ThePlayer().GetCamera()->GetTransform();
    const auto sight =
        Engine::Physics::Of(runtime).Raycast(eye.GetPosition(), eye.Forward(), 50.0f, Laser().mineMask);
    ASSERT_TRUE(sight.has_value());
    ASSERT_EQ(sight->gameObject, &iron.GetGameObject()) << "the crosshair is on the deposit";
    ASSERT_GT(sight->distance, Laser().sizeLaser + 1.0f);

    pilot->PressMouse();
    Step(120);
    EXPECT_TRUE(Laser().IsLaserEnabled());
    EXPECT_TRUE(Laser().IsOutOfReach());
    EXPECT_EQ(Laser().GetResourceMine(), nullptr);
    EXPECT_FALSE(Laser().laserEffect->ActiveSelf());
    EXPECT_THAT(journal, testing::IsEmpty());
    EXPECT_FALSE(IsMining());
    EXPECT_FLOAT_EQ(iron.CurrentPowerMine(), iron.GetMaxPowerMine());
    EXPECT_EQ(Count(TypeResource::Iron), 0);
}

TEST_F(LaserMiningTest, AgainstTheDepositTheLaserCutsItThoughTheMuzzleIsInsideItsBox) {
    BootStanding(false);
    ResourceMine& iron = Deposit(1);
    // Walked straight at its south side until the side stops the body.
    ASSERT_TRUE(WalkTo(Centre(iron) - glm::vec3(0.0f, 0.0f, cuttingDistance), 0.2f));
    glm::vec3 before = Feet();
    ASSERT_TRUE(StepUntil(
        [&] {
            pilot->Walk(Centre(iron), 0.0f);
            const bool stopped = glm::length(Feet() - before) < 1e-3f && OutsideOf(iron, Feet()) < 1.0f;
            before = Feet();
            return stopped;
        },
        15.0));
    pilot->Rest();
    ASSERT_TRUE(LookAt(Centre(iron) + glm::vec3(0.0f, 0.3f, 0.4f)));
    ASSERT_EQ(OutsideOf(iron, Muzzle(), 0.05f), 0.0f) << "the beam leaves from well inside the deposit's box";

    pilot->PressMouse();
    Step();
    EXPECT_EQ(Laser().GetResourceMine(), &iron);
    EXPECT_FALSE(Laser().IsOutOfReach());
    EXPECT_NEAR(FramesToNextIron(), iron.GetMaxPowerMine() / Testing::frameTime, 1.0);
    EXPECT_EQ(Count(TypeResource::Iron), 1);
}

TEST_F(LaserMiningTest, AtTheEndOfItsReachTheLaserStillCuts) {
    BootStanding(false);
    ResourceMine& iron = Deposit(1);
    ASSERT_TRUE(WalkTo(Centre(iron), edgeOfReach));
    ASSERT_TRUE(LookAt(Centre(iron)));
    const auto far = OnBeam(50.0f);
    ASSERT_TRUE(far.has_value());
    ASSERT_EQ(far->gameObject, &iron.GetGameObject());
    ASSERT_GT(far->distance, Laser().sizeLaser - 0.5f);
    ASSERT_LT(far->distance, Laser().sizeLaser);

    pilot->PressMouse();
    Step();
    EXPECT_EQ(Laser().GetResourceMine(), &iron);
    EXPECT_NEAR(FramesToNextIron(), iron.GetMaxPowerMine() / Testing::frameTime, 1.0);
}

TEST_F(LaserMiningTest, TheBeamEndsWhereItTouchesADepositAndFadesOutWhereItTouchesNothing) {
    BootStanding(false);
    ResourceMine& iron = Deposit(1);
    ASSERT_TRUE(LookAt(Centre(iron)));
    pilot->PressMouse();
    Step();
    ASSERT_TRUE(Laser().IsOutOfReach()) << "the deposit lies beyond the reach";
    EXPECT_FLOAT_EQ(Laser().laserView->GetTransform().GetLocalScale().z, Laser().sizeLaser);
    const std::vector<float> faded = BeamAlphas();
    ASSERT_GE(faded.size(), 3u);
    for (std::size_t i = 1; i < faded.size(); ++i) {
        EXPECT_LT(faded[i], faded[i - 1]) << "piece " << i << " is fainter than the one before";
    }
    EXPECT_LT(faded.back(), faded.front() * 0.5f) << "the far end fades out";

    pilot->ReleaseMouse();
    ASSERT_TRUE(WalkTo(Centre(iron), cuttingDistance));
    ASSERT_TRUE(LookAt(Centre(iron)));
    pilot->PressMouse();
    Step();
    ASSERT_FALSE(Laser().IsOutOfReach());
    const auto touched = OnBeam(Laser().sizeLaser);
    ASSERT_TRUE(touched.has_value());
    EXPECT_NEAR(Laser().laserView->GetTransform().GetLocalScale().z, touched->distance, 1e-3f)
        << "drawn up to the rock, not through it";
    EXPECT_LT(glm::length(BeamEnd() - Laser().laserEffect->GetTransform().GetPosition()), 1e-3f)
        << "the spark sits at the beam's end";
    // One unbroken piece at full strength from the muzzle to the rock.
    const auto& parts = Laser().beamParts;
    EXPECT_FLOAT_EQ(BeamAlphas().front(), faded.front());
    EXPECT_FLOAT_EQ(parts.front()->GetGameObject().GetTransform().GetLocalScale().y,
                    static_cast<float>(parts.size()));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        EXPECT_FALSE(parts[i]->GetGameObject().ActiveSelf()) << "piece " << i;
    }
}

TEST_F(LaserMiningTest, SweptStraightOntoANeighbouringDepositTheBeamKeepsCuttingTheFirst) {
    // A stone deposit against the first iron deposit's east side, with no gap for the beam to cross.
    BootStanding(false, [](Scenes::GameContent& content) {
        Scenes::DepositData stone;
        stone.id = 8;
        stone.kind = TypeResource::Stone;
        stone.count = 90;
        stone.maxPowerMine = 1.0f;
        stone.position = {24.8f, 0.6f, 21.0f};
        stone.size = {1.8f, 1.2f, 1.8f};
        content.level.deposits.push_back(stone);
    });
    Listen();
    ResourceMine& iron = Deposit(1);
    ResourceMine& stone = Deposit(8);
    // South of the seam, so that both deposits show their south faces side by side.
    ASSERT_TRUE(WalkTo({23.5f, 0.0f, 17.5f}, 0.2f));
    ASSERT_TRUE(LookAt(Centre(iron)));
    pilot->PressMouse();
    Step();
    ASSERT_EQ(Laser().GetResourceMine(), &iron);

    bool keptTheFirst = true;
    ASSERT_TRUE(StepUntil(
        [&] {
            keptTheFirst = keptTheFirst && Laser().GetResourceMine() == &iron;
            return pilot->Look(Centre(stone), 0.5f);
        },
        4.0));
    Step();
    const Engine::Transform& beam = Laser().laserView->GetTransform();
    const auto onBeam = Engine::Physics::Of(runtime).Raycast(beam.GetPosition(), beam.Forward(),
                                                             Laser().sizeLaser, Laser().mineMask);
    ASSERT_TRUE(onBeam.has_value());
    ASSERT_EQ(onBeam->gameObject, &stone.GetGameObject())
        << "the beam is on the stone now " << onBeam->gameObject->GetName() << " " << onBeam->point.x << ","
        << onBeam->point.y << "," << onBeam->point.z << " d " << onBeam->distance << " feet " << Feet().x
        << "," << Feet().z;

    EXPECT_TRUE(keptTheFirst);
    EXPECT_TRUE(StepUntil([&] { return Count(TypeResource::Iron) == 1; }, 2.0)) << "the iron is still mined";
    EXPECT_EQ(Laser().GetResourceMine(), &iron);
    EXPECT_FLOAT_EQ(stone.CurrentPowerMine(), stone.GetMaxPowerMine());
    EXPECT_EQ(Count(TypeResource::Stone), 0);
    EXPECT_THAT(journal, ElementsAre("start mine 1"));
}

}  // namespace
