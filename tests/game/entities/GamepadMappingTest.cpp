// The gamepad's mapping on a desktop: each button acts through the control it stands for, as a key does (the
// trigger holds the laser button, the shoulders choose on the quick bar, B and Start go back), and in an open
// window the D-pad and the left stick move a focus between its buttons that A clicks; on a phone the pad does
// nothing.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/PauseWindow.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::InputEvent;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A single building in store gives the quick bar one slot worth choosing, which is why the right
// shoulder and the left one, going round the end, both land on bar slot 1.
constexpr const char* oneToPlace = R"({"BuildingsInInventory":[{"TypeBuilding":0,"Count":1}]})";

InputEvent Down(GamepadButton button) {
    return InputEvent::GamepadDown(button);
}
InputEvent Up(GamepadButton button) {
    return InputEvent::GamepadUp(button);
}
InputEvent Tilt(GamepadAxis axis, float value) {
    return InputEvent::GamepadAxisMotion(axis, value);
}

// The tests push raw pad events and then read which controls answered, so they check the way
// through the real buttons and not just the effect in the game.
class GamepadMappingTest : public Testing::PlayerScene {
protected:
    // Every control the pad may reach writes its name down as it is clicked (the laser button as it is
    // pressed and let go).
    void Record() {
        // The name is captured by value because the click comes long after this call has returned.
        // A missing button fails the test here with its name; the assertion leaves this lambda
        // alone, so the remaining controls are still joined.
        const auto note = [this](Engine::UI::Button* button, std::string name) {
            ASSERT_NE(button, nullptr) << name;
            button->onClick.Join([this, name] { heard.push_back(name); });
        };
        note(Panel().jumpButton.Get(), "jump");
        note(Panel().interactButton.Get(), "use");
        note(Panel().openInventoryButton.Get(), "inventory");
        note(Inventory().closeButton.Get(), "close inventory");
        note(Inventory().craftButton.Get(), "craft");
        note(Bar().cancelButton.Get(), "put away");
        // Slots are named from 1 while the list counts from 0, so the button at index 4 is heard
        // as slot 5.
        for (std::size_t i = 0; i < Inventory().inventoryButtons.size(); ++i) {
            note(Inventory().inventoryButtons[i]->GetButton(), "inventory slot " + std::to_string(i + 1));
        }
        for (std::size_t i = 0; i < Bar().inventoryButtons.size(); ++i) {
            note(Bar().inventoryButtons[i]->GetButton(), "bar slot " + std::to_string(i + 1));
        }
        // The laser button is held rather than clicked, so its event carries down or up and one
        // pull of the trigger leaves two entries.
        Panel().laserButton->eventClick.Join(
            [this](bool down) { heard.push_back(down ? "laser pressed" : "laser let go"); });
    }

    // The events in one frame each.
    void Play(const std::vector<std::vector<InputEvent>>& frames) {
        // All events of an inner list are pushed before a single step, so they meet in one frame.
        // An empty list still steps, which shows that a held trigger adds nothing by itself.
        for (const auto& frame : frames) {
            for (const InputEvent& event : frame) {
                Engine::Input::Of(runtime).Push(event);
            }
            Step();
        }
    }

    std::vector<std::string> heard;
};

