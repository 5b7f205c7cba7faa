// The controls page on the desktop, played through the mouse and the keys: a key rebound by a click and a
// press, kept in the settings file and obeyed once the game goes on; a key another action holds swapped by a
// second press or by Swap; Escape and B cancel a choice before they close the page; the game's own keys
// refused; a mouse button taken only off the page's buttons; Defaults; and the texts that name the keys
// following the bindings and the keyboard's layout.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "game/services/Actions.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"
#include "game/ui/ControlsWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/PauseWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using Core::Action;
using Engine::InputEvent;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using UI::Windows::ControlsWindow;
using UI::Windows::PauseWindow;

// The letters an AZERTY keyboard prints where a US one has W, A, Q and Z.
class AzertyLayout final : public Engine::KeyboardLayout {
public:
    using KeyboardLayout::KeyboardLayout;

    // Only the printed letter changes and the key code stays the same: the key with code 'z'
    // prints W here. Keys outside the four swapped letters keep the base class's answer.
    std::string Printed(int key) const override {
        switch (key) {
            case 'w':
                return "Z";
            case 'z':
                return "W";
            case 'a':
                return "Q";
            case 'q':
                return "A";
            default:
                return KeyboardLayout::Printed(key);
        }
    }
};

class ControlsWindowTest : public Testing::GameUiScene {
protected:
    // A fatal failure in here, including one inside OpenPage, makes the framework skip the test
    // body, so each test can rely on the page being open.
    void SetUp() override {
        ASSERT_TRUE(Started());
        OpenPage();
    }

    // Expects the game to be running with no window open, since Escape is what brings up the pause
    // window here. With the page already open the same key would close it.
    void OpenPage() {
        Tap(Engine::KeyCode::Escape);
        MouseClick(*Window<PauseWindow>().controlsButton);
        ASSERT_TRUE(Page().IsShown());
    }

    // Both events go into one step, so the key is never held from one frame to the next. A check
    // that needs a held key has to push the two events itself.
    void Tap(int key) {
        Engine::Input::Of(runtime).Push(InputEvent::KeyDown(key));
        Engine::Input::Of(runtime).Push(InputEvent::KeyUp(key));
        Step();
    }

    void TapPad(Engine::GamepadButton button) {
        Engine::Input::Of(runtime).Push(InputEvent::GamepadDown(button));
        Engine::Input::Of(runtime).Push(InputEvent::GamepadUp(button));
        Step();
    }

    // As the front end reports a free cursor: moved to the canvas point, the button pressed in one frame and
    // let go in the next; the left button is the pointer's too.
    void MouseClickAt(glm::vec2 at, int button) {
        Engine::Input& input = Engine::Input::Of(runtime);
        // Widgets report canvas coordinates while input events carry window pixels, so the point
        // is converted first.
        const glm::vec2 pixel = Engine::UI::CanvasScaler::Of(runtime).ToWindow(at);
        // Other buttons send mouse events alone. Without pointer events they cannot click a
        // widget, and the tests of the right button rely on that.
        const bool pointer = button == Engine::MouseButton::Left;
        input.Push(InputEvent::MouseMotion(pixel, glm::vec2(0.0f)));
        input.Push(InputEvent::PointerMove(0, pixel));
        input.Push(InputEvent::MouseDown(button));
        if (pointer) {
            input.Push(InputEvent::PointerDown(0, pixel));
        }
        // The press and the release fall in separate frames, so callers return with both already
        // handled.
        Step();
        input.Push(InputEvent::MouseUp(button));
        if (pointer) {
            input.Push(InputEvent::PointerUp(0, pixel));
        }
        Step();
    }
    void MouseClick(const Engine::UI::Widget& widget, int button = Engine::MouseButton::Left) {
        MouseClickAt(widget.GetCanvasRect().Center(), button);
    }

    // A point left of the panel, where only the page's dimmed background lies.
    glm::vec2 OnTheBackground() {
        const Engine::UI::Rect panel =
            Part(Page(), "Background/Panel").GetComponent<Engine::UI::Widget>()->GetCanvasRect();
        const glm::vec2 at{panel.min.x - 20.0f, panel.Center().y};
        // Guards the tests that click here: should a change of layout put another widget at this
        // point, the failure shows here and not as a puzzling binding later.
        EXPECT_EQ(Engine::UI::Pointer::HitTest(runtime, at),
                  Part(Page(), "Background").GetComponent<Engine::UI::Widget>());
        return at;
    }

    // The action's key clicked on the page and then `key` pressed.
    void Rebind(Action action, int key) {
        // If another action already holds the key, this leaves the choice open and waiting for an
        // answer. Mouse buttons need MouseClick and MouseClickAt in its place, as Tap sends only
        // keys.
        MouseClick(Key(action));
        Tap(key);
    }

