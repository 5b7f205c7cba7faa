// The pause menu in the shipped scene: Escape with nothing to close opens it and pauses the game, closes
// it again; the game's factories stand still meanwhile and only Escape acts; the window losing focus opens
// it over what is open; its pages turn and come back; the settings page edits the player's settings; Quit
// asks the program to end; a problem report is asked for by the menu's button in both layouts and by F9 on
// the desktop; the phone's pause button, and a test build's panel button beside it; and every page fits the
// screen without overlaps.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/ProblemReports.h"
#include "engine/scene/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/BuildController.h"
#include "game/services/SettingsManager.h"
#include "game/ui/ControlsWindow.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/TestManager.h"
#include "game/ui/TutorialWindow.h"
#include "tests/game/ui/GameUiScene.h"
#include "tests/support/PlayedGame.h"

namespace {

using testing::ElementsAre;
using UI::UIManager;
using UI::Windows::ControlsWindow;
using UI::Windows::InventoryWindow;
using UI::Windows::PausePage;
using UI::Windows::PauseWindow;
using UI::Windows::SettingsWindow;

// Base of the pause fixtures. It holds the keys, the windows and the questions they share, and
// passes the layout on, so the same helpers serve the desktop and the phone.
class PauseScene : public Testing::GameUiScene {
protected:
    explicit PauseScene(bool isMobile = false) : GameUiScene(isMobile) {}

    void Tap(int key) {
        Engine::Input& input = Engine::Input::Of(runtime);
        // Both events go in before the frame, so the game sees one short press and no key stays
        // held into the next tap.
        input.Push(Engine::InputEvent::KeyDown(key));
        input.Push(Engine::InputEvent::KeyUp(key));
        Step();
    }
    void Escape() { Tap(Engine::KeyCode::Escape); }

    static PauseWindow& Menu() { return Window<PauseWindow>(); }
    static SettingsWindow& Settings() { return Window<SettingsWindow>(); }
    // The settings as the manager holds them now, asked for anew at each use, so a check after a
    // click sees the change.
    static const Core::Settings& Held() { return Core::SettingsManager::Instance()->Get(); }
    // The substrate of the input window stands for the play controls: it is hidden while the menu
    // or the inventory is open.
    bool PanelShown() { return Shown(Part(Window<UI::InputWindow>(), "Background/Substrate")); }
    static bool Carrying() { return Controller<Gameplay::BuildController>().IsSelectedBuilding(); }

    // A factory crafted and chosen on the quick bar, as the player carries one to place it.
    void CarryFactory() {
        // Five iron is the factory's price, so crafting spends all of it. The frame after it lets
        // the quick bar show the factory before key 1 chooses it.
        Give(TypeResource::Iron, 5);
        Controller<Gameplay::BuildController>().CraftBuilding(TypeBuilding::FactoryIron);
        Step();
        Tap('1');
    }
};

// Adds nothing, but gives the desktop tests a suite of their own, apart from the other fixtures
// built on PauseScene.
class PauseWindowTest : public PauseScene {};

TEST_F(PauseWindowTest, EscapePausesOnlyWhenThereIsNothingToCloseOrPutAway) {
    ASSERT_TRUE(Started());
    struct Case {
        const char* what;
        std::function<void()> before;
        bool pauses;
    };
    const Case cases[] = {
        {"nothing open", [] {}, true},
        {"the inventory open", [] { UIManager::ShowWindow<InventoryWindow>(); }, false},
        {"a building carried", [this] { CarryFactory(); }, false},
    };
    // The cases share one scene, so each has to leave nothing open, nothing carried and the game
    // running for the next.
    for (const Case& c : cases) {
        c.before();
        Step();
        // One press does one thing: with a window open or a building carried it only puts that
        // away. A second press would be needed to pause.
        Escape();
        EXPECT_EQ(PauseWindow::IsOpen(), c.pauses) << c.what;
        EXPECT_EQ(runtime.IsPaused(), c.pauses) << c.what;
        EXPECT_FALSE(Window<InventoryWindow>().IsShown()) << c.what;
        EXPECT_FALSE(Carrying()) << c.what;
        // Called in every case, also where no menu was opened, and must then leave the game
        // running.
        PauseWindow::Resume();
        // Fatal, because a game still paused would spoil the cases that follow.
        ASSERT_FALSE(runtime.IsPaused()) << c.what;
    }
}

TEST_F(PauseWindowTest, EscapeAgainClosesTheMenuAndTheGameGoesOn) {
    ASSERT_TRUE(Started());
    Escape();
    ASSERT_TRUE(Menu().IsShown());
    EXPECT_TRUE(runtime.IsPaused());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Engine::Input::Of(runtime).WantsMouseLook()) << "the cursor is free for the menu";

