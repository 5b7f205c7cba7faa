// Skipping the tutorial starts the quest chain as a run whose tutorial was done; replaying it starts a new
// game at the first step, the settings kept.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/quests/GameController.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/Localizator.h"
#include "game/services/SaveDataJson.h"
#include "game/services/SettingsManager.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace {

// Fixture for leaving and re-entering the tutorial. A test boots with the tutorial on, keeps the
// address of the running GameController, asks for a skip or replay, then waits in Restarted for a
// different, started controller before it checks the step, the save and the settings.
class TutorialSkipTest : public Testing::PlayedGame {
protected:
    // Boots the desktop layout (the false) without choosing a language, so tests that compare text
    // after it go through Localizator keys and not literals.
    void BootTutorial() {
        Boot(false, [](Scenes::GameContent& edited) { edited.flags.isNeedTutorial = true; });
    }
    // Returns the tutorial's step and hides the inherited Step that runs a frame, which is why
    // frames are run here as Testing::RuntimeTest::Step().
    static int Step() { return Get<Tutorial::TutorialController>().GetStep(); }
    // The game scene built again and started.
    bool Restarted(const Gameplay::GameController* before) {
        // Runs frames for up to 30 seconds. GetController may give null while the scene is
        // swapped, so that is checked first. The old pointer is only compared, never dereferenced,
        // so it may outlive its object.
        return StepUntil(
            [before] {
                const auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
                return game != nullptr && game != before && game->IsGameStarted();
            },
            30.0);
    }
};

TEST_F(TutorialSkipTest, SkippingMarksTheTutorialDoneAndStartsTheQuestChain) {
    BootTutorial();
    ASSERT_EQ(Step(), 1);
    const auto* before = &Get<Gameplay::GameController>();
    Tutorial::TutorialController::SkipTutorial();
    ASSERT_TRUE(Restarted(before));
    // 0 means that no tutorial is running; the first real step is 1.
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(Core::LoadSaveManager::TutorialIsComplete());
    EXPECT_NE(Get<QuestSystem::QuestController>().GetCurrentQuest(), nullptr);
    // Pending saves are written out first, so that the file read next holds the finished flag.
    Core::LoadSaveManager::Flush();
    EXPECT_TRUE(SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->TutorialIsComplete);
}

TEST_F(TutorialSkipTest, ReplayingStartsAFreshSaveAtTheFirstStepAndKeepsTheSettings) {
    BootTutorial();
    Tutorial::TutorialController::SkipTutorial();
    // The controller is taken after the skip call, so this relies on the scene being rebuilt in a
    // later frame and not inside SkipTutorial.
    ASSERT_TRUE(Restarted(&Get<Gameplay::GameController>()));
    Core::SettingsManager::Instance()->Change([](Core::Settings& settings) { settings.soundVolume = 0.3f; });
    Core::LoadSaveManager::Save();

    // Taken afresh, since the skip has already replaced the controller that the test booted with.
    const auto* before = &Get<Gameplay::GameController>();
    Tutorial::TutorialController::ReplayTutorial();
    // No frame has run since the call, so the save must be gone by the time ReplayTutorial
    // returns, not just after the restart.
    EXPECT_FALSE(folder.Exists("SaveGame.json"));
    ASSERT_TRUE(Restarted(before));
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(Core::LoadSaveManager::TutorialIsComplete());
    EXPECT_FLOAT_EQ(Core::LoadSaveManager::SoundsVolume(), 0.3f);
    // Settings live in their own file, so the volume is checked both in memory and on disk after
    // the save was dropped.
    EXPECT_FLOAT_EQ(Core::SettingsFromJson(folder.Read("Settings.json")).soundVolume, 0.3f);
}

TEST_F(TutorialSkipTest, ALanguageChosenDuringTheTutorialSaysItsLinesAgain) {
    Boot(false, [](Scenes::GameContent& edited) {
        edited.flags.isNeedTutorial = true;
        // English is set explicitly so that the later switch to Russian is a real change.
        edited.language = TypeLanguage::EN;
    });
    ASSERT_EQ(Step(), 1);
    const auto* hints = UI::UIManager::GetWindow<UI::Tutorial::TutorialWindow>();
    ASSERT_NE(hints, nullptr);
    const std::string line = hints->stepHintText->GetText();
    ASSERT_FALSE(line.empty());
    Core::SettingsManager::Instance()->Change(
        [](Core::Settings& settings) { settings.language = TypeLanguage::RU; });
    // Read with no frame in between: the line has to be said again within Change itself.
    const std::string said = hints->stepHintText->GetText();
    EXPECT_NE(said, line);
    // 0xD0 is the UTF-8 lead byte of Cyrillic letters from U+0400 to U+043F, so finding it shows
    // Russian text and not just some different string.
    EXPECT_NE(said.find("\xD0"), std::string::npos) << said;
}

