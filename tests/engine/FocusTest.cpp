// A gamepad's focus on a window's buttons: it starts on the first one a pointer could press, steps to the
// nearest one in a direction, passes over what a pointer could not press, marks the one it is on, and clicks
// it as a pointer would.
#include <gmock/gmock.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "tests/support/UiTest.h"

namespace {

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
            button.onClick.Join([this, name = std::string(name)] { clicked.push_back(name); });
            buttons[name] = &button;
        }
        Step();
    }

    std::string Focused() const {
        const Engine::UI::Button* current = focus.Current();
        return current != nullptr ? current->GetGameObject().GetName() : "none";
    }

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
    focus.Move(window, {1, 0});
    EXPECT_EQ(Focused(), "f") << "past c, which takes no presses";

    focus.Move(window, {-1, 0});
    ASSERT_EQ(Focused(), "e");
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

}  // namespace