    Escape();
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_FALSE(runtime.IsPaused());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Engine::Input::Of(runtime).WantsMouseLook());
    // One true for the opening and one false for the closing, with nothing announced twice.
    EXPECT_THAT(announced, ElementsAre(true, false));
}

TEST_F(PauseWindowTest, FactoriesDoNotProduceWhilePaused) {
    ASSERT_TRUE(Started());
    Entities::Building::Factory& factory = PlaceFactory(1, 0);
    // Taken from the factory's own time: 2.5 s gives 150 frames, and one more makes up for
    // rounding in the summed frame times, 151 in all.
    const int framesPerUnit = static_cast<int>(factory.timeMine * 60.0f) + 1;
    Escape();
    ASSERT_TRUE(runtime.IsPaused());
    // Long enough for three units, 453 frames, had the game gone on.
    Step(framesPerUnit * 3);
    EXPECT_EQ(factory.GetCountResourceMine(), 0);
    EXPECT_TRUE(factory.IsExtracting()) << "its cycle waits where it stood";

    Escape();
    Step(framesPerUnit);
    // Exactly one: the time spent paused is not made up for, and the cycle that was waiting
    // finishes.
    EXPECT_EQ(factory.GetCountResourceMine(), 1);
}

TEST_F(PauseWindowTest, WhilePausedOnlyEscapeActs) {
    ASSERT_TRUE(Started());
    Give(TypeResource::Iron, 5);
    // With a factory ready on the quick bar, key 1 would take it up if the game were running, so
    // the check that nothing is carried has something to catch.
    Controller<Gameplay::BuildController>().CraftBuilding(TypeBuilding::FactoryIron);
    Step();
    Escape();
    // Written as int, which is what Tap takes, so a failure prints the key's number: 49 for '1'.
    for (const int key : {int{'1'}, int{'r'}, int{'e'}, int{' '}}) {
        Tap(key);
        EXPECT_FALSE(Carrying()) << "key " << key;
        EXPECT_FALSE(Window<InventoryWindow>().IsShown()) << "key " << key;
        EXPECT_TRUE(Menu().IsShown()) << "key " << key;
    }
}

TEST_F(PauseWindowTest, LosingFocusPausesOverTheOpenWindowAndResumingGoesBackToIt) {
    ASSERT_TRUE(Started());
    // The inventory is opened through the manager, which announces it. That is the single true
    // expected further down.
    UIManager::ShowWindow<InventoryWindow>();
    Step();
    Engine::Input::Of(runtime).Push(Engine::InputEvent::FocusLost());
    Step();
    ASSERT_TRUE(Menu().IsShown());
    EXPECT_TRUE(runtime.IsPaused());
    // The menu lies over the inventory without closing it, so the next Escape reaches the menu
    // first.
    EXPECT_EQ(UIManager::GetTopmostOpenWindow(), &Menu());

    Escape();
    EXPECT_FALSE(runtime.IsPaused());
    EXPECT_TRUE(Window<InventoryWindow>().IsShown());
    EXPECT_FALSE(PanelShown()) << "the inventory is still open";
    EXPECT_THAT(announced, ElementsAre(true)) << "only the inventory's opening was announced";

    // With the menu gone the inventory is on top again. This second press closes it, and only then
    // does the panel come back.
    Escape();
    EXPECT_FALSE(Window<InventoryWindow>().IsShown());
    EXPECT_TRUE(PanelShown());
}

