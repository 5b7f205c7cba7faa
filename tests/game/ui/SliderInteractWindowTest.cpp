// The mining progress window in the shipped scene: the bar and its rounded percentage, and the "+{0}"
// notice that fades in, holds and fades out, a later notice stopping the earlier one.
#include <gmock/gmock.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/SliderInteractWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::Windows::SliderInteractWindow;

class SliderInteractWindowTest : public Testing::GameUiScene {
protected:
    static SliderInteractWindow& Mining() { return Window<SliderInteractWindow>(); }
    static bool NoticeShown() { return Mining().extractResourceImage->GetGameObject().ActiveSelf(); }
    static float ImageAlpha() { return Mining().extractResourceImage->GetAlpha(); }
    static float TextAlpha() { return Mining().extractResourceText->GetAlpha(); }

    // Steps through a notice that has just begun and checks each of its stages on the way.
    void ExpectPlaysInFull(const std::string& which) {
        struct Sample {
            int frame;  // since the call, at 60 frames a second
            std::string stage;
            bool shown;
            float lowest;  // the alphas of image and text lie within these bounds
            float highest;
        };
        const Sample samples[] = {
            {1, "invisible at first", true, 0.0f, 0.0f}, {6, "fading in", true, 0.05f, 0.95f},
            {18, "fully in at 0.3 s", true, 1.0f, 1.0f}, {39, "still held at 0.65 s", true, 1.0f, 1.0f},
            {51, "fading out", true, 0.05f, 0.95f},      {66, "off after 1.1 s", false, 0.0f, 0.0f},
        };
        int stepped = 0;
        for (const Sample& s : samples) {
            Step(s.frame - stepped);
            stepped = s.frame;
            EXPECT_EQ(NoticeShown(), s.shown) << which << ": " << s.stage;
            for (float alpha : {ImageAlpha(), TextAlpha()}) {
                EXPECT_GE(alpha, s.lowest - 1e-4f) << which << ": " << s.stage;
                EXPECT_LE(alpha, s.highest + 1e-4f) << which << ": " << s.stage;
            }
        }
    }
};

TEST_F(SliderInteractWindowTest, TheBarShowsThePowerLeftAsARoundedPercentage) {
    ASSERT_TRUE(Started());
    SliderInteractWindow& mining = Mining();
    mining.ShowResourceSlider();
    EXPECT_TRUE(Shown(mining.resourceInfoSlider));
    struct Case {
        float maxValue;
        float currentValue;
        float fill;
        std::string text;
    };
    // In order: a zero or negative value moves the bar and keeps the text before it.
    const Case cases[] = {
        {10.0f, 10.0f, 1.0f, "100%"},  {10.0f, 2.5f, 0.25f, "25%"}, {10.0f, 0.01f, 0.001f, "%"},
        {10.0f, 3.76f, 0.376f, "38%"}, {20.0f, 5.0f, 0.25f, "25%"}, {10.0f, 0.0f, 0.0f, "25%"},
        {10.0f, -1.0f, 0.0f, "25%"},
    };
    for (const Case& c : cases) {
        mining.ChangeValueResourceSlider(c.maxValue, c.currentValue);
        EXPECT_NEAR(mining.resourceInfoSlider->GetNormalizedValue(), c.fill, 1e-5f) << c.currentValue;
        EXPECT_EQ(mining.resourceSliderText->GetText(), c.text) << c.currentValue;
    }
    mining.HideResourceSlider();
    EXPECT_FALSE(Shown(mining.resourceInfoSlider));
    EXPECT_EQ(mining.resourceSliderText->GetText(), "25%") << "the hidden bar keeps its text";
}

TEST_F(SliderInteractWindowTest, ANoticeFadesInHoldsFadesOutAndSwitchesOffInAboutASecond) {
    ASSERT_TRUE(Started());
    Mining().ShowExtractResource(TypeResource::Iron, 1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Mining().extractResourceImage->sprite, "icon_iron");
    EXPECT_EQ(Mining().extractResourceText->GetText(), "+1");
    ExpectPlaysInFull("one notice");
}

TEST_F(SliderInteractWindowTest, ALaterNoticeStopsTheEarlierOneAndPlaysInFull) {
    ASSERT_TRUE(Started());
    // The later notice comes while the earlier one fades in, holds and fades out.
    for (const int frames : {10, 30, 55}) {
        const std::string which = "a notice " + std::to_string(frames) + " frames after the one before";
        Mining().ShowExtractResource(TypeResource::Iron, 1);
        Step(frames);
        Mining().ShowExtractResource(TypeResource::Stone, 2);
        EXPECT_EQ(Mining().extractResourceImage->sprite, "icon_stone") << which;
        EXPECT_EQ(Mining().extractResourceText->GetText(), "+2") << which;
        ExpectPlaysInFull(which);
    }
    EXPECT_EQ(log.CountErrors(), log.Count("Not have save!"));
}

}  // namespace
