// The audio service: the volumes, the music cycle, the effect sources shared by kind and weight, the laser's
// hum and the volume fades.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "game/services/AudioManager.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Clip = Core::AudioManager::Clip;
using testing::ElementsAre;

constexpr int sampleRate = 22050;
// Fine enough to see a track start late or a fade step come early.
constexpr double tick = 0.01;
// The volume every source starts with, as a designer would leave it.
constexpr float designerVolume = 0.5f;

// The samples are silent; only name and length matter to the tests. Rounding keeps a clip from
// losing a sample when the product lands just under a whole number: 0.3 s gives 6615 samples.
Clip MakeClip(const std::string& name, double seconds) {
    const auto samples = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    return std::make_shared<const Engine::AudioClip>(name, sampleRate, std::vector<float>(samples, 0.0f));
}

// Build() wires a manager to real sources in the test runtime, and the tests read the outcome back
// from the null device's record of started clips. Channels in that record are turned into source
// names, so an expectation says both what played and where.
class AudioManagerTest : public Testing::RuntimeTest {
protected:
    // The fields are set inside the build scope, as the scene sets them, so the creation hook sees them.
    Core::AudioManager& Build(std::vector<Clip> musics, int effectSources = 3) {
        // Lives until Build returns, by which time all the fields below are filled, so their order
        // among themselves does not matter to the hook.
        Engine::Runtime::BuildScope scope(runtime);
        Engine::GameObject& object = runtime.CreateObject("AudioManager");
        Core::AudioManager& manager = object.AddComponent<Core::AudioManager>();
        // Each source sits on its own child object. Its volume of 0.5 lets a test tell a source
        // the manager has left alone from one it has set.
        auto source = [&] {
            auto& made = runtime.CreateObject("Source", &object).AddComponent<Engine::AudioSource>();
            made.SetVolume(designerVolume);
            return &made;
        };
        music = source();
        // At least three are needed, since sounds[0] to sounds[2] are taken below. The list is
        // appended to, so Build is meant to be called once per test.
        for (int i = 0; i < effectSources; ++i) {
            sounds.push_back(source());
        }
        hum = source();
        manager.mainAudio = *music;
        manager.soundAudio1 = *sounds[0];
        manager.soundAudio2 = *sounds[1];
        manager.soundAudio3 = *sounds[2];
        // Sources past the third go into the open-ended list: seven effect sources mean three
        // named fields and four entries here.
        for (std::size_t i = 3; i < sounds.size(); ++i) {
            manager.moreSoundAudios.emplace_back(*sounds[i]);
        }
        manager.humAudio = *hum;
        manager.musics = std::move(musics);
        manager.clickButton = click;
        manager.completeConvert = convert;
        manager.hitPick = hit;
        manager.laserStart = MakeClip("laserStart", 0.3);
        manager.laserHum = MakeClip("hum", 1.0);
        manager.laserStop = MakeClip("laserStop", 0.3);
        manager.craft = MakeClip("craft", 0.3);
        manager.placed = MakeClip("placed", 0.3);
        // Four clips for growing shares of a collection, named from collected1, so the name's
        // number is one above the index.
        for (int count = 1; count <= 4; ++count) {
            manager.collected.push_back(MakeClip("collected" + std::to_string(count), 0.3));
        }
        manager.factoryFull = MakeClip("factoryFull", 0.3);
        manager.questComplete = MakeClip("quest", 0.3);
        manager.windowOpen = MakeClip("windowOpen", 0.3);
        manager.windowClose = MakeClip("windowClose", 0.3);
        manager.refused = MakeClip("refused", 0.3);
        return manager;
    }

    Core::AudioManager& BuildWithOneTrack() { return Build({MakeClip("music0", 1.0)}); }

