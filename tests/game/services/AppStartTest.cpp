// Application start: the start sequence, the tutorial reset rule, analytics, the loader and its hand-over.
#include <gmock/gmock.h>

#include <climits>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/ScriptedPointer.h"
#include "game/core/BoxControllers.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "game/scenes/Scenes.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/LoadSceneManager.h"
#include "game/services/Localizator.h"
#include "game/services/LogWindow.h"
#include "game/ui/TestManager.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

// The two saves differ in TutorialIsComplete alone, so a different outcome can only come from that
// flag. The quest number 2 tells a loaded save from a fresh record, which starts at 0.
constexpr const char* completedSave =
    R"({"MusicVolume":0.2,"SoundsVolume":0.7,"Language":1,"TutorialIsComplete":true,"NumberCurrentQuest":2})";
constexpr const char* unfinishedSave =
    R"({"MusicVolume":0.2,"SoundsVolume":0.7,"Language":1,"TutorialIsComplete":false,"NumberCurrentQuest":2})";

// The tests adjust the flags in `content` and write files into `folder` first, then boot and step
// until the game controller reports a started game.
class AppStartTest : public Testing::RuntimeTest {
protected:
    AppStartTest() { content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR); }

    // Flags and save files have to be in place before this call, because the start sequence gets
    // its own look at them from here on.
    void Boot() { Scenes::StartGame(runtime, content, folder.Path()); }

    // Steps until the game has started; the frame of the loader's hand-over is noted on the way.
    void RunToGameStart(int limit = 300) {
        // Running into the limit is not reported, so callers check GameStarted() themselves. 300
        // frames are 5 s of game time.
        for (int i = 0; i < limit && !GameStarted(); ++i) {
            Step();
            if (handOverFrame == 0 && LoadSceneManager::Instance() != nullptr &&
                !LoadSceneManager::Instance()->loaderCanvas->ActiveSelf() && runtime.FrameCount() > 1) {
                handOverFrame = runtime.FrameCount();
            }
        }
    }

    bool GameStarted() const {
        // The controller is null until the game scene has registered one, which counts as not
        // started.
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    Testing::TempFolder folder;
    Scenes::GameContent content;
    long long handOverFrame = 0;
};

