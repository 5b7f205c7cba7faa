// Audio per runtime: sound sources share a fixed pool of channels, music has its own stream, volumes and
// pitches stay in range, a loop plays until it is stopped and a pitch sets how fast a clip runs out.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::Audio;

// Plays sources on a runtime and checks the outcome in three places: the source's own state, the
// plays and stops a NullAudioDevice records, and a counter fed by an installed device. Source()
// puts the shared clip on a source of a new object, and the tests read GetChannel only after Play.
// They move time with Step, sixty default steps to the clip's length, so a sound runs out on a
// known frame. The last two tests use a clip and a null device directly, without a source.
class AudioTest : public Testing::RuntimeTest {
protected:
    Engine::AudioSource& Source(bool music = false) {
        auto& source = runtime.CreateObject("Source").AddComponent<Engine::AudioSource>();
        source.music = music;
        source.SetClip(clip);
        return source;
    }

    // One second long.
    std::shared_ptr<const Engine::AudioClip> clip =
        std::make_shared<Engine::AudioClip>("beep", 100, std::vector<float>(100, 0.5f));
};

// Nothing steps between the plays, so no sound can run out and hand its channel on: a set as large
// as the pool means that each source got a channel of its own. The music then starts while those
// sounds still hold the pool.
TEST_F(AudioTest, SoundsTakeFreeChannelsAndMusicItsOwnStream) {
    std::set<int> channels;
    for (int i = 0; i < Audio::channelCount; ++i) {
        Engine::AudioSource& source = Source();
        source.Play();
        channels.insert(source.GetChannel());
    }
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(Audio::channelCount));
    EXPECT_EQ(*channels.begin(), 0);
    Engine::AudioSource& music = Source(true);
    music.Play();
    EXPECT_EQ(music.GetChannel(), Audio::musicStream);
    EXPECT_EQ(Audio::Of(runtime).Recorder()->GetPlayed().back().channel, Audio::musicStream);
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheOldestSoundGivesWay) {
    std::vector<Engine::AudioSource*> sources;
    for (int i = 0; i < Audio::channelCount; ++i) {
        sources.push_back(&Source());
        sources.back()->Play();
        // A step after each play gives the sounds different ages, which makes sources[0] the
        // oldest. The loop has to end within the clip's sixty steps, or a channel would come free
        // by itself and nothing would have to give way.
        Step();
    }
    Engine::AudioSource& late = Source();
    late.Play();
    EXPECT_EQ(late.GetChannel(), sources[0]->GetChannel());
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
}

TEST_F(AudioTest, ASourcePlayingAgainKeepsItsChannelAndAFinishedOneFreesIt) {
    Engine::AudioSource& first = Source();
    first.Play();
    const int channel = first.GetChannel();
    first.Play();
    EXPECT_EQ(first.GetChannel(), channel);
    // Sixty steps are the clip's one second; the extra one takes it past its end, so the channel
    // comes back without a Stop.
    Step(61);
    EXPECT_FALSE(first.IsPlaying());
    Engine::AudioSource& second = Source();
    second.Play();
    EXPECT_EQ(second.GetChannel(), channel) << "the lowest free channel";
}

