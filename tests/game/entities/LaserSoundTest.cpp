// The laser's sounds in the game scene: a start as it switches on, a looping hum while it cuts whose pitch
// climbs with the unit, a hit for each unit, and the stop sound when it switches off or leaves the rock.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/services/AudioManager.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

using Entities::ResourceSystem::ResourceMine;

// Where WalkTo stops the player, measured from the deposit's centre; both tests rely on the beam
// touching the deposit from here.
constexpr float cuttingDistance = 2.4f;

class LaserSoundTest : public Testing::PlayerScene {
protected:
    // Reads the recording of played, stopped and pitched channels, so the tests check sounds
    // without hearing any.
    const Engine::NullAudioDevice& Device() { return *Engine::Audio::Of(runtime).Recorder(); }
    static Core::AudioManager& Audio() { return *Core::AudioManager::Instance(); }

    // From now on Heard counts what plays.
    void Mark() { heardFrom = Device().GetPlayed().size(); }
    // Counts the entries from index heardFrom to the end of the played list. Without a Mark that
    // index is 0 and the whole recording counts.
    int Heard(const std::string& clip) {
        const auto& played = Device().GetPlayed();
        return static_cast<int>(std::count_if(played.begin() + static_cast<std::ptrdiff_t>(heardFrom),
                                              played.end(),
                                              [&](const auto& entry) { return entry.clip == clip; }));
    }
    float HumPitch() { return Device().GetPitch(Audio().humAudio->GetChannel()); }
    // Straight line between the two limits: a mined share of 0 gives the lowest pitch, 0.5 the
    // midpoint and 1 the highest.
    static float PitchFor(const ResourceMine& mine) {
        return Core::AudioManager::humLowestPitch +
               (Core::AudioManager::humHighestPitch - Core::AudioManager::humLowestPitch) * mine.MinedShare();
    }

    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
    // this one returns the deposit.
    ResourceMine& AimAtIron() {
        ResourceMine& iron = Deposit(1);
        EXPECT_TRUE(WalkTo(Centre(iron), cuttingDistance));
        EXPECT_TRUE(LookAt(Centre(iron)));
        return iron;
    }

    std::size_t heardFrom = 0;
};

TEST_F(LaserSoundTest, TheLaserStartsHumsHigherAsTheUnitComesLooseHitsForEachUnitAndStops) {
    BootStanding(false);
    ResourceMine& iron = AimAtIron();
    Mark();
    pilot->PressMouse();
    Step();
    EXPECT_EQ(Heard("LaserStart"), 1);
    Step();
    ASSERT_TRUE(Audio().IsHumming());
    EXPECT_EQ(Heard("LaserHum"), 1);
    const auto& played = Device().GetPlayed();
    // Searches from the back, so it finds the latest hum. The iterator is used before the next
    // Step, which may add entries to the list.
    const auto hum = std::find_if(played.rbegin(), played.rend(),
                                  [](const auto& entry) { return entry.clip == "LaserHum"; });
    ASSERT_NE(hum, played.rend());
    EXPECT_TRUE(hum->loop);

    Step(30);
    // Kept for two comparisons: the pitch must rise above it later in this unit and fall below it
    // once the next unit begins.
    const float early = HumPitch();
    EXPECT_NEAR(early, PitchFor(iron), 0.02f);
    Step(15);
    EXPECT_GT(HumPitch(), early) << "higher as the power runs down";

    const int before = Count(TypeResource::Iron);
    ASSERT_TRUE(StepUntil([&] { return Count(TypeResource::Iron) > before; }, 5.0));
    EXPECT_EQ(Heard("HitPick"), 1);
    // StepUntil returns as soon as the count grows; one more frame lets the hum follow the fresh
    // unit before its pitch is read.
    Step();
    EXPECT_LT(HumPitch(), early) << "a fresh unit starts low again";
    EXPECT_TRUE(Audio().IsHumming());
    EXPECT_EQ(Heard("LaserHum"), 1) << "one loop throughout";

    // Read while the hum still plays, to look for this channel among the stopped ones afterwards.
    const int humChannel = Audio().humAudio->GetChannel();
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(Audio().IsHumming());
    EXPECT_THAT(Device().GetStopped(), testing::Contains(humChannel));
    EXPECT_EQ(Heard("LaserStop"), 1);
}

TEST_F(LaserSoundTest, LeavingTheDepositStopsTheHumWhileTheLaserStaysOn) {
    BootStanding(false);
    ResourceMine& iron = AimAtIron();
    pilot->PressMouse();
    Step(10);
    ASSERT_TRUE(Audio().IsHumming());
    // Marked with the hum already running, so the two stop counts below add up from here: one for
    // leaving the rock, a second for the release.
    Mark();
    // Up over the deposit, into the open air.
    ASSERT_TRUE(LookAt(Centre(iron) + glm::vec3(0.0f, 3.0f, 0.0f)));
    Step();
    EXPECT_TRUE(Laser().IsLaserEnabled());
    EXPECT_FALSE(Audio().IsHumming());
    EXPECT_EQ(Heard("LaserStop"), 1);
    pilot->ReleaseMouse();
    Step();
    EXPECT_EQ(Heard("LaserStop"), 2) << "switching off winds down whether it cut or not";
}

}  // namespace