    static ControlsWindow& Page() { return Window<ControlsWindow>(); }
    static Engine::UI::Button& Key(Action action) {
        for (const ControlsWindow::KeyButton& key : Page().keys) {
            if (key.action == action) {
                return *key.button;
            }
        }
        // Throwing ends the test at once, as there is no button to return a reference to.
        throw std::runtime_error("no key for " + std::string(Core::InfoOf(action).name));
    }
    static std::string Cap(Action action) {
        for (const ControlsWindow::KeyButton& key : Page().keys) {
            if (key.action == action) {
                return key.caption->GetText();
            }
        }
        // Matches no expected caption, so a missing action shows up as a readable mismatch.
        return "no caption";
    }
    static std::string Status() { return Page().status->GetText(); }
    // What the control panel's key cap on the control `part` says.
    static std::string PanelCap(const std::string& part) {
        return Part(Window<UI::InputWindow>(), "Background/Substrate/" + part + "/Key/Text")
            .GetComponent<Engine::UI::Text>()
            ->GetText();
    }
    // Reads and parses the file afresh on each call, so it shows what was really saved, while
    // Bound gives the binding in force in memory.
    std::map<std::string, std::string> FileBindings() const {
        return Core::SettingsFromJson(folder.Read("Settings.json")).bindings;
    }
    static Engine::Control Bound(Action action) { return Core::SettingsManager::Bound(action); }
};

TEST_F(ControlsWindowTest, AKeyReboundIsKeptShownAndObeyedOnceTheGameGoesOn) {
    int used = 0;
    Window<UI::InputWindow>().InteractClickEvent.Join([&] { ++used; });
    // `acts` is run with the old key first and must give false, then with the new key and must
    // give true.
    struct Case {
        Action action;
        int key;
        int old;
        const char* name;
        const char* status;
        const char* panel;
        const char* panelCap;
        // Whether the key, pressed with the game going on, does the action.
        std::function<bool(int)> acts;
    };
    const Case cases[] = {
        {Action::Use, 'f', 'e', "F", "“Use, place the carried building”: F", "InteractButton", "F",
         [&](int key) {
             // The counter keeps growing over the whole test, so only the change during this tap
             // counts.
             const int before = used;
             Tap(key);
             return used > before;
         }},
        {Action::Inventory, 'i', 'r', "I", "“Inventory and crafting”: I", "OpenInventoryButton", "I",
         [&](int key) {
             Tap(key);
             // The result is read before the window is hidden again. Left open, it would still be
             // shown for the next key and get in the way of Escape later.
             const bool opened = Window<UI::Windows::InventoryWindow>().IsShown();
             UI::UIManager::HideWindow<UI::Windows::InventoryWindow>();
             Step();
             return opened;
         }},
        {Action::Forward, 'k', 'w', "K", "“Walk forward”: K", "MoveJoystick", "KASD",
         [&](int key) {
             // Walking is read from an axis while the key is down, so the key is held over a step;
             // Tap would let it go within the same one. The release afterwards stops it from
             // carrying over into the next check.
             Engine::Input& input = Engine::Input::Of(runtime);
             input.Push(InputEvent::KeyDown(key));
             Step();
             const bool walks = input.GetAxisRaw(Engine::Input::vertical) > 0.0f;
             input.Push(InputEvent::KeyUp(key));
             Step();
             return walks;
         }},
    };
    for (const Case& c : cases) {
        const std::string action(Core::InfoOf(c.action).name);
        MouseClick(Key(c.action));
        EXPECT_EQ(Page().Choosing(), c.action) << action;
        // The ellipsis stands in for the key's name while the page waits for an answer.
        EXPECT_EQ(Cap(c.action), "…") << action;
        Tap(c.key);
        EXPECT_EQ(Page().Choosing(), std::nullopt) << action;
        EXPECT_EQ(Cap(c.action), c.name) << action;
        EXPECT_EQ(Status(), c.status) << action;
        EXPECT_EQ(FileBindings().at(action), c.name) << action;

        // No choice is open any more, so this Escape closes the page and uncovers the pause
        // window. The second one below ends the pause, which has to happen before the keys can act
        // in the game.
        Tap(Engine::KeyCode::Escape);
        ASSERT_TRUE(Window<PauseWindow>().IsShown()) << action;
        EXPECT_EQ(PanelCap(c.panel), c.panelCap) << action;
        Tap(Engine::KeyCode::Escape);
        ASSERT_FALSE(runtime.IsPaused()) << action;
        // The old key must be dead as well: a binding that was added and not replaced would pass
        // the check of the new key alone.
        EXPECT_FALSE(c.acts(c.old)) << action;
        EXPECT_TRUE(c.acts(c.key)) << action;
        // Leaves the page open again, as the next case begins by clicking a key on it.
        OpenPage();
    }
}