TEST_F(AppStartTest, FirstBootReportsStartAppReadsNoSaveAndStartsTheGame) {
    content.flags.analyticIsActive = true;
    Boot();
    RunToGameStart();
    EXPECT_TRUE(GameStarted());
    EXPECT_EQ(log.Count("Not have save!"), 1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    const std::string events = folder.Read("analytics.jsonl");
    // rfind with position 0 can match only at the very start, so this is a prefix test: the first
    // event must be the start, whatever follows it on the line.
    EXPECT_EQ(events.rfind(R"({"event":"Start app")", 0), 0u) << events;
    EXPECT_EQ(Core::AudioManager::Instance()->GetVolumeMusic(), 0.4f) << "0.5 from the fresh record, capped";
    EXPECT_EQ(Core::AudioManager::Instance()->GetVolumeSound(), 1.0f);
    EXPECT_NE(Localization::Localizator::Instance(), nullptr) << "the managers live on in the game scene";
}

TEST_F(AppStartTest, AnalyticsOffReportsNothingAndStillLoadsTheSave) {
    content.flags.analyticIsActive = false;
    content.flags.isNeedTutorial = false;
    folder.Write("SaveGame.json", completedSave);
    Boot();
    RunToGameStart();
    EXPECT_TRUE(GameStarted());
    EXPECT_FALSE(folder.Exists("analytics.jsonl"));
    EXPECT_TRUE(Core::LoadSaveManager::IsHaveSave());
    EXPECT_EQ(Core::LoadSaveManager::NumberCurrentQuest(), 2);
    // 0.2 lies under the music cap of 0.4, so the saved value comes through unchanged.
    EXPECT_EQ(Core::AudioManager::Instance()->GetVolumeMusic(), 0.2f);
    EXPECT_EQ(Core::AudioManager::Instance()->GetVolumeSound(), 0.7f);
}

TEST_F(AppStartTest, TutorialResetRuleDeletesOnlyAnUnfinishedTutorialsSave) {
    struct Case {
        bool tutorialWanted;
        const char* save;
        bool kept;
    };
    // The save goes only when the tutorial is wanted and the save says it is unfinished; changing
    // either one of the two keeps it.
    const Case cases[] = {
        {true, unfinishedSave, false}, {true, completedSave, true}, {false, unfinishedSave, true}};
    for (const Case& c : cases) {
        // A runtime and folder per case keep the files apart. LoadSaveManager's getters are
        // static, so they are read before the next case starts another game.
        Engine::Runtime run;
        Testing::TempFolder own;
        own.Write("SaveGame.json", c.save);
        // The log file shares the save's fate, deleted or kept together with it.
        own.Write("Logs.json", "{}");
        Scenes::GameContent flags = content;
        flags.flags.isNeedTutorial = c.tutorialWanted;
        Scenes::StartGame(run, flags, own.Path());
        run.Step(1.0 / 60.0);
        EXPECT_EQ(own.Exists("SaveGame.json"), c.kept) << c.tutorialWanted << " " << c.save;
        EXPECT_EQ(own.Exists("Logs.json"), c.kept);
        EXPECT_EQ(Core::LoadSaveManager::NumberCurrentQuest(), c.kept ? 2 : 0);
        EXPECT_EQ(Core::LoadSaveManager::IsHaveSave(), c.kept);
    }
}

// A data folder so deep that the save's path fits the system's limit and the kept name's does not: the
// unreadable save cannot be moved aside, and neither the tutorial reset nor a save may then touch it.
TEST_F(AppStartTest, UnreadableSaveThatCannotBeMovedAsideOutlivesTheTutorialReset) {
    std::string deep = folder.Path();
    // PATH_MAX counts the terminating null, so the longest usable path has PATH_MAX - 1
    // characters. Folder and save name together come to PATH_MAX - 2, which leaves room for one
    // more character and no longer suffix.
    const std::size_t length = PATH_MAX - std::string(Core::MainData::PATH_SAVE).size() - 2;
    while (deep.size() < length) {
        // Segments of at most 200 characters stay under the usual 255-character limit for one
        // name. With 300 left, the first round adds a slash and 200 letters, the second a slash
        // and 98, ending exactly at `length`. The loop condition leaves at least 1, so the
        // subtraction cannot wrap.
        deep += "/" + std::string(std::min<std::size_t>(200, length - deep.size() - 1), 'd');
    }
    std::filesystem::create_directories(deep);
    const std::string save = deep + std::string(Core::MainData::PATH_SAVE);
    // Cut off inside the array, so the text as a whole does not parse although the tutorial flag
    // in it looks complete.
    const char* broken = R"({"TutorialIsComplete": true, "Resources": [)";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(save) << broken;
    content.flags.isNeedTutorial = true;
    content.flags.analyticIsActive = false;
    Scenes::StartGame(runtime, content, deep);
    RunToGameStart();
    ASSERT_TRUE(GameStarted());
    // Only the beginnings are compared, because the rest of these lines varies with the error and
    // the path.
    const auto startsWith = [&](const char* text) {
        return std::any_of(log.Lines().begin(), log.Lines().end(),
                           [&](const auto& line) { return line.text.starts_with(text); });
    };
    EXPECT_TRUE(startsWith("Error load game - "));
    EXPECT_TRUE(startsWith("The unreadable save stays in place and will not be overwritten: "));
    // Cleared so that the count below covers this one explicit Save() and nothing from the start.
    log.Clear();
    Core::LoadSaveManager::Save();
    EXPECT_EQ(
        log.Count("Error save game - the unreadable save could not be moved aside, so it is kept as it is"),
        1);
    std::ifstream file(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), broken);
}