TEST_F(PauseWindowTest, PagesOpenFromTheMenuAndComeBackToItByBackOrEscapeStillPaused) {
    ASSERT_TRUE(Started());
    struct Case {
        // A pointer to the member and not to a button, so the button is taken from the menu at the
        // moment of the click.
        Engine::Ref<Engine::UI::Button> PauseWindow::*opener;
        PausePage* page;
    };
    const Case cases[] = {{&PauseWindow::settingsButton, &Settings()},
                          {&PauseWindow::controlsButton, &Window<ControlsWindow>()}};
    Escape();
    for (const Case& c : cases) {
        const std::string name = c.page->GetClass().FullName();
        // Each page is opened twice, once to leave by its back button and once by Escape. Both
        // ways end at the menu, which the next click needs.
        for (const bool byEscape : {false, true}) {
            Click(*(Menu().*c.opener));
            EXPECT_TRUE(c.page->IsShown()) << name;
            EXPECT_FALSE(Menu().IsShown()) << name;
            EXPECT_TRUE(runtime.IsPaused()) << name;
            // The page takes the menu's place on top. If the menu stayed topmost, Escape would
            // resume the game instead of turning back.
            EXPECT_EQ(UIManager::GetTopmostOpenWindow(), c.page) << name;
            if (byEscape) {
                Escape();
            } else {
                Click(*c.page->GetCloseButton());
            }
            EXPECT_FALSE(c.page->IsShown()) << name;
            EXPECT_TRUE(Menu().IsShown()) << name;
            EXPECT_TRUE(runtime.IsPaused()) << name;
        }
    }
}

TEST_F(PauseWindowTest, QuitAsksTheRuntimeToQuit) {
    ASSERT_TRUE(Started());
    Escape();
    // The request is a flag on the runtime and does not end the test's program. It is checked
    // before the click too, so the click must be what raised it.
    ASSERT_FALSE(runtime.IsQuitRequested());
    Click(*Menu().quitButton);
    EXPECT_TRUE(runtime.IsQuitRequested());
}

class ProblemReportTest : public PauseScene, public testing::WithParamInterface<bool> {
protected:
    // The parameter is the layout, true for the phone, and is already set when the fixture is
    // constructed.
    ProblemReportTest() : PauseScene(GetParam()) {}

    bool Asked() { return Engine::ProblemReports::Of(runtime).Take(); }
    static const char* Layout() { return GetParam() ? "phone" : "desktop"; }
};

TEST_P(ProblemReportTest, TheMenusButtonAsksForAReportAndTheMenuStaysOpen) {
    ASSERT_TRUE(Started());
    // Opened by a direct call and not by a key or the phone's button, so the same steps serve both
    // layouts.
    PauseWindow::Open();
    Step();
    // No request may be waiting before the click, or the one found after it would prove nothing.
    ASSERT_FALSE(Asked());
    Click(*Menu().reportButton);
    EXPECT_TRUE(Asked()) << Layout();
    EXPECT_TRUE(Menu().IsShown()) << Layout();
    EXPECT_TRUE(runtime.IsPaused()) << Layout();
    // The desktop prompts its key on it, as it does Escape's on Resume.
    const Engine::GameObject& cap = Part(Menu(), "Background/Panel/Buttons/ReportButton/Key");
    // The phone hides the key's cap and the desktop shows it. The label beneath is F9 in both,
    // since only the cap is switched off.
    EXPECT_EQ(Shown(cap), !GetParam()) << Layout();
    EXPECT_EQ(cap.GetChild(0)->GetComponent<Engine::UI::Text>()->GetText(), "F9") << Layout();
}

TEST_P(ProblemReportTest, F9AsksForAReportOnTheDesktopPausedOrNot) {
    ASSERT_TRUE(Started());
    // Playing comes first, because the menu opened in the second round stays up to the end.
    for (const bool paused : {false, true}) {
        if (paused) {
            PauseWindow::Open();
            Step();
        }
        Tap(Engine::KeyCode::F9);
        // Only the desktop answers the key. On the phone the same tap must leave no request,
        // paused or not.
        EXPECT_EQ(Asked(), !GetParam()) << Layout() << (paused ? ", paused" : ", playing");
        // F9 neither opens the menu nor closes it.
        EXPECT_EQ(PauseWindow::IsOpen(), paused) << Layout() << (paused ? ", paused" : ", playing");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProblemReportTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Phone" : "Desktop";
                         });