TEST_F(GamepadMappingTest, EachButtonActsThroughItsControlAndAWindowsFocusMovesAndClicks) {
    StartFrom(oneToPlace);
    BootStanding(false);
    // The use button takes presses only with something in view; here it stands for any control.
    Panel().interactButton->interactable = true;
    // Joined after the scene has booted, when the panel and the windows exist, and before the
    // first event is played.
    Record();
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> heard;
    };
    // The cases are one continuous session, not separate tests: a button pressed in one is let go
    // at the start of the next, and the window and the focus carry over. Slots lie four to a row,
    // so from slot 2 the stick pushed down (positive LeftY) reaches 6, and pushed left reaches 5.
    // Going from 0.9 to 1.0 stays one step, because the stick must come back before it steps
    // again. Moving or removing a case changes what the later ones start from.
    const Case cases[] = {
        {"A jumps", {{Down(GamepadButton::A), Up(GamepadButton::A)}}, {"jump"}},
        {"X uses", {{Down(GamepadButton::X), Up(GamepadButton::X)}}, {"use"}},
        {"the right trigger holds the laser",
         {{Tilt(GamepadAxis::RightTrigger, 0.8f)}, {}, {Tilt(GamepadAxis::RightTrigger, 0.0f)}},
         {"laser pressed", "laser let go"}},
        {"a trigger touched is no press", {{Tilt(GamepadAxis::RightTrigger, 0.3f)}, {}}, {}},
        {"the right shoulder chooses the next building",
         {{Down(GamepadButton::RightShoulder)}},
         {"bar slot 1"}},
        {"B puts it away", {{Up(GamepadButton::RightShoulder), Down(GamepadButton::B)}}, {"put away"}},
        {"the left shoulder chooses round the end",
         {{Up(GamepadButton::B), Down(GamepadButton::LeftShoulder)}},
         {"bar slot 1"}},
        {"Y opens the inventory", {{Up(GamepadButton::LeftShoulder), Down(GamepadButton::Y)}}, {"inventory"}},
        {"in it A clicks the first button",
         {{Up(GamepadButton::Y), Down(GamepadButton::A)}},
         {"inventory slot 1"}},
        {"the D-pad steps right",
         {{Up(GamepadButton::A), Down(GamepadButton::DPadRight)}, {Down(GamepadButton::A)}},
         {"inventory slot 2"}},
        {"the stick steps once as it is pushed over",
         {{Up(GamepadButton::A), Up(GamepadButton::DPadRight), Tilt(GamepadAxis::LeftY, 0.9f)},
          {Tilt(GamepadAxis::LeftY, 1.0f)},
          {Down(GamepadButton::A)}},
         {"inventory slot 6"}},
        {"and again after coming back",
         {{Up(GamepadButton::A), Tilt(GamepadAxis::LeftY, 0.0f)},
          {Tilt(GamepadAxis::LeftX, -1.0f)},
          {Down(GamepadButton::A)}},
         {"inventory slot 5"}},
        {"X does not use while the window is open",
         {{Up(GamepadButton::A), Tilt(GamepadAxis::LeftX, 0.0f), Down(GamepadButton::X)}},
         {}},
        {"Y closes the inventory again",
         {{Up(GamepadButton::X), Down(GamepadButton::Y)}},
         {"close inventory"}},
        {"B closes the window on top",
         {{Up(GamepadButton::Y)}, {Down(GamepadButton::Y)}, {Up(GamepadButton::Y), Down(GamepadButton::B)}},
         {"inventory", "close inventory"}},
    };
    for (const Case& c : cases) {
        // Just the record is emptied between cases; held buttons, the focus and the open window
        // stay as they are.
        heard.clear();
        Play(c.frames);
        // An empty expectation matches an empty record alone, so the cases that should do nothing
        // also fail on a stray click.
        EXPECT_THAT(heard, ElementsAreArray(c.heard)) << c.what;
    }
    EXPECT_FALSE(Inventory().IsShown());
    // The whole table was played on the pad, so the last device must still be the gamepad, though
    // windows opened and closed on the way.
    EXPECT_EQ(Engine::Input::Of(runtime).LastDevice(), Engine::InputDevice::Gamepad);
}

