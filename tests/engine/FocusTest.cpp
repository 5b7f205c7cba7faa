// A gamepad's focus on a window's buttons and sliders: it starts on the first one a pointer could reach,
// steps to the nearest one in a direction, passes over what a pointer could not reach, marks the one it is
// on, clicks a button as a pointer would and steps a slider sideways.
#include <gmock/gmock.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Slider.h"
#include "tests/support/UiTest.h"

namespace {

// Drives a gamepad focus over a window of six named buttons, to which some tests add sliders. The
// fixture builds the layout and records clicks by name; the tests then call Keep, Move, Click and
// Clear and read back where the focus is and which widget is marked. Keep is what moves the focus
// off a widget that can no longer be pressed, so tests that spoil the current widget call it
// before looking again.
class FocusTest : public Testing::UiTest {
protected:
    FocusTest() {
        // a b c
        // d e   f
        for (const auto& [name, at] :
             {std::pair{"a", glm::vec2(-200, 100)}, std::pair{"b", glm::vec2(0, 100)},
              std::pair{"c", glm::vec2(200, 100)}, std::pair{"d", glm::vec2(-200, -100)},
              std::pair{"e", glm::vec2(0, -100)}, std::pair{"f", glm::vec2(400, -150)}}) {
            Engine::UI::Button& button = Make<Engine::UI::Button>(window, {120, 80}, at, name);
            // The handler owns its copy of the name, because it runs long after the loop variable
            // has gone.
            button.onClick.Join([this, name = std::string(name)] { clicked.push_back(name); });
            buttons[name] = &button;
        }
        Step();
    }

    // A slider from 10 to 30, so a twentieth of it is 1; at 15, off the middle where a press would set it.
    Engine::UI::Slider& MakeSlider(const std::string& name, glm::vec2 at) {
        auto& slider = Make<Engine::UI::Slider>(window, {400, 40}, at, name);
        slider.minValue = 10.0f;
        slider.maxValue = 30.0f;
        slider.SetValue(15.0f);
        return slider;
    }

    // Gives a name even when nothing is focused, so that a failed comparison prints something
    // readable.
    std::string Focused() const {
        const Engine::UI::Widget* current = focus.Current();
        return current != nullptr ? current->GetGameObject().GetName() : "none";
    }