// Each test starts on the settings page, with the game paused beneath it.
class SettingsPageTest : public PauseScene {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test's body, so no test goes
        // on without its page.
        ASSERT_TRUE(Started());
        Escape();
        Click(*Menu().settingsButton);
        ASSERT_TRUE(Settings().IsShown());
    }

    // A press at that share of the slider's width from its left end.
    void PressAlong(const Engine::UI::Slider& slider, float share) {
        // Measured at the moment of the press, since an earlier change of the interface scale
        // moves the sliders. With a slider from 100 to 300, a share of 0.25 presses at 150.
        const Engine::UI::Rect rect = slider.GetCanvasRect();
        const glm::vec2 at{rect.min.x + share * rect.Size().x, rect.Center().y};
        Engine::UI::ScriptedPointer::Press(runtime, at);
        Engine::UI::ScriptedPointer::Release(runtime, at);
        Step();
    }
    void Pad(Engine::GamepadButton button) {
        Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadDown(button));
        Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadUp(button));
        // The focus moves in the player's frame, after the window's, which sees it in the next.
        Step(2);
    }
    // What the render world really uses. It is compared beside the held setting, so a change that
    // is stored but not passed on is noticed.
    float DrawnAt() { return Engine::RenderWorld::Of(runtime).ResolutionScale(); }
};

TEST_F(SettingsPageTest, EachControlChangesItsSettingAndShowsTheValue) {
    SettingsWindow& page = Settings();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> held;
        // Refers to the page's own member, so the text is read after the action and not when the
        // table is built.
        const Engine::Ref<Engine::UI::Text>& shown;
        const char* text;
    };
    // The rows run in order on one page, and the interface scale depends on it: one step up from
    // 1.0 gives 1.1, then two steps down give 0.9. The held values are compared exactly, so a step
    // that drifted by rounding would fail.
    const Case cases[] = {
        {"music", [&] { PressAlong(*page.music.slider, 0.25f); }, [] { return Held().musicVolume == 0.25f; },
         page.music.value, "25 %"},
        {"sound", [&] { PressAlong(*page.sound.slider, 0.6f); }, [] { return Held().soundVolume == 0.6f; },
         page.sound.value, "60 %"},
        {"sensitivity", [&] { PressAlong(*page.mouseSensitivity.slider, 1.0f); },
         [] { return Held().mouseSensitivity == Core::Settings::maxMouseSensitivity; },
         page.mouseSensitivity.value, "500 %"},
        {"scale up", [&] { Click(*page.interfaceScale.more); }, [] { return Held().interfaceScale == 1.1f; },
         page.interfaceScale.value, "110 %"},
        {"scale down twice", [&] { Click(*page.interfaceScale.less), Click(*page.interfaceScale.less); },
         [] { return Held().interfaceScale == 0.9f; }, page.interfaceScale.value, "90 %"},
        {"invert Y", [&] { Click(*page.invertY.button); }, [] { return Held().invertY; }, page.invertY.value,
         "On"},
        {"key prompts", [&] { Click(*page.keyPrompts.button); }, [] { return !Held().keyPrompts; },
         page.keyPrompts.value, "Off"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.held()) << c.what;
        EXPECT_EQ(c.shown->GetText(), c.text) << c.what;
    }
    // No row of the table touches full screen, so its text must still be the one it began with.
    EXPECT_EQ(page.fullscreen.value->GetText(), "Off") << "untouched";
    EXPECT_TRUE(runtime.IsPaused()) << "a change does not let the game go on";
}

// Up from automatic to the whole window and down again, each end holding; what the page shows is what the
// render world draws at.
TEST_F(SettingsPageTest, TheResolutionStepsFromAutomaticToTheWholeWindowAndHoldsAtTheEnds) {
    const SettingsWindow::StepRow& row = Settings().sceneResolution;
    constexpr float automatic = Engine::RenderWorld::automaticResolution;
    ASSERT_EQ(row.value->GetText(), "Auto");
    ASSERT_EQ(DrawnAt(), automatic);
    struct Press {
        bool more;
        float scale;
        const char* shown;
    };
    // Seven presses up, then seven down. The first leaves automatic for 50 %, five more reach 100
    // %, and the seventh changes nothing. Downwards, five presses lead back to 50 %, the sixth to
    // automatic, and the last holds there.
    const Press presses[] = {
        {true, 0.5f, "50 %"},       {true, 0.6f, "60 %"},       {true, 0.7f, "70 %"},  {true, 0.8f, "80 %"},
        {true, 0.9f, "90 %"},       {true, 1.0f, "100 %"},      {true, 1.0f, "100 %"}, {false, 0.9f, "90 %"},
        {false, 0.8f, "80 %"},      {false, 0.7f, "70 %"},      {false, 0.6f, "60 %"}, {false, 0.5f, "50 %"},
        {false, automatic, "Auto"}, {false, automatic, "Auto"},
    };
    int number = 0;
    for (const Press& press : presses) {
        // The end presses are real clicks too, so the buttons must bear being pressed with no step
        // left to take.
        Click(*(press.more ? row.more : row.less));
        const std::string after = "press " + std::to_string(++number);
        EXPECT_EQ(Held().sceneResolution, press.scale) << after;
        EXPECT_EQ(DrawnAt(), press.scale) << after;
        EXPECT_EQ(row.value->GetText(), press.shown) << after;
    }
}

