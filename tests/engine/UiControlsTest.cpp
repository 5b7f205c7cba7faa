// The slider and the on-screen joystick, driven by pointer events.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Slider.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::UI::Image;
using Engine::UI::Joystick;
using Engine::UI::ScriptedPointer;
using Engine::UI::Slider;
using testing::ElementsAre;

// Builds the controls on one canvas whose centre is (960, 540). The tests feed pointer events in
// canvas coordinates, and the controls react to them in the next Step.
class UiControlsTest : public Testing::UiTest {
protected:
    // A slider from 0 to 10 across (760, 520) to (1160, 560), its fill stretched from the left edge.
    Slider& MakeSlider() {
        Slider& slider = Make<Slider>(canvas, {400.0f, 40.0f});
        slider.maxValue = 10.0f;
        // The fill has no size of its own. Its anchors span the full height but no width, so the
        // slider shows its value purely by moving anchorMax.x between 0 and 1.
        Image& fill = Make<Image>(slider.GetGameObject(), {0.0f, 0.0f}, glm::vec2(0.0f), "Fill");
        fill.anchorMin = {0.0f, 0.0f};
        fill.anchorMax = {0.0f, 1.0f};
        slider.fillRect = &fill;
        return slider;
    }

    // A stick of radius 100 around `centre`, with its handle.
    Joystick& MakeStick(glm::vec2 centre) {
        // Make takes an offset from the canvas centre, so a stick wanted at (600, 300) is given
        // (-360, -240). The size of 200 makes the radius 100.
        Joystick& stick = Make<Joystick>(canvas, {200.0f, 200.0f}, centre - glm::vec2(960.0f, 540.0f));
        // The handle rests at the stick's centre, so its local position is directly its offset
        // from there.
        stick.handle = &Make<Image>(stick.GetGameObject(), {80.0f, 80.0f}, glm::vec2(0.0f), "Handle");
        return stick;
    }

    static void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }

    Engine::GameObject& canvas = MakeCanvas();
};

TEST_F(UiControlsTest, SliderFillFollowsTheClampedValue) {
    Slider& slider = MakeSlider();
    std::vector<float> heard;
    slider.onValueChanged.Join([&heard](float value) { heard.push_back(value); });
    Image& fill = static_cast<Image&>(*slider.fillRect);
    // 20 is clamped to 10, so the 10 that follows changes nothing and is not announced. Four calls
    // thus give three events.
    for (const float value : {2.5f, 20.0f, 10.0f, -1.0f}) {
        slider.SetValue(value);
        const float expected = std::clamp(value, 0.0f, 10.0f);
        EXPECT_EQ(slider.GetValue(), expected);
        EXPECT_FLOAT_EQ(fill.anchorMax.x, expected / 10.0f);
        // The slider is 400 wide for 10 units, so each unit adds 40: a value of 2.5 ends at 760 +
        // 100 = 860.
        EXPECT_FLOAT_EQ(fill.GetCanvasRect().max.x, 760.0f + 40.0f * expected) << value;
        EXPECT_FLOAT_EQ(fill.GetCanvasRect().min.x, 760.0f);
    }
    EXPECT_THAT(heard, ElementsAre(2.5f, 10.0f, 0.0f)) << "setting the same value again is no change";
}

TEST_F(UiControlsTest, PressingAndDraggingSetTheValueFromThePointer) {
    Slider& slider = MakeSlider();
    ScriptedPointer::Press(runtime, {860.0f, 540.0f});
    Step();
    // The press alone already sets the value: (860 - 760) / 400 = 0.25 of the range.
    EXPECT_FLOAT_EQ(slider.GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.25f);
    // Moves beyond the ends hold the value at them; the pointer may leave the slider's height.
    ScriptedPointer::Move(runtime, {1060.0f, 700.0f});
    Step();
    // Only the horizontal place counts: (1060 - 760) / 400 = 0.75, although y = 700 is far below
    // or above the slider's 520 to 560.
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5f);
    ScriptedPointer::Move(runtime, {1900.0f, 540.0f});
    // Move and release are handled in the same step, and the value from the move has to survive
    // the release.
    ScriptedPointer::Release(runtime, {1900.0f, 540.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f);

    // A move after the release, or a press on a slider that is switched off, sets nothing.
    ScriptedPointer::Move(runtime, {760.0f, 540.0f});
    // The pointer is now at the left end, so a drag that had not ended would pull the value to 0.
    Step();
    slider.interactable = false;
    // Pressing the left end would set 0 if the switched-off slider still listened.
    ScriptedPointer::Press(runtime, {760.0f, 540.0f});
    ScriptedPointer::Release(runtime, {760.0f, 540.0f});
    Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 10.0f);
}