    // The order of these members matters: window is created under canvas, and both must exist
    // before the constructor's body adds the buttons.
    Engine::GameObject& canvas = MakeCanvas();
    Engine::GameObject& window = runtime.CreateObject("Window", &canvas);
    std::map<std::string, Engine::UI::Button*> buttons;
    std::vector<std::string> clicked;
    Engine::UI::Focus focus;
};

TEST_F(FocusTest, StartsOnTheFirstButtonAndStepsToTheNearestOneInTheDirection) {
    focus.Keep(window);
    ASSERT_EQ(Focused(), "a");
    struct Case {
        glm::vec2 direction;
        const char* lands;
    };
    // One continuous walk, each row starting where the last one ended. Plain distance does not
    // decide alone: going right from e lands on f, 400 across and 50 down, although c, 200 across
    // and 200 up, is closer.
    const Case cases[] = {
        {{1, 0}, "b"},   {{1, 0}, "c"},  {{0, -1}, "e"},  // the nearer of the two below
        {{1, 0}, "f"},   {{-1, 0}, "e"}, {{0, 1}, "b"},
        {{-1, -1}, "d"},  // a stick's slant goes along its slant
        {{-1, 0}, "d"},   // nothing that way: it stays
        {{1, 1}, "b"},
    };
    for (const Case& c : cases) {
        const std::string from = Focused();
        focus.Move(window, c.direction);
        EXPECT_EQ(Focused(), c.lands)
            << "from " << from << " towards " << c.direction.x << ", " << c.direction.y;
    }
    // Counts over all the buttons, so a mark left behind on one the walk has passed would show.
    int marked = 0;
    for (const auto& [name, button] : buttons) {
        marked += button->focused ? 1 : 0;
    }
    EXPECT_EQ(marked, 1) << "only the focused button is marked";
    EXPECT_TRUE(buttons["b"]->focused);
}

TEST_F(FocusTest, PassesOverWhatAPointerCouldNotPressAndLeavesItWhenItCannotBePressedAnyMore) {
    buttons["a"]->GetGameObject().SetActive(false);
    buttons["c"]->interactable = false;
    focus.Keep(window);
    EXPECT_EQ(Focused(), "b") << "the first that a pointer could press";
    // With c out, f is the button left on that side: 400 to the right of b and 250 below it.
    focus.Move(window, {1, 0});
    EXPECT_EQ(Focused(), "f") << "past c, which takes no presses";

    focus.Move(window, {-1, 0});
    ASSERT_EQ(Focused(), "e");
    // The focus is still on e at this point. Click has to look again at whether a pointer could
    // reach it, and refuses without moving the focus; the Keep below then goes to b, the first
    // reachable button in the window, not the nearest to e.
    buttons["e"]->raycastTarget = false;
    EXPECT_FALSE(focus.Click());
    EXPECT_THAT(clicked, testing::IsEmpty());
    focus.Keep(window);
    EXPECT_EQ(Focused(), "b");
    EXPECT_FALSE(buttons["e"]->focused);
}

TEST_F(FocusTest, ClicksTheFocusedButtonAndClearingUnmarksIt) {
    EXPECT_FALSE(focus.Click()) << "nothing focused yet";
    focus.Move(window, {0, -1});
    EXPECT_EQ(Focused(), "d") << "a move with nothing focused starts on the first, then steps";
    EXPECT_TRUE(focus.Click());
    EXPECT_THAT(clicked, testing::ElementsAre("d"));
    EXPECT_FALSE(buttons["d"]->IsPressed()) << "pressed and let go";
    focus.Clear();
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(buttons["d"]->focused);
}

TEST_F(FocusTest, StepsDownToASliderAndUpAgainAndDoesNotClickIt) {
    Engine::UI::Slider& volume = MakeSlider("volume", {0, -250});
    Step();
    // Nothing is focused yet, so this move starts on a and steps to b; the next goes down to e,
    // which stands right above the slider.
    focus.Move(window, {1, 0});
    focus.Move(window, {0, -1});
    ASSERT_EQ(Focused(), "e");
    focus.Move(window, {0, -1});
    EXPECT_EQ(Focused(), "volume");
    EXPECT_TRUE(volume.focused);
    EXPECT_FALSE(buttons["e"]->focused);
    EXPECT_FALSE(focus.Click());
    // A press in the middle of the slider would have set it to 20, so 15 shows that none was sent.
    EXPECT_EQ(volume.GetValue(), 15.0f) << "not pressed";
    focus.Move(window, {0, 1});
    EXPECT_EQ(Focused(), "e");
    EXPECT_FALSE(volume.focused);
}

TEST_F(FocusTest, ASidewaysStepOnASliderMovesItsValueATwentiethClamped) {
    Engine::UI::Slider& volume = MakeSlider("volume", {0, -250});
    std::vector<float> heard;
    volume.onValueChanged.Join([&heard](float value) { heard.push_back(value); });
    Step();
    // The first move starts on a and goes down to d, the second goes from d to the slider.
    focus.Move(window, {0, -1});
    focus.Move(window, {0, -1});
    ASSERT_EQ(Focused(), "volume");
    struct Case {
        float from;
        glm::vec2 direction;
        float lands;
    };
    // A twentieth of the range 10 to 30 is 1. From 29.5 a step would reach 30.5 and is cut to 30;
    // from 30 it changes nothing.
    const Case cases[] = {
        {20.0f, {1, 0}, 21.0f},       {20.0f, {-1, 0}, 19.0f},
        {20.0f, {0.8f, 0.6f}, 21.0f},  // a stick's slant, mostly sideways
        {29.5f, {1, 0}, 30.0f},       {30.0f, {1, 0}, 30.0f},
        {10.5f, {-1, 0}, 10.0f},      {10.0f, {-1, 0}, 10.0f},
    };
    for (const Case& c : cases) {
        volume.SetValue(c.from);
        // Forgets what setting the start value may have reported, leaving only what the step
        // itself reports.
        heard.clear();
        focus.Move(window, c.direction);
        EXPECT_EQ(volume.GetValue(), c.lands) << "from " << c.from << " towards " << c.direction.x;
        // Listeners hear the clamped value once, and nothing at all when the slider already stood
        // at its end.
        EXPECT_EQ(heard, c.lands != c.from ? std::vector{c.lands} : std::vector<float>{})
            << "from " << c.from << " towards " << c.direction.x;
        // Even at the end of its range the slider keeps the focus; a step to the right does not
        // jump to f, which lies on that side.
        EXPECT_EQ(Focused(), "volume");
    }
}

TEST_F(FocusTest, PassesOverHiddenOrGreyedSlidersAndLeavesOneThatGreys) {
    MakeSlider("hidden", {0, -250}).GetGameObject().SetActive(false);
    MakeSlider("greyed", {0, -400}).interactable = false;
    Engine::UI::Slider& volume = MakeSlider("volume", {0, -550});
    Step();
    // The moves go from a to d and then to volume. The hidden and the greyed slider are both
    // nearer to d, so they would win if they were not left out.
    focus.Move(window, {0, -1});
    focus.Move(window, {0, -1});
    EXPECT_EQ(Focused(), "volume") << "from d, past the two";
    volume.interactable = false;
    focus.Keep(window);
    // Back to the first button of the window, not to the nearest one.
    EXPECT_EQ(Focused(), "a");
    EXPECT_FALSE(volume.focused);
}

}  // namespace