// The gamepad's focus, walked down to the back button and up again, reaches the resolution's buttons, and A
// steps it as a click would.
TEST_F(SettingsPageTest, TheGamepadsFocusReachesTheResolutionRow) {
    SettingsWindow& page = Settings();
    const SettingsWindow::StepRow& row = page.sceneResolution;
    // Set directly to a value away from both ends, so that the single step at the end of the test
    // has room to move: 0.8 to 0.7.
    Core::SettingsManager::Instance()->Change(
        [](Core::Settings& settings) { settings.sceneResolution = 0.8f; });
    // Stops as soon as the back button has the focus. The limit of 12 presses ends the walk if the
    // focus gets stuck, and the assertion after it then fails.
    for (int press = 0; press < 12 && !page.GetCloseButton()->focused; ++press) {
        Pad(Engine::GamepadButton::DPadDown);
    }
    ASSERT_TRUE(page.GetCloseButton()->focused) << "the walk down ends at the back button";
    // The walk up starts at the back button, so it comes to the row from below and has to stop on
    // its left button, the one that steps down.
    for (int press = 0; press < 12 && !row.less->focused; ++press) {
        Pad(Engine::GamepadButton::DPadUp);
    }
    ASSERT_TRUE(row.less->focused) << "the walk up passes the row";
    Pad(Engine::GamepadButton::A);
    EXPECT_EQ(Held().sceneResolution, 0.7f);
    EXPECT_EQ(DrawnAt(), 0.7f);
    EXPECT_EQ(row.value->GetText(), "70 %");
}

TEST_F(SettingsPageTest, ChoosingTheLanguageSaysThePagesAgainInIt) {
    SettingsWindow& page = Settings();
    ASSERT_EQ(page.language.value->GetText(), "English");
    // One step on from English is Russian. The page is not closed in between, so its texts have to
    // change while it is open.
    Click(*page.language.more);
    EXPECT_EQ(Held().language, TypeLanguage::RU);
    // Each language is named in its own words, so this text changes along with the choice.
    EXPECT_EQ(page.language.value->GetText(), "Русский");
    EXPECT_EQ(Part(page, "Background/Panel/Title").GetComponent<Engine::UI::Text>()->GetText(), "Настройки");
    EXPECT_EQ(page.invertY.value->GetText(), "Выкл.");
    // The menu was hidden when the language changed. Its caption is read after going back to it,
    // so a hidden page must not keep the old words.
    Click(*page.GetCloseButton());
    EXPECT_EQ(Part(Menu(), "Background/Panel/Buttons/QuitButton/Caption")
                  .GetComponent<Engine::UI::Text>()
                  ->GetText(),
              "Выйти из игры");
}

// The pause tests' helpers on the phone's layout.
class PhonePauseTest : public PauseScene {
protected:
    PhonePauseTest() : PauseScene(true) {}
};

TEST_F(PhonePauseTest, ThePauseButtonOpensTheMenuAndResumeClosesIt) {
    ASSERT_TRUE(Started());
    Engine::UI::Button& button = *Window<UI::InputWindow>().pauseButton;
    // Asserted first, since the later checks are about this button going away and coming back.
    ASSERT_TRUE(Shown(button.GetGameObject()));
    Click(button);
    EXPECT_TRUE(Menu().IsShown());
    EXPECT_TRUE(runtime.IsPaused());
    EXPECT_FALSE(Shown(button.GetGameObject())) << "it goes with the panel";

    // The menu's close button is its Resume, so this ends the pause as well as closing the menu.
    Click(*Menu().GetCloseButton());
    EXPECT_FALSE(PauseWindow::IsOpen());
    EXPECT_FALSE(runtime.IsPaused());
    EXPECT_TRUE(Shown(button.GetGameObject()));
}

