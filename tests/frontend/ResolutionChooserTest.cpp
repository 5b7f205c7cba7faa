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

TEST(ResolutionChooserTest, ASoftwareRendererFollowsTheFramesCostAStepAtATime) {
    struct Case {
        double workMs;
        int rounds;
        float expected;
    };
    const double heavy = ResolutionChooser::targetMs * 2.0;
    const double light = ResolutionChooser::targetMs * 0.3;
    const double middling = ResolutionChooser::targetMs * 0.8;
    // Played in order on one chooser, which starts below full resolution.
    const Case cases[] = {
        {heavy, 1, ResolutionChooser::softwareStart - ResolutionChooser::step},
        {heavy, 5, Engine::RenderWorld::minResolutionScale},
        {middling, 5, Engine::RenderWorld::minResolutionScale},
        {light, 1, Engine::RenderWorld::minResolutionScale + ResolutionChooser::step},
        {light, 10, 1.0f},
        {middling, 5, 1.0f},
    };
    ResolutionChooser chooser(true);
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), ResolutionChooser::softwareStart);
    for (const Case& c : cases) {
        Frames(chooser, c.workMs, c.rounds);
        EXPECT_NEAR(chooser.Scale(automatic), c.expected, 1e-4f) << c.workMs << " ms for " << c.rounds;
    }
}

TEST(ResolutionChooserTest, AFewSlowFramesAmongQuickOnesChangeNothing) {
    ResolutionChooser chooser(true);
    const double quick = ResolutionChooser::targetMs * 0.8;
    for (int i = 0; i < 3 * ResolutionChooser::settleFrames; ++i) {
        chooser.Observe(i % 5 == 4 ? 200.0 : quick);
    }
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), ResolutionChooser::softwareStart);
}

}  // namespace