TEST_F(ControlsWindowTest, AKeyAnotherActionHoldsIsSwappedByASecondPressOrBySwap) {
    struct Case {
        const char* what;
        std::function<void()> confirm;
    };
    // Both answers must lead to the same result, so all the checks are shared and only this step
    // differs.
    const Case cases[] = {{"a second press", [&] { Tap('e'); }},
                          {"Swap", [&] { MouseClick(*Page().swapButton); }}};
    for (const Case& c : cases) {
        // Each way starts from the default keys.
        Core::SettingsManager::Instance()->Change(
            [](Core::Settings& settings) { settings.bindings.clear(); });
        // E belongs to Use by default, so asking for it on Jump brings up the conflict.
        Rebind(Action::Jump, 'e');
        EXPECT_EQ(Status(),
                  "E already does “Use, place the carried building”. Press it again or Swap. Esc cancels")
            << c.what;
        EXPECT_TRUE(Shown(Page().swapButton)) << c.what;
        EXPECT_EQ(Page().Choosing(), Action::Jump) << c.what;
        // Until the answer comes, both actions keep their old keys, so walking away from the
        // question costs nothing.
        EXPECT_EQ(Bound(Action::Jump), Engine::Control::Key(Engine::KeyCode::Space))
            << c.what << ": nothing changed yet";
        EXPECT_EQ(Bound(Action::Use), Engine::Control::Key('e')) << c.what;

        c.confirm();
        EXPECT_EQ(Bound(Action::Jump), Engine::Control::Key('e')) << c.what;
        EXPECT_EQ(Bound(Action::Use), Engine::Control::Key(Engine::KeyCode::Space)) << c.what;
        EXPECT_EQ(Cap(Action::Jump), "E") << c.what;
        EXPECT_EQ(Cap(Action::Use), "Space") << c.what;
        // A swap writes two entries, since both actions now differ from their defaults. The map is
        // sorted by name, which puts jump before use.
        EXPECT_THAT(FileBindings(), ElementsAre(Pair("jump", "E"), Pair("use", "Space"))) << c.what;
        EXPECT_EQ(Status(), "“Jump”: E") << c.what;
        EXPECT_FALSE(Shown(Page().swapButton)) << c.what;
        EXPECT_EQ(Page().Choosing(), std::nullopt) << c.what;
    }
}

TEST_F(ControlsWindowTest, EscapeOrBCancelsTheChoiceFirstAndClosesThePageAfter) {
    struct Case {
        const char* what;
        std::function<void()> cancel;
    };
    // The same call is made twice in each case: the first takes back the choice, and only the
    // second, with nothing left to cancel, closes the page.
    const Case cases[] = {{"Escape", [&] { Tap(Engine::KeyCode::Escape); }},
                          {"B", [&] { TapPad(Engine::GamepadButton::B); }}};
    for (const Case& c : cases) {
        MouseClick(Key(Action::Use));
        ASSERT_EQ(Page().Choosing(), Action::Use);
        c.cancel();
        EXPECT_TRUE(Page().IsShown()) << c.what;
        EXPECT_EQ(Page().Choosing(), std::nullopt) << c.what;
        EXPECT_EQ(Cap(Action::Use), "E") << c.what;
        // The status returns to its resting prompt, so no text about the abandoned choice stays
        // behind.
        EXPECT_EQ(Status(), "Click a key to change it") << c.what;
        EXPECT_EQ(Bound(Action::Use), Engine::Control::Key('e')) << c.what;

        c.cancel();
        EXPECT_FALSE(Page().IsShown()) << c.what;
        EXPECT_TRUE(Window<PauseWindow>().IsShown()) << c.what;
        // The pause window is already showing at this point, so the page is reopened from it
        // directly; the Escape in OpenPage would resume the game.
        MouseClick(*Window<PauseWindow>().controlsButton);
    }
}

TEST_F(ControlsWindowTest, TheGamesOwnKeysAreRefusedAndTheChoiceStaysOpen) {
    struct Case {
        int key;
        const char* status;
        // Pressed after the refusal, it is taken.
        int then;
        const char* bound;
    };
    // Each case ends on a different letter. Use carries F into the second case and G into the
    // third, so the key taken after a refusal is always a real change.
    const Case cases[] = {
        {Engine::KeyCode::Tab, "Tab is kept by the game, choose another", 'f',
         "“Use, place the carried building”: F"},
        {Engine::KeyCode::F11, "F11 is kept by the game, choose another", 'g',
         "“Use, place the carried building”: G"},
        {Engine::KeyCode::F9, "F9 is kept by the game, choose another", 'h',
         "“Use, place the carried building”: H"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the previous one has already changed the binding.
        const Engine::Control before = Bound(Action::Use);
        Rebind(Action::Use, c.key);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Page().Choosing(), Action::Use) << c.status;
        EXPECT_EQ(Bound(Action::Use), before) << c.status;

        // A plain tap is enough: the refusal left the choice open, so the action's key is not
        // clicked again.
        Tap(c.then);
        EXPECT_EQ(Bound(Action::Use), Engine::Control::Key(c.then)) << c.status;
        EXPECT_EQ(Status(), c.bound);
    }
}