// Window sizes, layouts and interface scales the pages must fit.
struct Screen {
    // The size and the scale are applied to a running scene, while isMobile has to be known
    // earlier, when the scene is constructed.
    glm::vec2 size;
    bool isMobile;
    float scale;
};

// Names the screen in failure messages, such as "800x600 phone at 1.500000"; to_string writes a
// float with six decimals.
std::string Describe(const Screen& s) {
    return std::to_string(static_cast<int>(s.size.x)) + "x" + std::to_string(static_cast<int>(s.size.y)) +
           (s.isMobile ? " phone" : " desktop") + " at " + std::to_string(s.scale);
}

bool Overlap(const Engine::UI::Rect& a, const Engine::UI::Rect& b) {
    // Strict on each side, so parts that only touch do not overlap: spans of 0 to 10 and 10 to 20
    // pass, since 10 < 10 is false. The spans must cross both in width and in height.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Engine::UI::Rect& inner, const Engine::UI::Rect& outer) {
    // Half a canvas unit is allowed for rounding: against an edge at 0, a part beginning at -0.4
    // is inside and one at -0.6 is not.
    constexpr float slack = 0.5f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// The texts, buttons and sliders shown under `object`, each without what lies inside it (a button's caption).
void Collect(const Engine::GameObject& object, std::vector<const Engine::UI::Widget*>& found) {
    // A hidden object ends the walk for everything beneath it. Its own switch is enough to ask,
    // because the walk gets here only through parents that are on.
    if (!object.ActiveSelf()) {
        return;
    }
    const Engine::UI::Widget* part = object.GetComponent<Engine::UI::Text>();
    if (part == nullptr) {
        part = object.GetComponent<Engine::UI::Button>();
    }
    if (part == nullptr) {
        part = object.GetComponent<Engine::UI::Slider>();
    }
    if (part != nullptr) {
        found.push_back(part);
        // Stops at the first part found. Going on would add a button's caption as well, and the
        // two would be reported as overlapping.
        return;
    }
    for (const Engine::GameObject* child : object.GetChildren()) {
        Collect(*child, found);
    }
}

class PauseLayoutTest : public PauseScene, public testing::WithParamInterface<Screen> {
protected:
    // Only the layout is used here; the size and the scale follow in SetUp, once the scene has
    // started.
    PauseLayoutTest() : PauseScene(GetParam().isMobile) {}

    void SetUp() override {
        ASSERT_TRUE(Started());
        // The new size and scale take effect over the next two frames, so the rectangles are to be
        // measured only after them.
        Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(GetParam().size));
        Core::SettingsManager::Instance()->Change(
            [](Core::Settings& settings) { settings.interfaceScale = GetParam().scale; });
        Step(2);
    }

    // The canvas in its own units, asked for at each use because window size and interface scale
    // both change it. Inside the fixture this name hides the struct of the same name.
    Engine::UI::Rect Screen() { return Engine::UI::CanvasScaler::Of(runtime).CanvasRect(); }
};

TEST_P(PauseLayoutTest, EveryPageLiesOnTheScreenWithNoTwoOfItsPartsOverlapping) {
    const std::string where = Describe(GetParam());
    Escape();
    PausePage* pages[] = {&Menu(), &Settings(), &Window<ControlsWindow>()};
    for (PausePage* page : pages) {
        // Turns straight to the page, without the menu's buttons. The first round turns the open
        // menu to itself, which must leave it up.
        PauseWindow::Turn(*page);
        Step();
        const std::string name = page->GetClass().FullName() + " " + where;
        const Engine::GameObject& panel = Part(*page, "Background/Panel");
        EXPECT_TRUE(Inside(panel.GetComponent<Engine::UI::Widget>()->GetCanvasRect(), Screen())) << name;
        std::vector<const Engine::UI::Widget*> parts;
        Collect(panel, parts);
        // A guard: if Collect found nothing, the loops below would pass without looking at
        // anything.
        ASSERT_GE(parts.size(), 5u) << name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string first = parts[i]->GetGameObject().GetName();
            // Each part is held against the screen too, because a part can reach out beyond its
            // panel.
            EXPECT_TRUE(Inside(parts[i]->GetCanvasRect(), Screen())) << name << ": " << first;
            // Starts after i, so that each pair is compared once and no part with itself: five
            // parts make ten pairs.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(parts[i]->GetCanvasRect(), parts[j]->GetCanvasRect()))
                    << name << ": " << first << " and " << parts[j]->GetGameObject().GetName();
            }
        }
    }
}

