// The synthesised clips: audible, under -1 dBFS, centred, silent at their edges (the hum instead loops
// without a seam), cached, and a collection's chime growing with the amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/services/SoundSynth.h"

namespace {

using Clip = std::shared_ptr<const Engine::AudioClip>;

// An index past the last track gives null, so a missing piece fails the caller's null check under
// its own name and is not read out of range.
Clip Music(std::size_t index) {
    const std::vector<Clip> tracks = Core::SoundSynth::MusicTracks();
    return index < tracks.size() ? tracks[index] : nullptr;
}

// -1 dBFS.
const float limit = static_cast<float>(std::pow(10.0, -1.0 / 20.0));

// The name serves both as the trace label and as the exact name the clip must carry. The length
// bounds are inclusive.
struct ClipCase {
    std::string name;
    std::function<Clip()> make;
    double shortest;  // seconds
    double longest;
};

// Peak of the absolute samples in [from, to).
float PeakOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    // An empty range gives 0. Nothing here checks the bounds, so the caller must keep `to` within
    // the vector.
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(SoundSynthTest, EveryClipIsAudibleBoundedCentredAndSilentAtItsEdges) {
    // Collected_4 is taken from the back of the list, so together with the name check this row
    // also fixes the number of chimes at four. The laser hum has no row, because it must be
    // audible at the very edges where these clips must be silent.
    const std::vector<ClipCase> cases{
        {"Music_1", [] { return Music(0); }, 40.0, 70.0},
        {"Music_2", [] { return Music(1); }, 40.0, 70.0},
        {"Music_3", [] { return Music(2); }, 40.0, 70.0},
        {"ClickButton", Core::SoundSynth::ClickButton, 0.04, 0.08},
        {"CompleteConvert", Core::SoundSynth::CompleteConvert, 0.5, 1.0},
        {"HitPick", Core::SoundSynth::HitPick, 0.15, 0.4},
        {"LaserStart", Core::SoundSynth::LaserStart, 0.15, 0.5},
        {"LaserStop", Core::SoundSynth::LaserStop, 0.15, 0.5},
        {"Craft", Core::SoundSynth::Craft, 0.3, 1.0},
        {"Placed", Core::SoundSynth::Placed, 0.2, 0.8},
        {"Collected_1", [] { return Core::SoundSynth::Collected().front(); }, 0.2, 1.0},
        {"Collected_4", [] { return Core::SoundSynth::Collected().back(); }, 0.2, 1.0},
        {"FactoryFull", Core::SoundSynth::FactoryFull, 0.3, 1.2},
        {"QuestComplete", Core::SoundSynth::QuestComplete, 0.6, 2.0},
        {"WindowOpen", Core::SoundSynth::WindowOpen, 0.08, 0.3},
        {"WindowClose", Core::SoundSynth::WindowClose, 0.08, 0.3},
        {"Refused", Core::SoundSynth::Refused, 0.08, 0.3},
    };
    for (const ClipCase& clipCase : cases) {
        SCOPED_TRACE(clipCase.name);
        const Clip clip = clipCase.make();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetName(), clipCase.name);
        // Comparing shared pointers compares addresses, so a rebuilt clip with identical samples
        // would still fail.
        EXPECT_EQ(clip, clipCase.make()) << "a second request builds a new clip";
        if (clipCase.name.starts_with("Music")) {
            EXPECT_EQ(clip->GetSampleRate(), 22050);
        }
        EXPECT_GE(clip->GetLength(), clipCase.shortest);
        EXPECT_LE(clip->GetLength(), clipCase.longest);

        const std::vector<float>& samples = clip->GetSamples();
        ASSERT_GT(samples.size(), 100u);
        // The sums are kept in double because a music track is long: 40 seconds at 22050 Hz is
        // already 882,000 steps, and a float total would lose the small terms.
        double sum = 0.0;
        double squares = 0.0;
        for (float sample : samples) {
            sum += sample;
            squares += static_cast<double>(sample) * sample;
        }
        const double count = static_cast<double>(samples.size());
        // The limit works out to 10^(-0.05), about 0.891 of full scale.
        EXPECT_LT(PeakOf(samples, 0, samples.size()), limit);
        // Root mean square, so a single loud peak cannot make up for a clip that is otherwise
        // almost silent. 0.05 is about -26 dBFS.
        EXPECT_GE(std::sqrt(squares / count), 0.05) << "too quiet to hear over the game";
        EXPECT_LT(std::abs(sum / count), 0.005) << "offset from zero";

        // Half a millisecond at each end must be near silence, or the clip clicks on and off.
        const auto edge = static_cast<std::size_t>(clip->GetSampleRate() / 2000);
        // The division is in whole samples: a rate of 22050 gives 22050 / 2000 = 11. The minimum
        // of 100 samples asserted above keeps `samples.size() - edge` from wrapping below zero at
        // such rates.
        EXPECT_LT(PeakOf(samples, 0, edge), 0.05f);
        EXPECT_LT(PeakOf(samples, samples.size() - edge, samples.size()), 0.05f);
    }
}

double RmsOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double squares = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        squares += static_cast<double>(samples[i]) * samples[i];
    }
    // The divisor is at least 1, so an empty range gives 0 and not a division by zero.
    return std::sqrt(squares / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

TEST(SoundSynthTest, TheHumLoopsWithoutASeamAtAnEvenLevel) {
    const Clip hum = Core::SoundSynth::LaserHum();
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum, Core::SoundSynth::LaserHum());
    EXPECT_EQ(hum->GetName(), "LaserHum");
    const std::vector<float>& samples = hum->GetSamples();
    ASSERT_GT(samples.size(), 1000u);
    EXPECT_LT(PeakOf(samples, 0, samples.size()), limit);
    // The largest jump between neighbours inside the clip becomes the measure for the jump at the
    // loop point.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // When the clip repeats, the last sample is followed by the first. With a largest inner step
    // of 0.04, a wrap of 0.03 blends in, while one of 0.3 would stand out as a click.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << "the end runs on into the start";
    // More than 1000 samples were asserted, so each tenth holds at least 100.
    const std::size_t tenth = samples.size() / 10;
    const double first = RmsOf(samples, 0, tenth);
    const double last = RmsOf(samples, samples.size() - tenth, samples.size());
    EXPECT_GT(first, 0.05) << "audible from its first sample";
    // The tolerance scales with the level: a first tenth at 0.10 lets the last lie between 0.08
    // and 0.12.
    EXPECT_NEAR(first, last, 0.2 * first) << "no fade at either end";
}

TEST(SoundSynthTest, ABiggerCollectionsChimeHasMoreToIt) {
    const std::vector<Clip> chimes = Core::SoundSynth::Collected();
    // With fewer than two chimes the loop below would check nothing and still pass.
    ASSERT_GE(chimes.size(), 2u);
    for (std::size_t i = 1; i < chimes.size(); ++i) {
        SCOPED_TRACE(chimes[i]->GetName());
        EXPECT_EQ(chimes[i]->GetName(), "Collected_" + std::to_string(i + 1));
        // Each chime is compared with the one before it. Since the comparison is strict, this
        // orders the whole list.
        EXPECT_GT(chimes[i]->GetLength(), chimes[i - 1]->GetLength());
        const std::vector<float>& bigger = chimes[i]->GetSamples();
        const std::vector<float>& smaller = chimes[i - 1]->GetSamples();
        EXPECT_GT(PeakOf(bigger, 0, bigger.size()), PeakOf(smaller, 0, smaller.size()));
    }
}

TEST(SoundSynthTest, MusicTracksAreDifferentPieces) {
    const std::vector<Clip> tracks = Core::SoundSynth::MusicTracks();
    ASSERT_GE(tracks.size(), 3u);
    for (std::size_t a = 0; a < tracks.size(); ++a) {
        // Starting at a + 1 visits each pair once and never sets a track against itself; three
        // tracks give 0-1, 0-2 and 1-2.
        for (std::size_t b = a + 1; b < tracks.size(); ++b) {
            SCOPED_TRACE(tracks[a]->GetName() + " against " + tracks[b]->GetName());
            EXPECT_NE(tracks[a]->GetName(), tracks[b]->GetName());
            // Correlation over the shared length: copies or near-copies come out close to one.
            const std::vector<float>& x = tracks[a]->GetSamples();
            const std::vector<float>& y = tracks[b]->GetSamples();
            const std::size_t length = std::min(x.size(), y.size());
            double xy = 0.0;
            double xx = 0.0;
            double yy = 0.0;
            for (std::size_t i = 0; i < length; ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            // A track of pure silence would make the divisor below zero, so it stops the test
            // here.
            ASSERT_GT(xx * yy, 0.0);
            // Dividing by both energies takes loudness out of the result: for a copy at half
            // volume xy is 0.5 xx and yy is 0.25 xx, which still gives 1. The absolute value
            // catches an inverted copy too.
            EXPECT_LT(std::abs(xy / std::sqrt(xx * yy)), 0.3);
        }
    }
}

}  // namespace
