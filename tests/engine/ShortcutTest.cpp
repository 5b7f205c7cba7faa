// Keys standing for controls: an axis stick taken by its keys, the mouse or a gamepad's stick, and shortcuts
// that press and click a control exactly when a pointer could.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/AxisStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shortcut.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::InputEvent;
using Engine::UI::Shortcut;
using testing::ElementsAre;
using testing::IsEmpty;

// A button that writes down what a pointer does to it.
class RecordingButton final : public Engine::UI::Button {
public:
    // Not owned. MakeButton points it at the fixture's journal before the button is used, and the
    // handlers rely on that.
    std::vector<std::string>* heard = nullptr;

    void OnPointerDown(const Engine::UI::PointerEvent& event) override {
        // The base class runs first in each handler, so the button keeps its real behaviour, such
        // as the pressed state a later test reads.
        Button::OnPointerDown(event);
        heard->push_back("down " + std::to_string(event.pointerId));
    }
    void OnPointerUp(const Engine::UI::PointerEvent& event, bool over) override {
        Button::OnPointerUp(event, over);
        heard->push_back(over ? "up over" : "up away");
    }
    void OnPointerClick(const Engine::UI::PointerEvent& event) override {
        Button::OnPointerClick(event);
        heard->push_back("click");
    }
};

class ShortcutTest : public Testing::UiTest {
protected:
    Engine::UI::AxisStick& MakeStick(const char* horizontal, const char* vertical, bool smoothed = false) {
        auto& stick = Make<Engine::UI::AxisStick>(canvas, {200.0f, 60.0f});
        stick.horizontalAxis = horizontal;
        stick.verticalAxis = vertical;
        stick.smoothed = smoothed;
        // All sticks of a test add to the same counter, so with two sticks it holds the sum of
        // their presses.
        stick.onPress.Join([this] { ++presses; });
        return stick;
    }
    RecordingButton& MakeButton() {
        auto& button = Make<RecordingButton>(canvas, {200.0f, 60.0f});
        button.heard = &journal;
        return button;
    }
    // Tests push their events first and step afterwards, and read a stick only after that step.
    void Push(const InputEvent& event) { Engine::Input::Of(runtime).Push(event); }

    // Initialised after the UiTest base class is constructed, so the call can rely on what the
    // base has set up.
    Engine::GameObject& canvas = MakeCanvas();
    int presses = 0;
};