// The mouse's sensitivity and the key prompts mean nothing to a phone, and the column closes up without them.
TEST_P(PauseLayoutTest, TheSettingsPageHasTheMouseAndKeyPromptRowsOnlyOnTheDesktopWithNoHoleLeft) {
    const std::string where = Describe(GetParam());
    Escape();
    PauseWindow::Turn(Settings());
    Step();
    // Taken as std::string, so that the path before it can be joined to it with a plus.
    for (const std::string row : {"MouseSensitivity", "KeyPrompts"}) {
        EXPECT_EQ(Shown(Part(Settings(), "Background/Panel/Rows/" + row)), !GetParam().isMobile)
            << where << ": " << row;
    }
    EXPECT_TRUE(Shown(Part(Settings(), "Background/Panel/Rows/SceneResolution")))
        << where << ": a phone may be slow too";
    // Top to bottom, the rows shown and then the back button.
    std::vector<Engine::UI::Rect> column;
    for (const Engine::GameObject* row : Part(Settings(), "Background/Panel/Rows").GetChildren()) {
        // The hidden rows are left out, so the gaps below are measured between neighbours as the
        // player sees them.
        if (row->ActiveSelf()) {
            column.push_back(row->GetComponent<Engine::UI::Widget>()->GetCanvasRect());
        }
    }
    column.push_back(
        Part(Settings(), "Background/Panel/BackButton").GetComponent<Engine::UI::Widget>()->GetCanvasRect());
    // The first row's height is the measure for a hole. With rows 40 high and 10 apart, a gap is
    // 10; a row left out without closing up would make it 10 + 40 + 10 = 60, which fails.
    const float rowHeight = column.front().Size().y;
    for (std::size_t i = 1; i < column.size(); ++i) {
        // The canvas counts upwards, so the gap runs from the upper row's lower edge down to the
        // next one's upper edge. A negative gap means that the two overlap.
        const float gap = column[i - 1].min.y - column[i].max.y;
        EXPECT_GE(gap, 0.0f) << where << ": below row " << i;
        EXPECT_LT(gap, rowHeight) << where << ": a row's room left empty below row " << i;
    }
}

// A desktop pauses with Escape; a phone has its button.
class PhonePauseButtonTest : public PauseLayoutTest {};

TEST_P(PhonePauseButtonTest, LiesOnTheScreenClearOfThePanelsAtTheTop) {
    const std::string where = Describe(GetParam());
    const Engine::UI::Rect button = Window<UI::InputWindow>().pauseButton->GetCanvasRect();
    EXPECT_TRUE(Inside(button, Screen())) << where;
    const Engine::GameObject* testButton = runtime.Find("OpenPanel");
    // Found by name and used as a pointer below, so a scene without it has to end the test here.
    ASSERT_NE(testButton, nullptr);
    // Their places are compared whether or not they are shown at the moment, so the pause button
    // stays clear of them when they do appear.
    const std::vector<const Engine::UI::Widget*> others = {
        Part(Window<UI::Windows::QuestWindow>(), "Background").GetComponent<Engine::UI::Widget>(),
        Part(Window<UI::Tutorial::TutorialWindow>(), "Background/Info").GetComponent<Engine::UI::Widget>(),
        Window<UI::InputWindow>().confirmButton.Get(),
        testButton->GetComponent<Engine::UI::Widget>(),
    };
    for (const Engine::UI::Widget* other : others) {
        EXPECT_FALSE(Overlap(button, other->GetCanvasRect()))
            << where << ": " << other->GetGameObject().GetName();
    }
}