    // What the device played since the test began, as "source clip": the source is "music", "hum" or
    // "sound1", "sound2", ….
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        const auto& all = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
        // Entries before `playedBefore` belong to earlier tests in the same process.
        for (std::size_t i = playedBefore; i < all.size(); ++i) {
            // The channel is looked up now, not when the clip began. If a channel has since passed
            // to another source, the name would be that source's, which is why PlayedClips exists.
            played.push_back(SourceName(all[i].channel) + " " + all[i].clip);
        }
        return played;
    }

    // The clips alone, for a test where channels change hands.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& played : PlayedEntries()) {
            clips.push_back(played.clip);
        }
        return clips;
    }

    std::vector<Engine::NullAudioDevice::Played> PlayedEntries() {
        const auto& all = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
        // A copy, so it stays valid while more clips play. A reference into the returned list must
        // not outlive the statement that made the call.
        return {all.begin() + static_cast<std::ptrdiff_t>(playedBefore), all.end()};
    }

    // Starts the cycle and runs the game clock for `seconds`, noting each start as "clip at <ms>"; the cycle
    // is started once more after `againAfter` frames, when given.
    std::vector<std::string> MusicStarts(Core::AudioManager& manager, double seconds, long againAfter = -1) {
        std::vector<std::string> starts;
        // Counting from the present size leaves out whatever was played before the cycle starts.
        std::size_t seen = Engine::Audio::Of(runtime).Recorder()->GetPlayed().size();
        // Run after each frame, so a start is dated to the frame it happened in, that is to 10 ms.
        // `seen` moves on with each entry, so a start is listed once.
        const auto note = [&] {
            const auto& all = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
            for (; seen < all.size(); ++seen) {
                // A track on a wrong source yields text that matches no expectation and names the
                // clip in the failure output.
                starts.push_back(SourceName(all[seen].channel) == "music"
                                     ? all[seen].clip + " at " +
                                           std::to_string(std::lround(runtime.Time() * 1000))
                                     : "not on the music source: " + all[seen].clip);
            }
        };
        manager.PlayMusic();
        // The first track begins inside PlayMusic itself, so it has to be noted before the clock
        // moves to be dated 0.
        note();
        // Rounded because a division such as 1.3 / 0.01 may land slightly beside 130. Frames count
        // from 1, so the default `againAfter` of -1 matches none of them.
        for (long frame = 1; frame <= std::lround(seconds / tick); ++frame) {
            Step(1, tick);
            if (frame == againAfter) {
                manager.PlayMusic();
            }
            note();
        }
        return starts;
    }

    std::string SourceName(int channel) const {
        // Sources are told apart by the channel they hold at this moment, so the name is only as
        // lasting as that assignment.
        if (channel == music->GetChannel()) {
            return "music";
        }
        if (channel == hum->GetChannel()) {
            return "hum";
        }
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            if (channel == sounds[i]->GetChannel()) {
                return "sound" + std::to_string(i + 1);
            }
        }
        return "other";
    }

    // Effects of different lengths, so one source frees up before the others.
    Clip click = MakeClip("click", 0.1);
    Clip convert = MakeClip("convert", 0.3);
    Clip hit = MakeClip("hit", 0.3);
    // How many effect sources play `clip` now.
    int Sounding(const std::string& clip) const {
        return static_cast<int>(
            std::count_if(sounds.begin(), sounds.end(), [&](const Engine::AudioSource* sound) {
                // The order matters: a source that has not played has a null clip, and the first
                // test keeps it from being dereferenced.
                return sound->IsPlaying() && sound->GetClip()->GetName() == clip;
            }));
    }

    // These pointers are null or empty until Build runs. The objects belong to the runtime; the
    // fixture only observes them.
    Engine::AudioSource* music = nullptr;
    std::vector<Engine::AudioSource*> sounds;
    Engine::AudioSource* hum = nullptr;
    // The null device keeps everything played in the whole program.
    std::size_t playedBefore = Engine::Audio::Of(runtime).Recorder()->GetPlayed().size();
};