TEST_F(ControlsWindowTest, TheLeftButtonOnThePagesButtonsIsTheirsAndAnyOtherButtonAnswers) {
    MouseClick(Key(Action::Jump));
    // A left click on another key is for that key, which is chosen instead.
    MouseClick(Key(Action::Laser));
    // The choice moves from Jump to Laser, and Jump keeps Space. Had the click counted as an
    // answer, Jump would have asked for the left button.
    EXPECT_EQ(Page().Choosing(), Action::Laser);
    EXPECT_EQ(Bound(Action::Jump), Engine::Control::Key(Engine::KeyCode::Space));

    // Only the left button clicks the page's buttons, so the right one answers wherever the cursor is
    // (holding it to look around takes the cursor to the middle of the window).
    MouseClickAt(Key(Action::Jump).GetCanvasRect().Center(), Engine::MouseButton::Right);
    EXPECT_EQ(Bound(Action::Laser), Engine::Control::Mouse(Engine::MouseButton::Right));
    EXPECT_FALSE(Page().Choosing().has_value());
    // One binding has two spellings: a short one for the cap on the page and a longer one in the
    // settings file.
    EXPECT_EQ(Cap(Action::Laser), "RMB");
    EXPECT_EQ(FileBindings().at("laser"), "Mouse Right");
}

TEST_F(ControlsWindowTest, DefaultsBringsEveryKeyBack) {
    // Three changes of different kinds, two letters and a mouse button, none of them held by
    // another action, so each is accepted without a question.
    Rebind(Action::Use, 'f');
    Rebind(Action::Slot1, 'z');
    MouseClick(Key(Action::Laser));
    MouseClickAt(OnTheBackground(), Engine::MouseButton::Right);
    // Makes sure there is something to bring back; otherwise the empty file expected below would
    // prove nothing.
    ASSERT_EQ(FileBindings().size(), 3u);

    MouseClick(*Page().defaultsButton);
    std::vector<std::string> caps;
    // Collects the caps in the order of the action table, so the list below checks the number and
    // order of the actions as well as their names.
    for (const Core::ActionInfo& info : Core::AllActions()) {
        caps.push_back(Cap(info.action));
        EXPECT_EQ(Bound(info.action), info.byDefault) << info.name;
    }
    // The names are written out, so a changed default in the table is noticed here; the check
    // against `byDefault` alone would follow the table.
    EXPECT_THAT(caps, ElementsAre("W", "S", "A", "D", "LMB", "E", "Space", "R", "1", "2", "3", "4", "5", "6",
                                  "Enter"));
    // Going back to the defaults removes the entries and does not write the default keys into the
    // file.
    EXPECT_THAT(FileBindings(), IsEmpty());
    EXPECT_EQ(Status(), "Every key is back to its default");
}

TEST_F(ControlsWindowTest, TheTextsNameTheBoundKeysAsTheKeyboardPrintsThem) {
    // Put in place while the page is already open, before any of the texts checked below are read.
    runtime.InstallService<Engine::KeyboardLayout>(std::make_unique<AzertyLayout>(runtime));
    struct Case {
        std::function<void()> rebind;
        Action action;
        const char* pageCap;
        const char* panel;
        const char* panelCap;
        const char* tutorial;
        const char* said;
    };
    // With this layout the key 'z' prints W, and the untouched left key 'a' prints Q, while S and
    // D stay as they are; hence WQSD on the panel. The default forward key would print Z, so the W
    // can only come from the new binding. The laser case shows that the caps shorten the mouse
    // button to RMB where the tutorial spells it out.
    const Case cases[] = {
        {[&] { Rebind(Action::Forward, 'z'); }, Action::Forward, "W", "MoveJoystick", "WQSD", "WalkDesktop",
         "W Q S D to walk"},
        {[&] {
             MouseClick(Key(Action::Laser));
             MouseClickAt(OnTheBackground(), Engine::MouseButton::Right);
         },
         Action::Laser, "RMB", "LaserButton", "RMB", "UseLaserDesktop",
         "Hold the right mouse button to fire the laser"},
    };
    for (const Case& c : cases) {
        c.rebind();
        EXPECT_EQ(Cap(c.action), c.pageCap) << c.tutorial;
        EXPECT_EQ(PanelCap(c.panel), c.panelCap) << c.tutorial;
        // Asked for after the rebinding, so the sentence has to be filled in from the keys bound
        // now.
        EXPECT_EQ(Localization::Localizator::GetTutorialText(c.tutorial), c.said);
    }
}

}  // namespace