// Nine screens, each run with both layout tests and a scene of its own. The scale of 1.5 on
// 800x600 leaves the pages the least room.
INSTANTIATE_TEST_SUITE_P(
    Screens, PauseLayoutTest,
    testing::Values(Screen{{800.0f, 600.0f}, false, 1.0f}, Screen{{800.0f, 600.0f}, true, 1.0f},
                    Screen{{1920.0f, 1080.0f}, false, 1.0f}, Screen{{1920.0f, 1080.0f}, true, 1.0f},
                    Screen{{800.0f, 600.0f}, false, 1.5f}, Screen{{800.0f, 600.0f}, true, 1.5f},
                    Screen{{1920.0f, 1080.0f}, false, 1.5f}, Screen{{1280.0f, 720.0f}, false, 1.5f},
                    Screen{{1280.0f, 720.0f}, true, 1.5f}));

// Beside the sizes above, a tablet's 4:3 and a long phone's 20:9.
INSTANTIATE_TEST_SUITE_P(
    Screens, PhonePauseButtonTest,
    testing::Values(Screen{{800.0f, 600.0f}, true, 1.0f}, Screen{{1920.0f, 1080.0f}, true, 1.0f},
                    Screen{{800.0f, 600.0f}, true, 1.5f}, Screen{{1920.0f, 1080.0f}, true, 1.5f},
                    Screen{{2048.0f, 1536.0f}, true, 1.0f}, Screen{{2400.0f, 1080.0f}, true, 1.0f}));

// A test build's button that opens its panel, from a tablet's 4:3 to a phone's 21:9.
class TestBuildPhoneTest : public Testing::PlayedGame, public testing::WithParamInterface<glm::vec2> {
protected:
    void SetUp() override {
        // The flag is set in the content while booting, before Started is asserted, so the scene
        // comes up as a test build.
        Boot(true, [](Scenes::GameContent& edited) { edited.flags.isTestBuild = true; });
        ASSERT_TRUE(Started());
        Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(GetParam()));
        // Lets the new size reach the canvas and its layout before the test measures anything.
        Step(2);
    }
};

TEST_P(TestBuildPhoneTest, ThePanelsOpenButtonLiesOnTheScreenClearOfThePauseButtonAndTheQuestPanel) {
    const std::string where =
        std::to_string(static_cast<int>(GetParam().x)) + "x" + std::to_string(static_cast<int>(GetParam().y));
    const Engine::UI::Rect screen = Engine::UI::CanvasScaler::Of(runtime).CanvasRect();
    // The leading colons are needed: inside a test's body, plain Test would mean GoogleTest's own
    // base class.
    const Engine::UI::Button& open = *::Test::TestManager::Instance()->openPanelButton;
    // Asks for the whole chain of parents. A button that is hidden would pass the checks of place
    // below without meaning anything, and the same goes for the pause button and the quest panel.
    ASSERT_TRUE(open.GetGameObject().ActiveInHierarchy()) << where;
    const Engine::UI::Button& pause = *UIManager::GetWindow<UI::InputWindow>()->pauseButton;
    ASSERT_TRUE(pause.GetGameObject().ActiveInHierarchy()) << where;
    const Engine::GameObject* quest =
        Scenes::FindPath(UIManager::GetWindow<UI::Windows::QuestWindow>()->GetGameObject(), "Background");
    // The path may lead nowhere, so it is asserted before the panel is used.
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(quest->ActiveInHierarchy()) << where;

    EXPECT_TRUE(Inside(open.GetCanvasRect(), screen)) << where;
    EXPECT_TRUE(Inside(pause.GetCanvasRect(), screen)) << where;
    EXPECT_FALSE(Overlap(open.GetCanvasRect(), pause.GetCanvasRect())) << where;
    EXPECT_FALSE(Overlap(open.GetCanvasRect(), quest->GetComponent<Engine::UI::Widget>()->GetCanvasRect()))
        << where;
}

// The shapes run from 4:3 over 16:9 and 2:1 to 21:9, as 2520 / 1080 = 21 / 9. The narrow ones
// press the buttons together sideways, the long ones change where the edges lie.
INSTANTIATE_TEST_SUITE_P(Screens, TestBuildPhoneTest,
                         testing::Values(glm::vec2{800.0f, 600.0f}, glm::vec2{1920.0f, 1080.0f},
                                         glm::vec2{2160.0f, 1080.0f}, glm::vec2{2520.0f, 1080.0f}));

}  // namespace