TEST_F(AudioManagerTest, MusicVolumeIsCappedAtPointFour) {
    struct Case {
        float value;
        float expected;
    };
    // 0.4 and 0.41 stand on either side of the cap: the first passes as it is, the second is cut
    // to 0.4. The setting and the source must agree in each case.
    const Case cases[] = {{1.0f, 0.4f}, {0.3f, 0.3f}, {0.4f, 0.4f}, {0.41f, 0.4f}, {0.0f, 0.0f}};
    Core::AudioManager& manager = BuildWithOneTrack();
    for (const Case& c : cases) {
        manager.ChangeMusicVolume(c.value);
        EXPECT_FLOAT_EQ(manager.GetVolumeMusic(), c.expected) << c.value;
        EXPECT_FLOAT_EQ(music->GetVolume(), c.expected) << c.value;
    }
    for (const Engine::AudioSource* sound : sounds) {
        EXPECT_FLOAT_EQ(sound->GetVolume(), designerVolume) << "the sound sources are not the music's";
    }
}

TEST_F(AudioManagerTest, SoundVolumeGoesUncappedToEveryEffectSourceAndTheHum) {
    // Five sources, so two of them come from the additional list and must follow the volume like
    // the three named ones.
    Core::AudioManager& manager = Build({MakeClip("music0", 1.0)}, 5);
    for (float value : {0.7f, 1.0f}) {
        manager.ChangeSoundVolume(value);
        EXPECT_FLOAT_EQ(manager.GetVolumeSound(), value);
        for (const Engine::AudioSource* sound : sounds) {
            EXPECT_FLOAT_EQ(sound->GetVolume(), value);
        }
        EXPECT_FLOAT_EQ(hum->GetVolume(), value);
    }
    EXPECT_FLOAT_EQ(music->GetVolume(), designerVolume);
}

TEST_F(AudioManagerTest, DisableSilencesEverythingAndEnableRestoresTheMaximums) {
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.DisableVolume();
    EXPECT_FLOAT_EQ(manager.GetVolumeMusic(), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetVolumeSound(), 0.0f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.0f);
    for (const Engine::AudioSource* sound : sounds) {
        EXPECT_FLOAT_EQ(sound->GetVolume(), 0.0f);
    }

    // Enabling sets 0.4 and 1.0, not what was in force before DisableVolume: the sources had begun
    // at 0.5.
    manager.EnableVolume();
    EXPECT_FLOAT_EQ(manager.GetVolumeMusic(), 0.4f);
    EXPECT_FLOAT_EQ(manager.GetVolumeSound(), 1.0f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.4f);
    for (const Engine::AudioSource* sound : sounds) {
        EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
    }
}

TEST_F(AudioManagerTest, MusicCyclePlaysEveryTrackInOrderEachWhenThePreviousEnds) {
    Core::AudioManager& manager =
        Build({MakeClip("music0", 0.3), MakeClip("music1", 0.2), MakeClip("music2", 0.1)});
    manager.ChangeMusicVolume(0.3f);
    // The tracks last 300, 200 and 100 ms, so a round takes 600 ms. In 1.3 s the list wraps twice,
    // with music0 starting again at 600 and 1200.
    EXPECT_THAT(MusicStarts(manager, 1.3),
                ElementsAre("music0 at 0", "music1 at 300", "music2 at 500", "music0 at 600", "music1 at 900",
                            "music2 at 1100", "music0 at 1200"));
    EXPECT_EQ(manager.GetCurrentMusicClip()->GetName(), "music0");
    // The index moves on as soon as a track starts, so it is already 1 while music0 plays.
    EXPECT_EQ(manager.GetNumberMusic(), 1) << "the next track to play";
    for (const auto& played : PlayedEntries()) {
        EXPECT_FLOAT_EQ(played.volume, 0.3f) << "tracks start at the music source's volume, without a fade";
    }
}

TEST_F(AudioManagerTest, MusicStartedAgainReplacesTheRunningCycle) {
    Core::AudioManager& manager =
        Build({MakeClip("music0", 0.3), MakeClip("music1", 0.2), MakeClip("music2", 0.1)});
    // The second PlayMusic comes at frame 10, or 100 ms, and takes the next track, not music0
    // again. From there the lengths add up anew: 100 + 200 = 300, + 100 = 400, + 300 = 700. A
    // surviving first cycle would add starts of its own.
    EXPECT_THAT(MusicStarts(manager, 1.0, 10),
                ElementsAre("music0 at 0", "music1 at 100", "music2 at 300", "music0 at 400", "music1 at 700",
                            "music2 at 900", "music0 at 1000"))
        << "only the second start's cycle goes on";
}

