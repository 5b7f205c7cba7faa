// The software mixer: single plays and loops at their volume and pitch, resampling, cut-off sounds fading
// out, silence for volume 0, and a sum that never passes the ceiling.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundMixer.h"

namespace {

using Engine::AudioClip;
using Engine::SoundMixer;
using testing::ElementsAreArray;
using testing::Pointwise;

// At 1000 frames a second one frame lasts a millisecond, so frame counts in the tests read
// directly as times and ramp is four frames long.
constexpr int rate = 1000;

// Each call goes on from where the last one left the mixer, so successive renders are consecutive
// stretches of one output. One float is written per frame. Tests that only want to move time on
// drop the result.
std::vector<float> Render(SoundMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames);
    mixer.Render(out.data(), frames);
    return out;
}

// Full scale at 50 Hz, a second long.
AudioClip Sine(int clipRate = rate) {
    std::vector<float> samples(static_cast<std::size_t>(clipRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // At the default rate a period is 20 samples, so sample 5 is sin(pi / 2) = 1, the positive
        // peak. The clip holds exactly 50 periods, so a loop joins without a jump.
        samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 50.0 * i / clipRate));
    }
    return {"sine", clipRate, samples};
}

// The largest magnitude, so negative half-waves count as well. An empty buffer gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Four different values, so that a heard sample tells which position of the clip was read.
const AudioClip ramp("ramp", rate, {0.1f, 0.2f, 0.3f, 0.4f});

TEST(SoundMixerTest, ASinglePlayGivesItsSamplesAtItsVolumeOnceAndThenSilence) {
    SoundMixer mixer(rate);
    mixer.PlaySound(2, ramp, 0.5f, 1.0f, false);
    // Six frames are asked of a four-sample clip. The first four are halved, such as 0.1 * 0.5 =
    // 0.05, and the rest of the buffer has to be filled with silence.
    EXPECT_THAT(Render(mixer, 6),
                Pointwise(testing::FloatNear(1e-6f), {0.05f, 0.1f, 0.15f, 0.2f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.IsSounding(2));
}

TEST(SoundMixerTest, ALoopGoesRoundUntilStoppedAndThenFadesOutQuickly) {
    SoundMixer mixer(rate);
    mixer.PlaySound(0, ramp, 1.0f, 1.0f, true);
    const std::vector<float> looped = Render(mixer, 10);
    // Frame 4 is back at sample 0, so every frame is checked against the sample at i % 4.
    for (std::size_t i = 0; i < looped.size(); ++i) {
        EXPECT_NEAR(looped[i], ramp.GetSamples()[i % 4], 1e-6f) << i;
    }
    ASSERT_TRUE(mixer.IsSounding(0));
    mixer.StopSound(0);
    EXPECT_FALSE(mixer.IsSounding(0)) << "the channel is free at once";
    // Ten frames were played, so the fading tail carries on at sample 10 % 4 = 2 of the ramp.
    const std::vector<float> tail = Render(mixer, 10);
    // The length of the fade in frames. It has to stay within the ten frames of the tail, or the
    // iterator built from it below would run past the end.
    const auto fade = static_cast<std::size_t>(SoundMixer::cutFade * rate);
    EXPECT_GT(tail[0], 0.0f) << "no sudden stop";
    for (std::size_t i = 1; i < fade; ++i) {
        // Dividing by the ramp's own sample leaves only the gain. The raw output could rise where
        // the ramp does, for example from 0.3 to 0.4, even while the gain falls.
        EXPECT_LT(tail[i] / ramp.GetSamples()[(10 + i) % 4], tail[i - 1] / ramp.GetSamples()[(9 + i) % 4]);
    }
    EXPECT_THAT(std::vector<float>(tail.begin() + static_cast<std::ptrdiff_t>(fade), tail.end()),
                testing::Each(0.0f));
}

TEST(SoundMixerTest, PitchAndTheClipsOwnRateSetHowFastItIsRead) {
    struct Case {
        int clipRate;
        float pitch;
        std::vector<float> heard;
    };
    // The read position advances by pitch * clipRate / rate a frame. A step of 2 reads samples 0
    // and 2 and then runs off the end. A step of 0.5 mixes neighbours, (0.1 + 0.2) / 2 = 0.15, and
    // at position 3.5 mixes the last sample with silence, 0.4 / 2 = 0.2. The last case has 2 * 0.5
    // = 1 and gives the samples unchanged.
    const Case cases[] = {
        {rate, 2.0f, {0.1f, 0.3f, 0.0f}},
        {rate, 0.5f, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0.0f}},
        {rate / 2, 1.0f, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0.0f}},
        {rate * 2, 0.5f, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f}},
    };
    for (const Case& c : cases) {
        SoundMixer mixer(rate);
        const AudioClip clip("ramp", c.clipRate, ramp.GetSamples());
        mixer.PlaySound(1, clip, 1.0f, c.pitch, false);
        EXPECT_THAT(Render(mixer, c.heard.size()), Pointwise(testing::FloatNear(1e-6f), c.heard))
            << c.clipRate << " Hz at pitch " << c.pitch;
    }
}

