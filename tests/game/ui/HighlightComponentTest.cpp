// The pulsing highlight on a small hand-built control: 0.3 at once, then linear to 1 and back, 0.5 s each
// way; switched off with the glow hidden at full alpha; a highlight without a glow reports it and does
// nothing.
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "game/ui/HighlightComponent.h"
#include "tests/support/RuntimeTest.h"

namespace {

using UI::HighlightComponent;

class HighlightComponentTest : public Testing::RuntimeTest {
protected:
    // A control whose highlight has its glow, hidden as designers leave it, on its first child.
    HighlightComponent& MakeHighlight(bool withGlow = true) {
        Engine::GameObject& control = runtime.CreateObject("Control");
        HighlightComponent& highlight = control.AddComponent<HighlightComponent>();
        if (withGlow) {
            Engine::GameObject& object = runtime.CreateObject("Glow", &control);
            glow = &object.AddComponent<Engine::UI::Image>();
            object.SetActive(false);
        }
        return highlight;
    }

    Engine::UI::Image* glow = nullptr;
};

TEST_F(HighlightComponentTest, PulsesFromAThirdToFullAndBackHalfASecondEachWay) {
    HighlightComponent& highlight = MakeHighlight();
    Step();
    highlight.EnableHighlight();
    EXPECT_TRUE(glow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 0.3f) << "at once, before any frame";

    struct Sample {
        int frame;  // since the highlight was switched on, at 60 frames a second
        float alpha;
    };
    // Linear both ways: 0.35 a quarter second.
    const Sample samples[] = {{15, 0.65f}, {30, 1.0f}, {45, 0.65f}, {60, 0.3f}, {75, 0.65f}, {150, 1.0f}};
    int stepped = 0;
    for (const Sample& s : samples) {
        Step(s.frame - stepped);
        stepped = s.frame;
        EXPECT_NEAR(glow->GetAlpha(), s.alpha, 1e-3f) << "frame " << s.frame;
    }
    EXPECT_TRUE(highlight.IsHighlighted());
}

TEST_F(HighlightComponentTest, SwitchedOffItHidesTheGlowAtFullAlphaWithNoPulseLeft) {
    HighlightComponent& highlight = MakeHighlight();
    Step();
    highlight.EnableHighlight();
    Step(40);
    highlight.DisableHighlight();
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 1.0f);
    EXPECT_FALSE(highlight.IsHighlighted());
    Step(45);
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 1.0f) << "nothing fades it any more";

    highlight.EnableHighlight();
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 0.3f) << "a second pulse starts over";
    Step(15);
    EXPECT_NEAR(glow->GetAlpha(), 0.65f, 1e-3f);
}

TEST_F(HighlightComponentTest, SwitchedOffBeforeItEverPulsedItHidesTheGlowAtFullAlpha) {
    HighlightComponent& highlight = MakeHighlight();
    Step();
    glow->GetGameObject().SetActive(true);
    glow->SetAlpha(0.5f);
    highlight.DisableHighlight();
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 1.0f);
}

TEST_F(HighlightComponentTest, SwitchedOnBeforeItsFirstFrameItFindsItsGlowOnTheSpot) {
    HighlightComponent& highlight = MakeHighlight();
    highlight.EnableHighlight();
    EXPECT_TRUE(glow->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(glow->GetAlpha(), 0.3f);
    Step(30);
    EXPECT_NEAR(glow->GetAlpha(), 1.0f, 1e-3f) << "its first frame leaves the pulse running";
    EXPECT_TRUE(highlight.IsHighlighted());
}

TEST_F(HighlightComponentTest, WithoutAGlowItReportsItAndDoesNothing) {
    HighlightComponent& highlight = MakeHighlight(false);
    Step();
    EXPECT_EQ(log.Count("Not have image in highlight component"), 1);

    highlight.EnableHighlight();
    EXPECT_FALSE(highlight.IsHighlighted());
    highlight.DisableHighlight();
    Step(30);
    EXPECT_EQ(log.Count("Not have image in highlight component"), 1) << "it looks once, on its first frame";
    EXPECT_EQ(log.CountErrors(), 1);
}

}  // namespace