TEST_F(AudioManagerTest, ListOfOneClipRepeatsIt) {
    Core::AudioManager& manager = Build({MakeClip("music0", 0.2)});
    EXPECT_THAT(MusicStarts(manager, 0.6),
                ElementsAre("music0 at 0", "music0 at 200", "music0 at 400", "music0 at 600"));
    // With one track the next index wraps straight back to 0.
    EXPECT_EQ(manager.GetNumberMusic(), 0);
}

TEST_F(AudioManagerTest, EveryKindPlaysItsOwnClipAndACollectionOneForItsShare) {
    struct Case {
        TypeSound kind;
        float strength;
        const char* clip;
    };
    // The collection cases fit the share times four, rounded up and held within 1 to 4: 0.25 gives
    // 1, 0.3 gives 1.2 and so 2, 0.7 gives 2.8 and so 3. The values 5 and -1 land on the last and
    // first clip.
    const Case cases[] = {
        {TypeSound::ButtonClick, 1.0f, "click"},
        {TypeSound::CompleteConvert, 1.0f, "convert"},
        {TypeSound::HitPick, 1.0f, "hit"},
        {TypeSound::LaserStart, 1.0f, "laserStart"},
        {TypeSound::LaserStop, 1.0f, "laserStop"},
        {TypeSound::Craft, 1.0f, "craft"},
        {TypeSound::Placed, 1.0f, "placed"},
        {TypeSound::FactoryFull, 1.0f, "factoryFull"},
        {TypeSound::QuestComplete, 1.0f, "quest"},
        {TypeSound::WindowOpen, 1.0f, "windowOpen"},
        {TypeSound::WindowClose, 1.0f, "windowClose"},
        {TypeSound::Refused, 1.0f, "refused"},
        {TypeSound::Collected, 0.0f, "collected1"},
        {TypeSound::Collected, 0.25f, "collected1"},
        {TypeSound::Collected, 0.3f, "collected2"},
        {TypeSound::Collected, 0.5f, "collected2"},
        {TypeSound::Collected, 0.7f, "collected3"},
        {TypeSound::Collected, 1.0f, "collected4"},
        {TypeSound::Collected, 5.0f, "collected4"},
        {TypeSound::Collected, -1.0f, "collected1"},
    };
    Core::AudioManager& manager = BuildWithOneTrack();
    for (const Case& c : cases) {
        manager.PlaySound(c.kind, c.strength);
        ASSERT_FALSE(PlayedEntries().empty());
        EXPECT_EQ(PlayedEntries().back().clip, c.clip) << static_cast<int>(c.kind) << " at " << c.strength;
        // 0.4 s outlasts the longest effect of 0.3 s, so the sources are free again and neither
        // voice limits nor weights affect the next case.
        Step(40, tick);
    }
}

TEST_F(AudioManagerTest, AKindPastItsVoiceLimitReplacesItsOwnOldestAndLeavesTheOthers) {
    // Seven sources, so that the voice limit forces a replacement and not a shortage of sources.
    // The clock is not stepped in this test, so no clip ends by itself.
    Core::AudioManager& manager = Build({MakeClip("music0", 1.0)}, 7);
    // A bystander of another kind: it must still be sounding after both kinds have gone past their
    // limits.
    manager.PlaySound(TypeSound::CompleteConvert);
    for (const TypeSound kind : {TypeSound::HitPick, TypeSound::ButtonClick}) {
        const int limit = Core::AudioManager::RuleOf(kind).voices;
        ASSERT_GE(limit, 1);
        manager.PlaySound(kind);
        const int firstChannel = PlayedEntries().back().channel;
        // Together with the first start this makes limit + 1. The last one is over the limit and
        // has to take the channel of the first, which is the oldest.
        for (int i = 0; i < limit; ++i) {
            manager.PlaySound(kind);
        }
        const std::string clip = PlayedEntries().back().clip;
        EXPECT_EQ(Sounding(clip), limit) << clip;
        EXPECT_EQ(PlayedEntries().back().channel, firstChannel) << clip << ": the oldest gave way";
    }
    // Checked again after the clicks, to show that their replacement took no voice from the hits.
    EXPECT_EQ(Sounding("hit"), Core::AudioManager::RuleOf(TypeSound::HitPick).voices);
    EXPECT_EQ(Sounding("convert"), 1);
}