TEST_F(ShortcutTest, TheMovementKeysTakeTheAxisStickOncePerHoldAndAfreshWhenItIsShownAgain) {
    Engine::UI::AxisStick& stick = MakeStick("Horizontal", "Vertical");
    Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_EQ(presses, 0) << "no key, no press";

    Push(InputEvent::KeyDown('w'));
    Step();
    Push(InputEvent::KeyDown('d'));
    Step(3);
    // The two axes are not scaled back to length one: both keys give (1, 1), which is about 1.41
    // long.
    EXPECT_EQ(stick.Direction(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(presses, 1) << "one hold, however many keys";
    Push(InputEvent::KeyUp('w'));
    Push(InputEvent::KeyUp('d'));
    // This frame without a key ends the hold. The next key then starts a second one instead of
    // carrying on the first.
    Step();
    Push(InputEvent::KeyDown('a'));
    Step();
    EXPECT_EQ(presses, 2) << "let go and taken again";

    // Hidden while held, and shown again under the same key: a finger would take it anew.
    stick.GetGameObject().SetActive(false);
    // The key for "a" is never let go in this test, so the direction after showing the stick again
    // comes from the same key press.
    Step(2);
    stick.GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(stick.Direction(), glm::vec2(-1.0f, 0.0f));
}

TEST_F(ShortcutTest, TheMouseTakesItsStickAsItMovesAndTheSmoothedStickEasesOut) {
    Engine::UI::AxisStick& raw = MakeStick("Mouse X", "Mouse Y");
    Engine::UI::AxisStick& smooth = MakeStick("Mouse X", "Mouse Y", true);
    Push(InputEvent::MouseMotion({960.0f, 540.0f}, {30.0f, 0.0f}));
    Step();
    EXPECT_GT(raw.Direction().x, 0.0f);
    EXPECT_GT(smooth.Direction().x, 0.0f);
    EXPECT_LT(smooth.Direction().x, raw.Direction().x) << "eased in";
    EXPECT_EQ(presses, 2) << "each stick taken once";
    // Nothing is pushed before this step: the raw stick drops to zero at once, while the smoothed
    // one still carries part of the earlier motion.
    Step();
    EXPECT_EQ(raw.Direction(), glm::vec2(0.0f)) << "no motion this frame";
    EXPECT_GT(smooth.Direction().x, 0.0f) << "still easing out";
}

TEST_F(ShortcutTest, AGamepadStickTakesTheAxisStickAsItsSecondPairAddedToTheKeys) {
    Engine::UI::AxisStick& stick = MakeStick("Horizontal", "Vertical");
    stick.secondHorizontalAxis = "Gamepad Left X";
    stick.secondVerticalAxis = "Gamepad Left Y";
    // A deflection of 0.1 must count as rest, so it neither presses the stick nor starts a hold.
    Push(InputEvent::GamepadAxisMotion(Engine::GamepadAxis::LeftX, 0.1f));
    Step();
    EXPECT_EQ(presses, 0) << "a stick at rest takes nothing";
    Push(InputEvent::GamepadAxisMotion(Engine::GamepadAxis::LeftX, 0.0f));
    // The device reports pushing away as -1 and the stick's direction has +1 for forwards, so the
    // sign is turned on the way.
    Push(InputEvent::GamepadAxisMotion(Engine::GamepadAxis::LeftY, -1.0f));
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_NEAR(stick.Direction().y, 1.0f, 1e-5f) << "pushed away is forwards";
    // The key fills x while the gamepad still holds y. Both pairs feed one direction, so the hold
    // goes on and no second press is counted.
    Push(InputEvent::KeyDown('d'));
    Step();
    EXPECT_NEAR(stick.Direction().x, 1.0f, 1e-5f);
    EXPECT_EQ(presses, 1) << "still the same hold";
}

TEST_F(ShortcutTest, AClickActsOnlyWhereAPointerCouldAndHearsAsAPointerClickDoes) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and work
        // only on the button they are given.
        void (*prepare)(RecordingButton&);
        bool acts;
    };
    const Case cases[] = {
        {"shown", [](RecordingButton&) {}, true},
        {"hidden", [](RecordingButton& b) { b.GetGameObject().SetActive(false); }, false},
        {"switched off", [](RecordingButton& b) { b.interactable = false; }, false},
        {"deaf to pointers", [](RecordingButton& b) { b.raycastTarget = false; }, false},
        {"disabled", [](RecordingButton& b) { b.SetEnabled(false); }, false},
        // Last: the group stays on the canvas.
        {"under a group that lets hits through",
         [](RecordingButton& b) {
             b.GetGameObject().GetParent()->AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts = false;
         },
         false},
    };
    for (const Case& c : cases) {
        journal.clear();
        // A new button for each case, because what prepare switches off is not switched back on.
        RecordingButton& button = MakeButton();
        c.prepare(button);
        EXPECT_EQ(Shortcut::Click(button), c.acts) << c.what;
        if (c.acts) {
            // A shortcut sends the whole sequence of a pointer, under the id -1: down, up while
            // over the control, then the click.
            EXPECT_THAT(journal, ElementsAre("down -1", "up over", "click")) << c.what;
        } else {
            EXPECT_THAT(journal, IsEmpty()) << c.what;
        }
    }
}

TEST_F(ShortcutTest, AHeldControlIsLetGoWhereverItWentAndClicksOnlyIfStillPressable) {
    RecordingButton& button = MakeButton();
    // The press has to succeed for the release to mean anything, so a failure ends the test here.
    ASSERT_TRUE(Shortcut::Press(button));
    EXPECT_TRUE(button.IsPressed());
    Shortcut::Release(button);
    EXPECT_THAT(journal, ElementsAre("down -1", "up over", "click"));

    journal.clear();
    ASSERT_TRUE(Shortcut::Press(button));
    // Hidden between press and release, the button must still hear the release, or it would stay
    // pressed. The release arrives as "up away", which is why no click follows.
    button.GetGameObject().SetActive(false);
    Shortcut::Release(button);
    EXPECT_THAT(journal, ElementsAre("down -1", "up away")) << "hidden meanwhile: let go, no click";
    EXPECT_FALSE(button.IsPressed());
}

}  // namespace