// The hand-over comes 0.4 s after the later of the slider's fill and the scene's load.
TEST_F(AppStartTest, HandOverWaitsForBothTheFillAndTheLoad) {
    struct Case {
        int loadFrames;
        long long handOver;
    };
    // The loader rises for 24 frames from frame 1; the fill ends at frame 49; the slide-out takes 24 more.
    const Case cases[] = {{2, 49 + 24}, {60, 25 + 60 + 24}};
    for (const Case& c : cases) {
        Engine::Runtime run;
        Testing::TempFolder own;
        run.SetAsyncLoadFrames(c.loadFrames);
        Scenes::StartGame(run, content, own.Path());
        long long hidden = 0;
        // 200 frames leave room beyond the later hand-over at 109. If the canvas stays up,
        // `hidden` remains 0 and the comparison fails.
        for (int i = 0; i < 200 && hidden == 0; ++i) {
            run.Step(1.0 / 60.0);
            if (run.FrameCount() > 1 && !LoadSceneManager::Instance()->loaderCanvas->ActiveSelf()) {
                hidden = run.FrameCount();
            }
        }
        EXPECT_EQ(hidden, c.handOver) << "load frames " << c.loadFrames;
        EXPECT_EQ(LoadSceneManager::Instance()->loadSlider->GetValue(), 1.0f);
        // The background's 0.5 s fade outlasts the slider's 0.4 s slide-out.
        for (int i = 0; i < 6; ++i) {
            // 0.5 s are 30 frames and 0.4 s are 24, so six more finish the fade.
            run.Step(1.0 / 60.0);
        }
        EXPECT_EQ(LoadSceneManager::Instance()->background->GetAlpha(), 0.0f);
    }
}

TEST_F(AppStartTest, TestPanelButtonsWorkOnlyInTestBuilds) {
    for (const bool testBuild : {false, true}) {
        Engine::Runtime run;
        Testing::TempFolder own;
        Scenes::GameContent flags = content;
        flags.flags.isTestBuild = testBuild;
        Scenes::StartGame(run, flags, own.Path());
        run.Step(1.0 / 60.0);
        ::Test::TestManager* test = ::Test::TestManager::Instance();
        // Activated by hand in both builds, so the click meets an active button and the outcome
        // depends on how the press is handled, not on whether the button shows.
        test->openPanelButton->GetGameObject().SetActive(true);
        Engine::UI::ScriptedPointer::Click(run, *test->openPanelButton);
        run.Step(1.0 / 60.0);
        EXPECT_EQ(test->panelTest->ActiveSelf(), testBuild);
        if (testBuild) {
            Engine::UI::ScriptedPointer::Click(run, *test->closePanelButton);
            run.Step(1.0 / 60.0);
            EXPECT_FALSE(test->panelTest->ActiveSelf());
        }
    }
}

// At 60 frames a second the first line is due at frame 180. The second, logged at frame 120, is
// due at 300. Either timer empties the whole text, even when it shows something newer.
TEST_F(AppStartTest, EachLogLineIsClearedWhenItsOwnTimeIsUp) {
    Engine::GameObject& object = runtime.CreateObject("Logs");
    auto& window = object.AddComponent<Logs::LogWindow>();
    auto& text = runtime.CreateObject("Text", &object).AddComponent<Engine::UI::Text>();
    window.logText = &text;
    window.Log("first");
    Step(120);
    window.Log("second");
    Step(59);
    EXPECT_EQ(text.GetText(), "second");
    Step();
    EXPECT_EQ(text.GetText(), "") << "the first line's 3.0 s are up";
    // The text is already empty here, so new text is needed to make the second timer's clearing
    // visible.
    text.SetText("again");
    Step(120);
    EXPECT_EQ(text.GetText(), "") << "the second line's own 3.0 s are up";
}

TEST_F(AppStartTest, GameSceneOpenedFirstSendsTheApplicationToTheInitScene) {
    Scenes::RegisterScenes(runtime, content, folder.Path());
    // No step follows: the switch back to scene 0 is complete when LoadScene returns, and the
    // normal start then runs from there.
    runtime.LoadScene(1);
    EXPECT_TRUE(log.Contains("Core.AppManager  не найден!!!"));
    EXPECT_EQ(runtime.ActiveSceneIndex(), 0);
    RunToGameStart();
    EXPECT_TRUE(GameStarted());
}

}  // namespace