TEST_F(TutorialSkipTest, ThePauseMenusButtonAsksOnceThenSkipsAndLaterReplays) {
    BootTutorial();
    auto* menu = UI::UIManager::GetWindow<UI::Windows::PauseWindow>();
    ASSERT_NE(menu, nullptr);
    UI::Windows::PauseWindow::Open();
    Testing::RuntimeTest::Step();
    ASSERT_TRUE(menu->tutorialButton->GetGameObject().ActiveInHierarchy());
    const auto* before = &Get<Gameplay::GameController>();
    ASSERT_TRUE(Engine::UI::Shortcut::Click(*menu->tutorialButton));
    Testing::RuntimeTest::Step();
    EXPECT_EQ(menu->tutorialCaption->GetText(), Localization::Localizator::GetTextUI("PauseSkipTutorialAsk"));
    // The first click only turns the caption into a question; the tutorial stays at step 1.
    EXPECT_EQ(Step(), 1);
    ASSERT_TRUE(Engine::UI::Shortcut::Click(*menu->tutorialButton));
    ASSERT_TRUE(Restarted(before));
    EXPECT_TRUE(Core::LoadSaveManager::TutorialIsComplete());
    // The skip was confirmed from the open pause menu, and its pause must not carry over into the
    // new game.
    EXPECT_FALSE(runtime.IsPaused());

    // Looked up again because the scene was rebuilt; the pointer from before the restart must not
    // be reused.
    menu = UI::UIManager::GetWindow<UI::Windows::PauseWindow>();
    UI::Windows::PauseWindow::Open();
    Testing::RuntimeTest::Step();
    EXPECT_EQ(menu->tutorialCaption->GetText(), Localization::Localizator::GetTextUI("PauseReplayTutorial"));
    before = &Get<Gameplay::GameController>();
    ASSERT_TRUE(Engine::UI::Shortcut::Click(*menu->tutorialButton));
    // The confirming click follows with no frame between, so the question must be armed by the
    // first click itself.
    ASSERT_TRUE(Engine::UI::Shortcut::Click(*menu->tutorialButton));
    ASSERT_TRUE(Restarted(before));
    EXPECT_EQ(Step(), 1);
}

// The hint panel offers the skip at the first step, on every device: its key on a desktop (the cursor is
// captured then, so a click would not reach it), the pad's View button, a tap on a phone. The first press
// asks, the second skips.
struct PanelSkip {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool isMobile;
    // A plain function pointer, so the lambdas given for it cannot capture; whatever they need
    // comes in as arguments. Only the tap uses the button.
    void (*press)(Engine::Runtime& runtime, const Engine::UI::Button& button);
};

// Adds WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class TutorialPanelSkipTest : public TutorialSkipTest, public testing::WithParamInterface<PanelSkip> {};

TEST_P(TutorialPanelSkipTest, TheHintPanelsButtonAsksOnceThenSkips) {
    Boot(GetParam().isMobile, [](Scenes::GameContent& edited) {
        edited.flags.isNeedTutorial = true;
        // Fixed to English because the caption is compared with a literal below.
        edited.language = TypeLanguage::EN;
    });
    ASSERT_EQ(Step(), 1);
    const auto* hints = UI::UIManager::GetWindow<UI::Tutorial::TutorialWindow>();
    ASSERT_TRUE(hints->skipButton->GetGameObject().ActiveInHierarchy());
    const auto* before = &Get<Gameplay::GameController>();

    GetParam().press(runtime, *hints->skipButton);
    // The key and pad presses are only queued events; this frame lets the game act on them.
    Testing::RuntimeTest::Step();
    EXPECT_EQ(hints->skipCaption->GetText(), "Skip it? Press again");
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(Core::LoadSaveManager::TutorialIsComplete());

    // No frame is run by hand here, as Restarted runs the frames that handle the second press.
    GetParam().press(runtime, *hints->skipButton);
    ASSERT_TRUE(Restarted(before));
    EXPECT_TRUE(Core::LoadSaveManager::TutorialIsComplete());
    EXPECT_NE(Get<QuestSystem::QuestController>().GetCurrentQuest(), nullptr);
}

// One run for each device, named after it, as in
// Devices/TutorialPanelSkipTest.TheHintPanelsButtonAsksOnceThenSkips/Pad.
INSTANTIATE_TEST_SUITE_P(
    Devices, TutorialPanelSkipTest,
    testing::Values(
        PanelSkip{"Key", false,
                  [](Engine::Runtime& runtime, const Engine::UI::Button&) {
                      // Down and up are queued together, so a press that begins and ends before
                      // the next frame still has to count, and the second press starts from a
                      // released key.
                      Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyDown(Engine::KeyCode::Return));
                      Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyUp(Engine::KeyCode::Return));
                  }},
        PanelSkip{
            "Pad", false,
            [](Engine::Runtime& runtime, const Engine::UI::Button&) {
                Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadDown(Engine::GamepadButton::Back));
                Engine::Input::Of(runtime).Push(Engine::InputEvent::GamepadUp(Engine::GamepadButton::Back));
            }},
        PanelSkip{"Tap", true,
                  [](Engine::Runtime& runtime, const Engine::UI::Button& button) {
                      Engine::UI::ScriptedPointer::Click(runtime, button, 1);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