TEST_F(AudioManagerTest, WhenEverySourceIsBusyTheLightestSoundGivesWayAndAClickIsNeverHeardOverMore) {
    // Three sources only: click, quest and refused fill them. The hit then takes the click's place
    // on source 1, the second click is dropped, and placed and craft take source 1 in turn, while
    // quest and refused keep sounding throughout.
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.PlaySound(TypeSound::ButtonClick);
    manager.PlaySound(TypeSound::QuestComplete);
    manager.PlaySound(TypeSound::Refused);
    manager.PlaySound(TypeSound::HitPick);
    manager.PlaySound(TypeSound::ButtonClick);
    manager.PlaySound(TypeSound::Placed);
    manager.PlaySound(TypeSound::Craft);
    EXPECT_THAT(Played(), ElementsAre("sound1 click", "sound2 quest", "sound3 refused", "sound1 hit",
                                      "sound1 placed", "sound1 craft"))
        << "the second click finds nothing as light as itself";
    EXPECT_EQ(Sounding("quest"), 1);
    EXPECT_EQ(Sounding("refused"), 1);
}

TEST_F(AudioManagerTest, EffectSourceIsFreeAgainOnceItsClipHasPlayed) {
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.PlaySound(TypeSound::ButtonClick);      // 0.1 s on source 1
    manager.PlaySound(TypeSound::CompleteConvert);  // 0.3 s on source 2
    Step(9, tick);
    ASSERT_TRUE(sounds[0]->IsPlaying()) << "0.09 s of a 0.1 s clip";
    // Source 1 is still busy and so is source 2, which leaves the third for the hit.
    manager.PlaySound(TypeSound::HitPick);
    // That makes 0.11 s, past the end of the 0.1 s click with a frame to spare, while the 0.3 s
    // clip on source 2 goes on.
    Step(2, tick);
    EXPECT_FALSE(sounds[0]->IsPlaying());
    EXPECT_TRUE(sounds[1]->IsPlaying());
    manager.PlaySound(TypeSound::ButtonClick);
    EXPECT_THAT(Played(), ElementsAre("sound1 click", "sound2 convert", "sound3 hit", "sound1 click"));
}

