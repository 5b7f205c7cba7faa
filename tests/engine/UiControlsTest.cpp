// The slider and the on-screen joystick, driven by pointer events.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Slider.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::UI::Image;
using Engine::UI::ScriptedPointer;
using Engine::UI::Slider;
using testing::ElementsAre;

class UiControlsTest : public Testing::UiTest {
protected:
    // A slider from 0 to 10 across (760, 520) to (1160, 560), its fill stretched from the left edge.
    Slider& MakeSlider() {
        Slider& slider = Make<Slider>(canvas, {400.0f, 40.0f});
        slider.maxValue = 10.0f;
        Image& fill = Make<Image>(slider.GetGameObject(), {0.0f, 0.0f}, glm::vec2(0.0f), "Fill");
        fill.anchorMin = {0.0f, 0.0f};
        fill.anchorMax = {0.0f, 1.0f};
        slider.fillRect = &fill;
        return slider;
    }

    Engine::GameObject& canvas = MakeCanvas();
};

TEST_F(UiControlsTest, SliderFillFollowsTheClampedValue) {
    Slider& slider = MakeSlider();
    std::vector<float> heard;
    slider.onValueChanged.Join([&heard](float value) { heard.push_back(value); });
    Image& fill = static_cast<Image&>(*slider.fillRect);
    for (const float value : {2.5f, 20.0f, 10.0f, -1.0f}) {
        slider.SetValue(value);
        const float expected = std::clamp(value, 0.0f, 10.0f);
        EXPECT_EQ(slider.GetValue(), expected);
        EXPECT_FLOAT_EQ(fill.anchorMax.x, expected / 10.0f);
        EXPECT_FLOAT_EQ(fill.GetCanvasRect().max.x, 760.0f + 40.0f * expected) << value;
        EXPECT_FLOAT_EQ(fill.GetCanvasRect().min.x, 760.0f);
    }
    EXPECT_THAT(heard, ElementsAre(2.5f, 10.0f, 0.0f)) << "setting the same value again is no change";
}

TEST_F(UiControlsTest, PressingAndDraggingSetTheValueFromThePointer) {
    Slider& slider = MakeSlider();
    ScriptedPointer::Press(runtime, {860.0f, 540.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.25f);
    // Moves beyond the ends hold the value at them; the pointer may leave the slider's height.
    ScriptedPointer::Move(runtime, {1060.0f, 700.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5f);
    ScriptedPointer::Move(runtime, {1900.0f, 540.0f});
    ScriptedPointer::Release(runtime, {1900.0f, 540.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f);

    // A move after the release, or a press on a slider that is switched off, sets nothing.
    ScriptedPointer::Move(runtime, {760.0f, 540.0f});
    Step();
    slider.interactable = false;
    ScriptedPointer::Press(runtime, {760.0f, 540.0f});
    ScriptedPointer::Release(runtime, {760.0f, 540.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f);
}

}  // namespace