TEST(SoundMixerTest, APitchChangeTakesEffectWhereTheSoundIs) {
    SoundMixer mixer(rate);
    mixer.PlaySound(3, ramp, 1.0f, 1.0f, true);
    Render(mixer, 2);
    mixer.SetSoundPitch(3, 2.0f);
    // Two frames at pitch 1 leave the position at 2. Steps of 2 then read samples 2, 0 and 2,
    // which shows that the change neither restarts the clip nor waits for its next round.
    EXPECT_THAT(Render(mixer, 3), Pointwise(testing::FloatNear(1e-6f), {0.3f, 0.1f, 0.3f}));
}

TEST(SoundMixerTest, AtVolumeZeroNothingIsMixed) {
    SoundMixer mixer(rate);
    const AudioClip sine = Sine();
    for (int channel = 0; channel < Engine::Audio::channelCount; ++channel) {
        mixer.PlaySound(channel, sine, 0.0f, 1.0f, true);
    }
    mixer.PlayMusic(sine, 0.0f);
    EXPECT_THAT(Render(mixer, 200), testing::Each(0.0f));
    mixer.SetSoundVolume(4, 0.5f);
    // 200 frames cover ten periods, so the sine at volume 0.5 reaches about 0.5. A channel dropped
    // for being silent would leave the peak at 0.
    EXPECT_GT(Peak(Render(mixer, 200)), 0.4f) << "the channel went on playing meanwhile";
}

TEST(SoundMixerTest, EverythingAtFullVolumeStaysUnderTheCeilingAndOneQuietSoundIsUntouched) {
    SoundMixer mixer(rate);
    const AudioClip sine = Sine();
    mixer.PlaySound(0, sine, 0.5f, 1.0f, false);
    // A lone sound with a peak of 0.5 has to come through as plain volume times sample, so holding
    // down the sum must not colour quiet output.
    const std::vector<float> alone = Render(mixer, 100);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_NEAR(alone[i], 0.5f * sine.GetSamples()[i], 1e-6f) << i;
    }
    for (int channel = 0; channel < Engine::Audio::channelCount; ++channel) {
        // Channel 0 is still 100 samples into its 1000, so this also starts a sound over a busy
        // channel. The different pitches make the sines drift in and out of step, giving both high
        // and low sums within the two seconds.
        mixer.PlaySound(channel, sine, 1.0f, 1.0f + 0.1f * static_cast<float>(channel), true);
    }
    mixer.PlayMusic(sine, 1.0f);
    const std::vector<float> all = Render(mixer, 2 * rate);
    EXPECT_LE(Peak(all), SoundMixer::ceiling);
    EXPECT_GT(Peak(all), 0.8f * SoundMixer::ceiling) << "turned down, not silenced";
}

TEST(SoundMixerTest, TheMusicAndTheSoundsAddUp) {
    SoundMixer mixer(rate);
    mixer.PlayMusic(ramp, 1.0f);
    mixer.PlaySound(5, ramp, 0.5f, 1.0f, false);
    // Each frame is the music plus half the same sample, so the first is 0.1 + 0.05 and the last
    // 0.4 + 0.2.
    EXPECT_THAT(Render(mixer, 4), Pointwise(testing::FloatNear(1e-6f), {0.15f, 0.3f, 0.45f, 0.6f}));
    // The music has used up its four samples in exactly these four frames and counts as ended
    // without a further render.
    EXPECT_FALSE(mixer.IsSounding(Engine::Audio::musicStream));
}

}  // namespace