TEST_F(GamepadMappingTest, StartPausesAndWhilePausedThePadActsOnlyOnThePageOnTop) {
    BootStanding(false);
    Panel().interactButton->interactable = true;
    Record();
    // Down and up in the same frame must still count as a press, so the mapping cannot rely on the
    // button being held when the frame runs.
    Play({{Down(GamepadButton::Start), Up(GamepadButton::Start)}});
    ASSERT_TRUE(UI::Windows::PauseWindow::IsOpen());
    const auto& pause = *UI::UIManager::GetWindow<UI::Windows::PauseWindow>();
    const Engine::UI::Button* resume = pause.GetCloseButton();
    // A, B and Start are left out of this list because they do act on the open menu and would
    // close it or click in it.
    for (GamepadButton button : {GamepadButton::X, GamepadButton::Y, GamepadButton::RightShoulder}) {
        Play({{Down(button), Up(button)}});
    }
    // The trigger goes back to zero while the game is paused, so no held laser is left over for
    // the moment play resumes.
    Play({{Tilt(GamepadAxis::RightTrigger, 1.0f)}, {Tilt(GamepadAxis::RightTrigger, 0.0f)}});
    EXPECT_THAT(heard, IsEmpty()) << "the game's controls wait";
    EXPECT_TRUE(UI::Windows::PauseWindow::IsOpen());
    ASSERT_NE(resume, nullptr);
    // The candidates are the buttons under the menu's background that may take the focus. Exactly
    // one must have it: none would leave A with nothing to click, and two would make its target
    // unclear.
    const std::vector<Engine::UI::Button*> menu = Engine::UI::Focus::Candidates(*pause.GetBackground());
    EXPECT_EQ(std::count_if(menu.begin(), menu.end(), [](const auto* button) { return button->focused; }), 1)
        << "the focus is on the menu";
    Play({{Down(GamepadButton::Start), Up(GamepadButton::Start)}});
    EXPECT_FALSE(UI::Windows::PauseWindow::IsOpen()) << "Start again goes on playing";
    // Start opens the menu in the first frame and B acts on it in the second; in a single frame B
    // could meet the game before the menu was there.
    Play({{Down(GamepadButton::Start), Up(GamepadButton::Start)},
          {Down(GamepadButton::B), Up(GamepadButton::B)}});
    EXPECT_FALSE(UI::Windows::PauseWindow::IsOpen()) << "B on the menu resumes, as its close button does";
}

TEST_F(GamepadMappingTest, TheFocusIsShownToTheGamepadOnlyAndLeavesWithTheWindow) {
    BootStanding(false);
    // The window is opened through the manager and not with Y, so no pad event has happened yet
    // and the player still counts as using the mouse.
    UI::UIManager::ShowWindow<UI::Windows::InventoryWindow>();
    Step();
    const Engine::UI::Button* first = Inventory().inventoryButtons.front()->GetButton();
    EXPECT_FALSE(first->focused) << "the mouse's player sees no focus";
    // This first pad press switches the player to the gamepad and so brings the focus up; as slot
    // 1 has no neighbour above, the step itself changes nothing.
    Play({{Down(GamepadButton::DPadUp)}});
    EXPECT_TRUE(first->focused) << "nothing above the first slot: it stays there";
    // The motion carries a new position but a zero delta, and that is already enough to hand the
    // screen back to the mouse.
    Play({{InputEvent::MouseMotion({300.0f, 300.0f}, {0.0f, 0.0f})}});
    EXPECT_FALSE(first->focused) << "the mouse moved";
    Play({{Down(GamepadButton::DPadDown)}});
    // Index 4 is the slot right below index 0 in rows of four, so the focus came back on the first
    // slot and made its step in the same press.
    ASSERT_TRUE(Inventory().inventoryButtons[4]->GetButton()->focused) << "back on the first, a step down";
    Play({{Down(GamepadButton::B)}});
    EXPECT_FALSE(Inventory().IsShown());
    // The button that held the focus is checked after the window has gone, so that the highlight
    // does not wait on it for the next opening.
    EXPECT_FALSE(Inventory().inventoryButtons[4]->GetButton()->focused);
}

TEST_F(GamepadMappingTest, OnAPhoneThePadDoesNothing) {
    StartFrom(oneToPlace);
    // True boots the phone layout, where the same events that work in the desktop tests must have
    // no effect.
    BootStanding(true);
    Panel().interactButton->interactable = true;
    Record();
    const glm::vec3 start = Feet();
    for (int frame = 0; frame < 20; ++frame) {
        // Negative LeftY is the stick pushed up, which is the walk forward. It is sent again in
        // each of the 20 frames, long enough for a walk to show in the distance measured below.
        std::vector<InputEvent> events = {Tilt(GamepadAxis::LeftY, -1.0f),
                                          Tilt(GamepadAxis::RightTrigger, 1.0f)};
        for (GamepadButton button : {GamepadButton::A, GamepadButton::B, GamepadButton::X, GamepadButton::Y,
                                     GamepadButton::RightShoulder, GamepadButton::Start}) {
            events.push_back(Down(button));
            events.push_back(Up(button));
        }
        Play({events});
    }
    EXPECT_THAT(heard, IsEmpty());
    // The position is checked besides the record, because walking clicks no control and would
    // leave nothing in the record.
    EXPECT_NEAR(glm::distance(Feet(), start), 0.0f, 1e-3f);
}

}  // namespace
