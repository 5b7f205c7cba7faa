// Controls as a player binds them: their names in both directions, the walking axes read from the bound
// controls, and the first control pressed in a frame.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Control.h"
#include "engine/core/Input.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::Control;
using Engine::InputEvent;

// The lambda takes unsigned char because std::toupper and std::tolower are undefined for negative
// values other than EOF, which a plain char may hold.
std::string Cased(std::string text, bool upper) {
    std::transform(text.begin(), text.end(), text.begin(), [upper](unsigned char c) {
        return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    });
    return text;
}

// Each name is read back as given, in lower case and in upper case. Names such as "7" and ";" have
// no case and pass through unchanged.
TEST(ControlNameTest, EveryNameReadsBackAsItsControlInEitherCase) {
    struct Case {
        Control control;
        const char* name;
    };
    const Case cases[] = {
        {Control::Key('w'), "W"},
        {Control::Key('7'), "7"},
        {Control::Key(';'), ";"},
        {Control::Key(Engine::KeyCode::Space), "Space"},
        {Control::Key(Engine::KeyCode::Return), "Enter"},
        {Control::Key(Engine::KeyCode::UpArrow), "Up"},
        {Control::Key(Engine::KeyCode::F1 + 4), "F5"},
        {Control::Key(Engine::KeyCode::LeftShift), "Left Shift"},
        {Control::Mouse(Engine::MouseButton::Right), "Mouse Right"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::ControlName(c.control), c.name);
        for (const std::string& spelled : {std::string(c.name), Cased(c.name, false), Cased(c.name, true)}) {
            EXPECT_EQ(Engine::ControlFromName(spelled), c.control) << spelled;
        }
    }
}

// These are near misses: numbers outside the function keys, a zero-padded "F05" although "F5" is
// valid, and "WW" and "Spacebar", which only begin with a valid name. A match has to cover the
// whole text.
TEST(ControlNameTest, NamesItDoesNotGiveReadAsNothing) {
    for (const char* name : {"", "F13", "F0", "F05", "Mouse Fourth", "WW", "Spacebar"}) {
        EXPECT_EQ(Engine::ControlFromName(name), std::nullopt) << '"' << name << '"';
    }
}

class ControlInputTest : public Testing::RuntimeTest {
protected:
    // The walking axes while the controls are held down for a frame; they are let go in the next.
    std::vector<float> Hold(const std::vector<Control>& held) {
        for (const Control& control : held) {
            input.Push(control.IsMouse() ? InputEvent::MouseDown(control.code)
                                         : InputEvent::KeyDown(control.code));
        }
        // Pushed events take effect when a frame runs, so the axes are read after this step.
        Step();
        const std::vector<float> axes = {input.GetAxisRaw(Engine::Input::horizontal),
                                         input.GetAxisRaw(Engine::Input::vertical)};
        // Let go and stepped once more so that the next case starts with nothing held; a leftover
        // control would add to its axes.
        for (const Control& control : held) {
            input.Push(control.IsMouse() ? InputEvent::MouseUp(control.code)
                                         : InputEvent::KeyUp(control.code));
        }
        Step();
        return axes;
    }

    Engine::Input& input = Engine::Input::Of(runtime);
};

TEST_F(ControlInputTest, TheWalkingAxesFollowTheBoundControlsAndTheArrowKeys) {
    using Engine::KeyCode::LeftArrow;
    using Engine::KeyCode::UpArrow;
    // The order is forward, back, left, right, as the cases show. A mouse button is bound among
    // keys to cover both kinds in one axis.
    input.SetWalkControls(Control::Key('i'), Control::Key('k'), Control::Key('j'),
                          Control::Mouse(Engine::MouseButton::Right));
    struct Case {
        std::vector<Control> held;
        float horizontal;
        float vertical;
    };
    // Opposite controls cancel to 0. The arrow keys work beside the bound controls, whereas W, A
    // and S do nothing once others are bound.
    const Case cases[] = {
        {{Control::Key('i')}, 0, 1},
        {{Control::Key('k')}, 0, -1},
        {{Control::Key('j')}, -1, 0},
        {{Control::Mouse(Engine::MouseButton::Right)}, 1, 0},
        {{Control::Key('j'), Control::Mouse(Engine::MouseButton::Right)}, 0, 0},
        {{Control::Key(UpArrow), Control::Key(LeftArrow)}, -1, 1},
        {{Control::Key('w')}, 0, 0},
        {{Control::Key('a'), Control::Key('s')}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Hold(c.held), testing::ElementsAre(c.horizontal, c.vertical))
            << Engine::ControlName(c.held.front()) << " and " << c.held.size() - 1 << " more";
    }
}

TEST_F(ControlInputTest, TheFirstControlDownIsAKeyBeforeAMouseButtonAndNothingOnAQuietFrame) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        std::optional<Control> first;
    };
    // The cases share one input and build on each other, so their order matters. X goes down in
    // the second and is never released, yet the later ones must not report it: only a control that
    // went down in this frame counts.
    const Case cases[] = {
        {"a quiet frame", {}, std::nullopt},
        {"a button, then a key",
         {InputEvent::MouseDown(Engine::MouseButton::Right), InputEvent::KeyDown('x')},
         Control::Key('x')},
        {"the key still held, the button let go",
         {InputEvent::MouseUp(Engine::MouseButton::Right)},
         std::nullopt},
        {"a button alone",
         {InputEvent::MouseDown(Engine::MouseButton::Middle)},
         Control::Mouse(Engine::MouseButton::Middle)},
    };
    for (const Case& c : cases) {
        for (const InputEvent& event : c.events) {
            // In the second case the button is pushed before the key and the key is still
            // expected, so the order of events doesn't decide the answer.
            input.Push(event);
        }
        Step();
        EXPECT_EQ(input.FirstControlDown(), c.first) << c.what;
    }
}

}  // namespace
