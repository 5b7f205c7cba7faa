// The share of the window's resolution the world is drawn at: the player's choice, full on a graphics card,
// and on a software renderer a scale that follows what the frames cost.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/RenderWorld.h"
#include "frontend/ResolutionChooser.h"

namespace {

using Frontend::ResolutionChooser;
constexpr float automatic = Engine::RenderWorld::automaticResolution;

// Frames of `workMs` each, `rounds` times as many as one change waits for.
void Frames(ResolutionChooser& chooser, double workMs, int rounds) {
    for (int i = 0; i < rounds * ResolutionChooser::settleFrames; ++i) {
        chooser.Observe(workMs);
    }
}

// A chooser past the frames it leaves alone at the start, which are light here: they must not count.
ResolutionChooser WarmedUp(bool software) {
    ResolutionChooser chooser(software);
    for (int i = 0; i < ResolutionChooser::warmUpFrames; ++i) {
        chooser.Observe(0.1);
    }
    return chooser;
}

TEST(ResolutionChooserTest, ThePlayersScaleHoldsWithinItsRange) {
    const std::vector<std::pair<float, float>> cases = {
        {0.3f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.8f}, {2.0f, 1.0f}};
    for (const bool software : {false, true}) {
        ResolutionChooser chooser(software);
        Frames(chooser, 100.0, 10);
        for (const auto& [setting, expected] : cases) {
            EXPECT_FLOAT_EQ(chooser.Scale(setting), expected)
                << setting << (software ? " software" : " card");
        }
    }
}

TEST(ResolutionChooserTest, AGraphicsCardDrawsAtFullResolutionWhateverTheFramesCost) {
    ResolutionChooser chooser(false);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
    Frames(chooser, 100.0, 10);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
}

TEST(ResolutionChooserTest, ASoftwareRendererTriesFullAndLowestThenFollowsTheFramesCost) {
    struct Case {
        double workMs;
        int rounds;
        float expected;
    };
    const double heavy = ResolutionChooser::targetMs * 4.0;
    const double lighter = heavy * ResolutionChooser::worthwhile * 0.9;
    const double light = ResolutionChooser::targetMs * 0.3;
    const double middling = ResolutionChooser::targetMs * 0.8;
    const float lowest = Engine::RenderWorld::minResolutionScale;
    // Played in order on one chooser: a full frame is heavy, the lowest is enough cheaper to keep, and from
    // there the scale follows the frames' cost a step at a time.
    const Case cases[] = {
        {heavy, 1, lowest},
        {lighter, 1, lowest},
        {heavy, 5, lowest},
        {middling, 5, lowest},
        {light, 1, lowest + ResolutionChooser::step},
        {light, 10, 1.0f},
        {middling, 5, 1.0f},
        {heavy, 1, 1.0f - ResolutionChooser::step},
    };
    ResolutionChooser chooser = WarmedUp(true);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
    for (const Case& c : cases) {
        Frames(chooser, c.workMs, c.rounds);
        EXPECT_NEAR(chooser.Scale(automatic), c.expected, 1e-4f) << c.workMs << " ms for " << c.rounds;
    }
}

TEST(ResolutionChooserTest, ALowerResolutionThatBuysTooLittleIsLeftForFullResolution) {
    const double heavy = ResolutionChooser::targetMs * 4.0;
    ResolutionChooser chooser = WarmedUp(true);
    Frames(chooser, heavy, 1);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), Engine::RenderWorld::minResolutionScale);
    // Only a little cheaper at the lowest: the frame's cost lies elsewhere, and full resolution stays.
    Frames(chooser, heavy * (ResolutionChooser::worthwhile + 0.05), 1);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
    Frames(chooser, heavy * 3.0, 10);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
}

TEST(ResolutionChooserTest, AFewSlowFramesAmongQuickOnesChangeNothing) {
    ResolutionChooser chooser = WarmedUp(true);
    const double heavy = ResolutionChooser::targetMs * 4.0;
    Frames(chooser, heavy, 1);
    Frames(chooser, heavy * 0.5, 1);
    const double quick = ResolutionChooser::targetMs * 0.8;
    for (int i = 0; i < 3 * ResolutionChooser::settleFrames; ++i) {
        chooser.Observe(i % 5 == 4 ? 200.0 : quick);
    }
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), Engine::RenderWorld::minResolutionScale);
}

}  // namespace
