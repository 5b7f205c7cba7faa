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
ResolutionChooser WarmedUp() {
    ResolutionChooser chooser(true);
    for (int i = 0; i < ResolutionChooser::warmUpFrames; ++i) {
        chooser.Observe(0.1);
    }
    return chooser;
}

// The trial of full resolution against the lowest, each frame costing what its scale costs; the scales it
// drew at go into `drawn`, and the frames that said the trial settled into `settled`.
void Trial(ResolutionChooser& chooser, double fullMs, double lowestMs, std::vector<float>* drawn = nullptr,
           std::vector<int>* settled = nullptr) {
    for (int i = 0; i < 2 * ResolutionChooser::settleFrames; ++i) {
        const float scale = chooser.Scale(automatic);
        if (drawn != nullptr) {
            drawn->push_back(scale);
        }
        if (chooser.Observe(scale == 1.0f ? fullMs : lowestMs) && settled != nullptr) {
            settled->push_back(i);
        }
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

TEST(ResolutionChooserTest, TheTrialTakesFullAndLowestInTurnAndKeepsTheLowestOnlyWhenItPays) {
    const double heavy = ResolutionChooser::targetMs * 4.0;
    const float lowest = Engine::RenderWorld::minResolutionScale;
    struct Case {
        double lowestMs;
        float kept;
    };
    const Case cases[] = {
        {heavy * ResolutionChooser::worthwhile * 0.9, lowest},
        {heavy * (ResolutionChooser::worthwhile + 0.05), 1.0f},
        {heavy * 1.2, 1.0f},
    };
    for (const Case& c : cases) {
        ResolutionChooser chooser(true);
        for (int i = 0; i < ResolutionChooser::warmUpFrames; ++i) {
            EXPECT_FLOAT_EQ(chooser.Scale(automatic), lowest) << "warming up";
            chooser.Observe(0.1);
        }
        EXPECT_FLOAT_EQ(chooser.Scale(automatic), 1.0f);
        std::vector<float> drawn;
        std::vector<int> settled;
        Trial(chooser, heavy, c.lowestMs, &drawn, &settled);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(drawn[i], i % 2 == 0 ? 1.0f : lowest) << "frame " << i << " of the trial";
        }
        // Said once, by the trial's last frame, and never again.
        EXPECT_EQ(settled, std::vector<int>{2 * ResolutionChooser::settleFrames - 1});
        EXPECT_FLOAT_EQ(chooser.Scale(automatic), c.kept) << c.lowestMs << " ms at the lowest";
        // Held at full resolution when the lowest did not pay, whatever comes after.
        for (int i = 0; i < 5 * ResolutionChooser::settleFrames; ++i) {
            EXPECT_FALSE(chooser.Observe(heavy * 3.0));
        }
        EXPECT_FLOAT_EQ(chooser.Scale(automatic), c.kept);
    }
}

TEST(ResolutionChooserTest, AfterATrialThatPaysTheScaleFollowsTheFramesCostAStepAtATime) {
    struct Case {
        double workMs;
        int rounds;
        float expected;
    };
    const double light = ResolutionChooser::targetMs * 0.3;
    const double middling = ResolutionChooser::targetMs * 0.8;
    const double heavy = ResolutionChooser::targetMs * 4.0;
    const float lowest = Engine::RenderWorld::minResolutionScale;
    // Played in order on one chooser.
    const Case cases[] = {
        {middling, 5, lowest}, {light, 1, lowest + ResolutionChooser::step}, {light, 10, 1.0f},
        {middling, 5, 1.0f},   {heavy, 1, 1.0f - ResolutionChooser::step},   {heavy, 10, lowest},
    };
    ResolutionChooser chooser = WarmedUp();
    Trial(chooser, heavy, heavy * 0.5);
    for (const Case& c : cases) {
        Frames(chooser, c.workMs, c.rounds);
        EXPECT_NEAR(chooser.Scale(automatic), c.expected, 1e-4f) << c.workMs << " ms for " << c.rounds;
    }
}

TEST(ResolutionChooserTest, AFewSlowFramesAmongQuickOnesChangeNothing) {
    const double heavy = ResolutionChooser::targetMs * 4.0;
    ResolutionChooser chooser = WarmedUp();
    Trial(chooser, heavy, heavy * 0.5);
    const double quick = ResolutionChooser::targetMs * 0.8;
    for (int i = 0; i < 3 * ResolutionChooser::settleFrames; ++i) {
        chooser.Observe(i % 5 == 4 ? 200.0 : quick);
    }
    EXPECT_FLOAT_EQ(chooser.Scale(automatic), Engine::RenderWorld::minResolutionScale);
}

}  // namespace
