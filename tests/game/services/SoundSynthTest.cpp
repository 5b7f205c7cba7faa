// The synthesised clips: audible, inside the sample range, centred, silent at their edges, and cached.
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

Clip Music(std::size_t index) {
    const std::vector<Clip> tracks = Core::SoundSynth::MusicTracks();
    return index < tracks.size() ? tracks[index] : nullptr;
}

struct ClipCase {
    std::string name;
    std::function<Clip()> make;
    double shortest;  // seconds
    double longest;
};

// Peak of the absolute samples in [from, to).
float PeakOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(SoundSynthTest, EveryClipIsAudibleBoundedCentredAndSilentAtItsEdges) {
    const std::vector<ClipCase> cases{
        {"Music_1", [] { return Music(0); }, 40.0, 70.0},
        {"Music_2", [] { return Music(1); }, 40.0, 70.0},
        {"Music_3", [] { return Music(2); }, 40.0, 70.0},
        {"ClickButton", Core::SoundSynth::ClickButton, 0.04, 0.08},
        {"CompleteConvert", Core::SoundSynth::CompleteConvert, 0.5, 1.0},
        {"HitPick", Core::SoundSynth::HitPick, 0.15, 0.4},
    };
    for (const ClipCase& clipCase : cases) {
        SCOPED_TRACE(clipCase.name);
        const Clip clip = clipCase.make();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetName(), clipCase.name);
        EXPECT_EQ(clip, clipCase.make()) << "a second request builds a new clip";
        if (clipCase.name.starts_with("Music")) {
            EXPECT_EQ(clip->GetSampleRate(), 22050);
        }
        EXPECT_GE(clip->GetLength(), clipCase.shortest);
        EXPECT_LE(clip->GetLength(), clipCase.longest);

        const std::vector<float>& samples = clip->GetSamples();
        ASSERT_GT(samples.size(), 100u);
        double sum = 0.0;
        double squares = 0.0;
        for (float sample : samples) {
            sum += sample;
            squares += static_cast<double>(sample) * sample;
        }
        const double count = static_cast<double>(samples.size());
        EXPECT_LE(PeakOf(samples, 0, samples.size()), 1.0f);
        EXPECT_GE(std::sqrt(squares / count), 0.05) << "too quiet to hear over the game";
        EXPECT_LT(std::abs(sum / count), 0.005) << "offset from zero";

        // Half a millisecond at each end must be near silence, or the clip clicks on and off.
        const auto edge = static_cast<std::size_t>(clip->GetSampleRate() / 2000);
        EXPECT_LT(PeakOf(samples, 0, edge), 0.05f);
        EXPECT_LT(PeakOf(samples, samples.size() - edge, samples.size()), 0.05f);
    }
}

TEST(SoundSynthTest, MusicTracksAreDifferentPieces) {
    const std::vector<Clip> tracks = Core::SoundSynth::MusicTracks();
    ASSERT_GE(tracks.size(), 3u);
    for (std::size_t a = 0; a < tracks.size(); ++a) {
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
            ASSERT_GT(xx * yy, 0.0);
            EXPECT_LT(std::abs(xy / std::sqrt(xx * yy)), 0.3);
        }
    }
}

}  // namespace