// Scenes come and go with their sources; the pool never runs dry.
TEST_F(AudioTest, SourcesThatGoFreeTheirChannels) {
    // Each round's clips are one step old when their objects are destroyed, so running out cannot
    // be what frees the channels. If a destroyed source kept its channel, the second round would
    // already be given 3, 4 and 5 and fail the check.
    for (int round = 0; round < 50; ++round) {
        std::vector<Engine::AudioSource*> sources;
        for (int i = 0; i < 3; ++i) {
            sources.push_back(&Source());
            sources.back()->Play();
            EXPECT_LT(sources.back()->GetChannel(), 3) << "round " << round;
        }
        for (Engine::AudioSource* source : sources) {
            runtime.Destroy(source->GetGameObject());
        }
        Step();
    }
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne) {
    struct Case {
        float asked;
        float kept;
    };
    // Not a number compares false with both limits, so a plain clamp could let it through; it has
    // to come out as silence. Infinity is just a value that is too large and ends at 1.
    const Case cases[] = {{0.5f, 0.5f},
                          {-1.0f, 0.0f},
                          {2.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {std::nanf(""), 0.0f}};
    Engine::AudioSource& source = Source();
    for (const Case& c : cases) {
        source.SetVolume(c.asked);
        EXPECT_EQ(source.GetVolume(), c.kept) << c.asked;
        // The volume is set before the play, so the record shows that the kept value reaches the
        // device and not the asked one.
        source.Play();
        EXPECT_EQ(Audio::Of(runtime).Recorder()->GetPlayed().back().volume, c.kept);
    }
}

TEST_F(AudioTest, PitchesAreKeptWithinTheirRange) {
    struct Case {
        float asked;
        float kept;
    };
    // Not a number falls back to normal speed, unlike the volume, where it falls to the lower
    // limit.
    const Case cases[] = {{1.5f, 1.5f},
                          {0.0f, Engine::AudioSource::minPitch},
                          {100.0f, Engine::AudioSource::maxPitch},
                          {std::nanf(""), 1.0f}};
    Engine::AudioSource& source = Source();
    // The source plays before the loop so that it holds a channel; each SetPitch must then change
    // the pitch of a sound already running on the device.
    source.Play();
    for (const Case& c : cases) {
        source.SetPitch(c.asked);
        EXPECT_EQ(source.GetPitch(), c.kept) << c.asked;
        EXPECT_EQ(Audio::Of(runtime).Recorder()->GetPitch(source.GetChannel()), c.kept)
            << "reaches the device";
    }
}

TEST_F(AudioTest, ALoopPlaysUntilItIsStoppedAndThenItsChannelIsFree) {
    Engine::AudioSource& hum = Source();
    hum.loop = true;
    hum.SetPitch(1.25f);
    hum.Play();
    const Engine::NullAudioDevice& device = *Audio::Of(runtime).Recorder();
    ASSERT_FALSE(device.GetPlayed().empty());
    EXPECT_TRUE(device.GetPlayed().back().loop);
    EXPECT_EQ(device.GetPlayed().back().pitch, 1.25f);
    // At pitch 1.25 these 300 steps run through the clip 6.25 times, so a loop that ended at the
    // clip's length, with or without the pitch counted in, would be caught.
    Step(5 * 60);
    EXPECT_TRUE(hum.IsPlaying()) << "five times the clip's length";
    hum.Stop();
    EXPECT_FALSE(hum.IsPlaying());
    // The source still reports its last channel after Stop; this check and the one on the next
    // source's channel depend on that.
    EXPECT_THAT(device.GetStopped(), testing::ElementsAre(hum.GetChannel()));
    Engine::AudioSource& next = Source();
    next.Play();
    EXPECT_EQ(next.GetChannel(), hum.GetChannel());
}

// The clip is a second long; a pitch of 2 runs through it in half the time, changed midway or not.
TEST_F(AudioTest, APitchSetsHowSoonAClipRunsOut) {
    struct Case {
        float pitch;
        int changeAtFrame;  // frames of 10 ms; -1 for none
        float changedTo;
        int lastFrame;  // the last frame after which the clip still plays
    };
    // A frame uses up 10 ms times the pitch of the clip. At pitch 2 that is 20 ms, so frame 50
    // ends it and 49 is the last. At 1 then 2, 50 frames use half a second and 25 more the rest:
    // 75 in total, 74 the last. At 2 then 0.5, 25 frames use half and the rest takes 100 at 5 ms:
    // 125, so 124.
    const Case cases[] = {
        {2.0f, -1, 2.0f, 49}, {0.5f, -1, 0.5f, 199}, {1.0f, 50, 2.0f, 74}, {2.0f, 25, 0.5f, 124}};
    for (const Case& c : cases) {
        Engine::AudioSource& source = Source();
        source.SetPitch(c.pitch);
        source.Play();
        int frame = 0;
        // The bound turns a clip that never runs out into a failed check instead of a test that
        // hangs.
        while (source.IsPlaying() && frame < 1000) {
            Step(1, 0.01);
            ++frame;
            if (frame == c.changeAtFrame) {
                source.SetPitch(c.changedTo);
            }
        }
        EXPECT_EQ(frame - 1, c.lastFrame) << c.pitch << " then " << c.changedTo;
        source.Stop();
    }
}

// A front end's device: counts what reaches it.
class CountingDevice final : public Engine::AudioDevice {
public:
    // Counts through a pointer to the caller's integer, because the device itself is moved into
    // the runtime and the test keeps no handle to it.
    explicit CountingDevice(int& calls) : calls(&calls) {}
    void PlaySound(int, const Engine::AudioClip&, float, float, bool) override { ++*calls; }
    void SetSoundVolume(int, float) override { ++*calls; }
    void SetSoundPitch(int, float) override { ++*calls; }
    void StopSound(int) override { ++*calls; }
    void PlayMusic(const Engine::AudioClip&, float) override { ++*calls; }
    void SetMusicVolume(float) override { ++*calls; }
    void StopMusic() override { ++*calls; }

private:
    int* calls;
};

TEST_F(AudioTest, AnInstalledDeviceHearsEverythingAndTheRecorderNothing) {
    int calls = 0;
    Audio::Of(runtime).SetDevice(std::make_unique<CountingDevice>(calls));
    EXPECT_EQ(Audio::Of(runtime).Recorder(), nullptr);
    Engine::AudioSource& sound = Source();
    sound.Play();
    sound.SetVolume(0.3f);
    sound.SetPitch(1.5f);
    sound.Stop();
    Engine::AudioSource& music = Source(true);
    music.Play();
    runtime.Destroy(music.GetGameObject());
    // The count is read after a step, so that the destroyed source is gone and its music has been
    // stopped.
    Step();
    EXPECT_EQ(calls, 6) << "play, volume, pitch, stop, music play, music stopped as its source went";
    // Installing no device brings a recorder back.
    Audio::Of(runtime).SetDevice(nullptr);
    ASSERT_NE(Audio::Of(runtime).Recorder(), nullptr);
}

TEST_F(AudioTest, ADeviceThatComesLateTakesUpTheMusicThatPlays) {
    Engine::AudioSource& music = Source(true);
    music.loop = true;
    music.Play();
    Step();
    int calls = 0;
    Audio::Of(runtime).SetDevice(std::make_unique<CountingDevice>(calls));
    EXPECT_EQ(calls, 1) << "the music played again on the new device";
    music.Stop();
    // The Stop above reached the first counting device, which shares this counter, so it is zeroed
    // before the second one is installed.
    calls = 0;
    Audio::Of(runtime).SetDevice(std::make_unique<CountingDevice>(calls));
    EXPECT_EQ(calls, 0) << "stopped music stays stopped";
}

TEST_F(AudioTest, AClipFromARecipeKnowsItsLengthAndRendersOnceWhenAsked) {
    int renders = 0;
    // 250 samples at 100 a second promise 2.5 seconds, and the length is known without calling the
    // recipe. The recipe returns only 200 samples, so the last 50 are filled with silence: sample
    // 249 is 0. The samples are read three times and rendered once.
    const Engine::AudioClip clip("tune", 100, 250, [&renders] {
        ++renders;
        return std::vector<float>(200, 0.25f);
    });
    EXPECT_DOUBLE_EQ(clip.GetLength(), 2.5);
    EXPECT_EQ(renders, 0);
    ASSERT_EQ(clip.GetSamples().size(), 250u) << "held to the length it promised";
    EXPECT_EQ(clip.GetSamples()[0], 0.25f);
    EXPECT_EQ(clip.GetSamples()[249], 0.0f);
    EXPECT_EQ(renders, 1);
}

// A headless game plays for hours; what the null device records of it must not grow with it.
TEST_F(AudioTest, TheNullDeviceRecordsOnlyTheLatestPlaysAndStops) {
    Engine::NullAudioDevice device;
    const std::size_t plays = 3 * Engine::NullAudioDevice::kept;
    for (std::size_t i = 0; i < plays; ++i) {
        // The loop index is passed as the volume and serves as a serial number for the play. The
        // music adds one more record, so the oldest one left has number plays - kept + 1: were
        // kept 4, there would be plays 0 to 11 and the music, leaving 9, 10, 11 and the music.
        device.PlaySound(static_cast<int>(i % Audio::channelCount), *clip, static_cast<float>(i), 1.0f,
                         false);
        device.StopSound(static_cast<int>(i % Audio::channelCount));
    }
    device.PlayMusic(*clip, 0.5f);
    device.StopMusic();
    ASSERT_EQ(device.GetPlayed().size(), Engine::NullAudioDevice::kept);
    ASSERT_EQ(device.GetStopped().size(), Engine::NullAudioDevice::kept);
    EXPECT_EQ(device.GetPlayed().front().volume,
              static_cast<float>(plays - Engine::NullAudioDevice::kept + 1))
        << "the oldest go first";
    EXPECT_EQ(device.GetPlayed().back().channel, Audio::musicStream);
    EXPECT_EQ(device.GetStopped().back(), Audio::musicStream);
}

}  // namespace