TEST_F(UiControlsTest, JoystickFollowsItsPointerClampedAndComesBackWhenReleased) {
    const glm::vec2 centre(600.0f, 300.0f);
    Joystick& stick = MakeStick(centre);
    int presses = 0;
    stick.onPress.Join([&presses] { ++presses; });
    // Reads the handle's place afresh at each call, dropping the depth.
    const auto handleAt = [&stick] { return glm::vec2(stick.handle->GetTransform().GetLocalPosition()); };

    ScriptedPointer::Press(runtime, centre + glm::vec2(50.0f, 0.0f));
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(stick.IsHeld());
    // 50 units of a radius of 100 give half deflection, and the press alone is enough, without a
    // move.
    ExpectNear(stick.Direction(), {0.5f, 0.0f}, "pressed off centre");
    ExpectNear(handleAt(), {50.0f, 0.0f}, "handle under the pointer");
    // 500 units out along (3, 4): clamped to length 1.
    ScriptedPointer::Move(runtime, centre + glm::vec2(300.0f, 400.0f));
    Step();
    // The offset (300, 400) has length 500. Dividing by it keeps the direction, (0.6, 0.8), where
    // clamping each axis by itself would give (1, 1).
    ExpectNear(stick.Direction(), {0.6f, 0.8f}, "beyond the radius");
    ExpectNear(handleAt(), {60.0f, 80.0f}, "handle at the rim");
    ScriptedPointer::Release(runtime, centre + glm::vec2(300.0f, 400.0f));
    Step();
    EXPECT_FALSE(stick.IsHeld());
    ExpectNear(stick.Direction(), {0.0f, 0.0f}, "released");
    ExpectNear(handleAt(), {0.0f, 0.0f}, "handle back");
    // Dragging and letting go do not count as presses.
    EXPECT_EQ(presses, 1);
}

TEST_F(UiControlsTest, PressListenerThatClearsTheSignalHearsOnePressOnly) {
    Joystick& stick = MakeStick({600.0f, 300.0f});
    int heard = 0;
    stick.onPress.Join([&heard, &stick] {
        // Clears the signal while it is calling this very listener. The line after it still uses
        // the captures, so the signal has to keep the running listener alive until it returns.
        stick.onPress.Clear();
        ++heard;
    });
    // The second click finds no listener left, so the count stays at 1 although the stick is
    // pressed again.
    for (int i = 0; i < 2; ++i) {
        ScriptedPointer::Click(runtime, stick);
        Step();
    }
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(stick.onPress.HasListeners());
}

TEST_F(UiControlsTest, TwoSticksFollowTwoFingersAndNeitherIsTakenByAThird) {
    const glm::vec2 left(400.0f, 300.0f);
    const glm::vec2 right(1500.0f, 300.0f);
    Joystick& move = MakeStick(left);
    Joystick& look = MakeStick(right);
    int movePresses = 0;
    move.onPress.Join([&movePresses] { ++movePresses; });

    // The last argument is the pointer's number. The events of both fingers are mixed within one
    // step, so each stick has to go by the number it was pressed with and not by the latest event.
    ScriptedPointer::Press(runtime, left, 1);
    ScriptedPointer::Press(runtime, right, 2);
    ScriptedPointer::Move(runtime, left + glm::vec2(0.0f, 100.0f), 1);
    ScriptedPointer::Move(runtime, right + glm::vec2(-50.0f, 0.0f), 2);
    Step();
    ExpectNear(move.Direction(), {0.0f, 1.0f}, "first finger");
    // 50 units to the left of a radius of 100 is -0.5, unaffected by the first finger's move.
    ExpectNear(look.Direction(), {-0.5f, 0.0f}, "second finger");

    // A third finger on the held stick neither takes it nor moves it.
    ScriptedPointer::Press(runtime, left + glm::vec2(-80.0f, 0.0f), 3);
    ScriptedPointer::Move(runtime, left + glm::vec2(-90.0f, 0.0f), 3);
    // Had the third finger taken over, the direction would be (-0.9, 0) and a second press would
    // have been counted.
    Step();
    ExpectNear(move.Direction(), {0.0f, 1.0f}, "still the first finger's");
    EXPECT_EQ(movePresses, 1);

    ScriptedPointer::Release(runtime, left + glm::vec2(0.0f, 100.0f), 1);
    ScriptedPointer::Release(runtime, left + glm::vec2(-90.0f, 0.0f), 3);
    Step();
    // The third finger was still down when the first lifted, yet the stick returns to rest and
    // does not pass to it.
    ExpectNear(move.Direction(), {0.0f, 0.0f}, "first finger lifted");
    ExpectNear(look.Direction(), {-0.5f, 0.0f}, "second finger still down");
}

}  // namespace