TEST_F(AudioManagerTest, SoundOutsideTheKindsPlaysNothing) {
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.PlaySound(TypeSound::HitPick);
    // The first value past the last kind and one below the first, so both ends of the range are
    // tried.
    for (int value : {static_cast<int>(TypeSound::Count), -1}) {
        manager.PlaySound(static_cast<TypeSound>(value));
        // The same clip object as before: a refused kind leaves even the record of the current
        // sound alone.
        EXPECT_EQ(manager.GetCurrentSoundClip(), hit) << value;
    }
    EXPECT_THAT(Played(), ElementsAre("sound1 hit"));
    EXPECT_EQ(sounds[1]->GetClip(), nullptr);
    EXPECT_EQ(sounds[2]->GetClip(), nullptr);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(AudioManagerTest, TheHumLoopsOnItsOwnSourceWithAPitchThatFollowsTheProgress) {
    struct Case {
        float progress;
        float along;  // how far from the lowest pitch to the highest
    };
    // Progress outside 0 to 1 is held to the nearer end: -1 gives the lowest pitch, 3 the highest.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    Core::AudioManager& manager = BuildWithOneTrack();
    const Engine::NullAudioDevice& device = *Engine::Audio::Of(runtime).Recorder();
    for (const Case& c : cases) {
        manager.Hum(c.progress);
        // The pitch is read from the device, so a frame runs between the request and the check.
        Step(1, tick);
        EXPECT_FLOAT_EQ(
            device.GetPitch(hum->GetChannel()),
            Core::AudioManager::humLowestPitch +
                (Core::AudioManager::humHighestPitch - Core::AudioManager::humLowestPitch) * c.along)
            << c.progress;
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Repeated in each frame, because a hum that is not renewed ends by itself.
        manager.Hum(0.2f);
        Step(1, tick);
    }
    EXPECT_TRUE(manager.IsHumming()) << "three seconds of a one-second clip";
    // One entry for all the Hum calls so far, the five cases included: later calls change the
    // pitch of the running loop and do not start it over.
    ASSERT_EQ(PlayedEntries().size(), 1u) << "started once";
    EXPECT_EQ(Played().front(), "hum hum");
    EXPECT_TRUE(PlayedEntries().front().loop);

    manager.StopHum();
    EXPECT_FALSE(manager.IsHumming());
    EXPECT_THAT(device.GetStopped(), ElementsAre(hum->GetChannel()));
    // With nothing humming this call must do nothing; otherwise a second laserStop would show in
    // the list below.
    manager.StopHum();
    EXPECT_THAT(PlayedClips(), ElementsAre("hum", "laserStop")) << "one stop sound for one hum";
    EXPECT_TRUE(sounds[0]->IsPlaying()) << "the stop sound is an effect";
}

TEST_F(AudioManagerTest, AHumThatNobodyKeepsUpEndsWithTheStopSound) {
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.Hum(0.3f);
    // One frame without a new Hum call is tolerated, so the order in which objects update within a
    // frame does not cut the sound; the second such frame ends it.
    Step(1, tick);
    EXPECT_TRUE(manager.IsHumming()) << "a frame's grace";
    Step(1, tick);
    EXPECT_FALSE(manager.IsHumming());
    EXPECT_THAT(PlayedClips(), ElementsAre("hum", "laserStop"));
}

TEST_F(AudioManagerTest, EffectsAndTheHumPlayAtTheSoundVolume) {
    Core::AudioManager& manager = BuildWithOneTrack();
    // At volume 0 the sound must still be started. Were it skipped, the last entry would be the
    // laserStop of the first round, recorded at 0.6.
    for (float volume : {0.6f, 0.0f}) {
        manager.ChangeSoundVolume(volume);
        manager.PlaySound(TypeSound::Refused);
        EXPECT_FLOAT_EQ(PlayedEntries().back().volume, volume);
        manager.Hum(0.0f);
        EXPECT_FLOAT_EQ(hum->GetVolume(), volume);
        manager.StopHum();
    }
}

TEST_F(AudioManagerTest, TakeOffMusicLowersTheVolumeEveryStepUntilZero) {
    Core::AudioManager& manager = BuildWithOneTrack();
    manager.EnableVolume();  // music at 0.4: eight steps down
    // Starting the routine runs it up to its first wait, so the volume sampled on the next line is
    // already 0.35.
    const Engine::RoutineHandle fade = manager.StartRoutine(manager.CoTakeOffMusic());
    std::vector<float> volumes{music->GetVolume()};
    // The bound of 100 samples ends the loop if the fade does not; the size check after it then
    // fails.
    while (runtime.IsRunning(fade) && volumes.size() < 100) {
        Step(1, tick);
        volumes.push_back(music->GetVolume());
    }
    // The first step comes at once, then one every 0.05 s: five frames of 0.01 s.
    ASSERT_EQ(volumes.size(), 1u + 7 * 5 + 5) << "the routine ends on the step that finds the volume at 0";
    for (std::size_t frame = 0; frame < volumes.size(); ++frame) {
        // Integer division holds each level for five frames: frames 0 to 4 expect 0.35, 5 to 9
        // expect 0.30, and 35 onwards 0. At frame 40 the formula would give -0.05, hence the max.
        const float expected = std::max(0.0f, 0.35f - 0.05f * static_cast<float>(frame / 5));
        EXPECT_NEAR(volumes[frame], expected, 1e-5) << "after " << frame << " frames";
    }
    EXPECT_LE(music->GetVolume(), 0.0f + 1e-5f);
    // The setting has to survive the fade out, since a later fade in takes its target from it.
    EXPECT_FLOAT_EQ(manager.GetVolumeMusic(), 0.4f) << "the fade moves the source, not the setting";
}

TEST_F(AudioManagerTest, PlayMusicFadesInAndEndsExactlyAtTheMusicVolume) {
    struct Case {
        float target;
        std::vector<float> steps;  // the source's volume at each 0.05 s step, the last one once the fade ends
    };
    // For 0.12 the volume goes 0.05, 0.10, 0.15 and is then set to 0.12. For 0.4 the eighth step
    // arrives at the target, and the repeated last value is the end of the fade.
    const Case cases[] = {
        {0.4f, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.40f}},
        // Not a whole number of steps: the last step overshoots and the end puts it back.
        {0.12f, {0.05f, 0.10f, 0.15f, 0.12f}},
    };
    // Tracks of 10 s do not run out during the test, so the cycle adds no starts to the count
    // below.
    Core::AudioManager& manager = Build({MakeClip("music0", 10.0), MakeClip("music1", 10.0)});
    manager.PlayMusic();
    for (const Case& c : cases) {
        manager.ChangeMusicVolume(c.target);
        // Has to follow ChangeMusicVolume, which sets the source to the target and would undo the
        // silence.
        music->SetVolume(0.0f);  // as a fade out leaves it
        const std::size_t playedSoFar = PlayedEntries().size();
        const Engine::RoutineHandle fade = manager.StartRoutine(manager.CoPlayMusic());
        std::vector<float> volumes{music->GetVolume()};
        while (runtime.IsRunning(fade) && volumes.size() < 100) {
            // Five frames of 0.01 s make one fade step, so each sample falls on a step.
            Step(5, tick);
            volumes.push_back(music->GetVolume());
        }
        ASSERT_EQ(volumes.size(), c.steps.size()) << c.target;
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            EXPECT_NEAR(volumes[i], c.steps[i], 1e-5) << c.target << " step " << i;
        }
        // Compared exactly, unlike the steps: the end assigns the setting itself, so no rounding
        // from adding 0.05 repeatedly may remain.
        EXPECT_EQ(music->GetVolume(), manager.GetVolumeMusic()) << c.target;
        // The fade starts the current track again from its start.
        ASSERT_EQ(PlayedEntries().size(), playedSoFar + 1) << c.target;
        // The cycle's index already points at music1, but the fade in replays the current track
        // and does not advance.
        EXPECT_EQ(PlayedEntries().back().clip, "music0");
        EXPECT_EQ(PlayedEntries().back().channel, music->GetChannel());
    }
}

TEST_F(AudioManagerTest, ChangeAudioFadesOutThenFadesTheCurrentTrackBackIn) {
    Core::AudioManager& manager = Build({MakeClip("music0", 10.0), MakeClip("music1", 10.0)});
    manager.ChangeMusicVolume(0.1f);
    manager.PlayMusic();
    manager.StartRoutine(manager.CoChangeAudio());
    std::vector<float> volumes{music->GetVolume()};
    for (int step = 0; step < 5; ++step) {
        Step(5, tick);
        volumes.push_back(music->GetVolume());
    }
    // From 0.1 the first step down comes at once, the second reaches 0 after 0.05 s. At 0.10 s the
    // fade out finds 0 and the fade in takes its first step in the same frame, giving 0.05, then
    // 0.10, where it stays.
    const std::vector<float> expected = {0.05f, 0.0f, 0.05f, 0.10f, 0.10f, 0.10f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(volumes[i], expected[i], 1e-5) << "step " << i;
    }
    // The second entry is the fade in starting the track over on the same source; the fade out
    // itself starts nothing.
    EXPECT_THAT(Played(), ElementsAre("music music0", "music music0"));
}

}  // namespace
