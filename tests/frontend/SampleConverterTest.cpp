// A clip's samples as the mixer wants them: 16-bit, on every channel, at the device's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frontend/SampleConverter.h"

namespace {

using Frontend::SampleConverter;

TEST(SampleConverter, ScalesClipsAndCopiesOntoEveryChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last three samples test the limits: 1.7 and -3.0 are held to 1 and -1, and a NaN becomes
    // silence. Full scale is 32767 both ways, so -1.0 gives -32767 and not -32768, and 0.5 gives
    // 16383.5, rounded to 16384.
    const std::vector<float> clip = {0.0f, 0.5f, 1.0f, -1.0f, 1.7f, -3.0f, nan};
    // Equal rates leave the samples where they are, so the seven of them come out as fourteen
    // values, each twice in a row for the two channels.
    const std::vector<std::int16_t> out = SampleConverter::ToDevice(clip, 22050, 22050, 2);
    const std::vector<std::int16_t> expected = {0,      0,     16384, 16384,  32767,  32767, -32767,
                                                -32767, 32767, 32767, -32767, -32767, 0,     0};
    EXPECT_EQ(out, expected);
}

TEST(SampleConverter, KeepsTheLengthInTimeAtAnotherRate) {
    struct Case {
        int clipRate;
        int deviceRate;
        std::size_t clipFrames;
        std::size_t deviceFrames;
    };
    // Lengths scale by the ratio of the rates, and a half frame rounds up: 101 frames at half the
    // rate are 50.5, so 51.
    for (const Case c : {Case{22050, 44100, 100, 200}, Case{22050, 48000, 22050, 48000},
                         Case{44100, 22050, 101, 51}, Case{22050, 44100, 1, 2}}) {
        // A constant clip stays constant wherever it is sampled: 0.25 of 32767 is 8191.75, rounded
        // to 8192. A last value that faded out past the clip's end would show.
        const std::vector<float> clip(c.clipFrames, 0.25f);
        const std::vector<std::int16_t> out = SampleConverter::ToDevice(clip, c.clipRate, c.deviceRate, 1);
        EXPECT_EQ(out.size(), c.deviceFrames) << c.clipRate << " to " << c.deviceRate;
        EXPECT_EQ(out.back(), 8192);
    }
}

TEST(SampleConverter, DrawsStraightLinesBetweenTheClipsSamples) {
    const std::vector<std::int16_t> out = SampleConverter::ToDevice({0.0f, 1.0f, 0.0f}, 1000, 2000, 1);
    // Each new sample halfway between two old ones lies halfway between their values; the last holds.
    const std::vector<std::int16_t> expected = {0, 16384, 32767, 16384, 0, 0};
    EXPECT_EQ(out, expected);
}

TEST(SampleConverter, GivesNothingForNothingOrForABadFormat) {
    // Each call has one bad argument among good ones, so no check can hide behind another.
    EXPECT_TRUE(SampleConverter::ToDevice({}, 22050, 44100, 2).empty());
    EXPECT_TRUE(SampleConverter::ToDevice({0.5f}, 0, 44100, 2).empty());
    EXPECT_TRUE(SampleConverter::ToDevice({0.5f}, 22050, 0, 2).empty());
    EXPECT_TRUE(SampleConverter::ToDevice({0.5f}, 22050, 44100, 0).empty());
}

}  // namespace
