// The door into the game: the data folder it is handed is where the save and the analytics go, whatever the
// machine's default folder is; the save on quitting is made once the game scene is up.
#include <gtest/gtest.h>

#include <sys/stat.h>  // Required for: mkfifo
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/core/BoxControllers.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Points the machine's default data folder into a scratch folder for one test, and puts it back after.
class DefaultDataFolder {
public:
    // Changes the environment of the whole process. With a folder of /tmp/x, HOME becomes
    // /tmp/x/HOME. The folders named are not created here, so anything that later turns up below
    // the scratch folder was put there by the code under test.
    explicit DefaultDataFolder(const std::string& folder) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // The value is copied into a string before setenv runs, because the pointer from
            // getenv may not survive the change. A variable that was not set leaves its slot
            // empty.
            if (const char* value = std::getenv(names[i])) {
                saved[i] = value;
            }
            setenv(names[i], (folder + "/" + names[i]).c_str(), 1);
        }
    }
    ~DefaultDataFolder() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (saved[i]) {
                setenv(names[i], saved[i]->c_str(), 1);
            } else {
                // A variable that was absent is removed again; setting it to an empty string would
                // leave a different environment behind.
                unsetenv(names[i]);
            }
        }
    }
    // A second copy would put the old values back twice, the first time while the other was still
    // in use.
    DefaultDataFolder(const DefaultDataFolder&) = delete;
    DefaultDataFolder& operator=(const DefaultDataFolder&) = delete;

private:
    // Both loops and the size of the saved values follow this array, and a name and its saved
    // value share an index, so another variable needs adding here alone.
    static constexpr const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[std::size(names)];
};

// The order of the members matters: the machine folder has to exist before the guard takes its
// path, and on the way out the guard restores the environment before that folder goes.
class GameTest : public Testing::RuntimeTest {
protected:
    // Also false while the controller is not there yet, so it can be polled from the first step.
    bool Started() const {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    Testing::TempFolder data;
    Testing::TempFolder machine;
    DefaultDataFolder defaultFolder{machine.Path()};
};

TEST_F(GameTest, SaveAndAnalyticsGoToTheFolderHandedInAndSaveOnQuitWaitsForTheGameScene) {
    Scenes::StartGame(
        runtime,
        Scenes::ReadContent(
            {.folder = IRONWORKS_CONTENT_DIR, .isNeedTutorial = false, .analyticIsActive = true}),
        data.Path());
    Step();
    // One step in, the game scene is not up yet, so this call has to leave the folder without a
    // save.
    Scenes::SaveOnQuit(runtime);
    EXPECT_FALSE(data.Exists("SaveGame.json")) << "nothing to save before the game scene";

    // Capped at 300 steps, so a start that never finishes fails at the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 300 && !Started(); ++i) {
        Step();
    }
    ASSERT_TRUE(Started());
    // Clears any save made while the game was starting, so the file found afterwards can only come
    // from the call that follows. Removing a file that is not there is no error.
    std::filesystem::remove(data.File("SaveGame.json"));
    Scenes::SaveOnQuit(runtime);
    EXPECT_TRUE(data.Exists("SaveGame.json"));
    EXPECT_TRUE(data.Exists("analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::is_empty(machine.Path())) << "the default folder is never written";
}

// A FIFO would hold the start for ever, deaf even to SIGTERM: the game says so once and plays on without it.
TEST(GameDataFolderTest, AFifoAtTheAnalyticsIsNamedOnceAndTheGameGoesOn) {
    Testing::TempFolder temp;
    const std::string data = temp.File("data");
    std::filesystem::create_directory(data);
    const std::string fifo = data + "/analytics.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    // The built game runs as a process of its own, so a stuck start is killed after 60 seconds
    // without taking the tests with it. Standard output is dropped and the errors are kept for the
    // checks below.
    const std::string command = "timeout -s KILL 60 '" + std::string(IRONWORKS_EXE) +
                                "' --headless --frames 60 --tutorial off --analytics on --data-dir '" + data +
                                "' >/dev/null 2>'" + temp.File("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    // The exit code means something only after a normal exit. A run cut off by the time limit ends
    // by a signal or with a code other than 0, and fails either way.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string errors = temp.Read("stderr.txt");
    const std::string line =
        "error: Analytics events cannot be written: " + fifo + " is not a regular file\n";
    const std::size_t found = errors.find(line);
    EXPECT_NE(found, std::string::npos) << errors;
    // The second search begins one character after the first match, so finding nothing means the
    // line stands there exactly once. If the first search failed, npos + 1 wraps to 0 and this
    // search simply covers the whole text again.
    EXPECT_EQ(errors.find(line, found + 1), std::string::npos) << errors;
}

// The switches are set to the opposite of what a plain read gives, so the test holds whichever way
// the shipped flags stand. A switch that was ignored would leave the plain value and fail.
TEST(ReadContentTest, EachSwitchSetWinsOverTheContentsFlagAndOneNotSetLeavesIt) {
    const Scenes::GameContent plain = Scenes::ReadContent({.folder = IRONWORKS_CONTENT_DIR});
    const Core::AppFlags& flags = plain.flags;
    const Scenes::GameContent switched = Scenes::ReadContent({.folder = IRONWORKS_CONTENT_DIR,
                                                              .isMobile = !flags.isMobile,
                                                              .isNeedTutorial = !flags.isNeedTutorial,
                                                              .analyticIsActive = !flags.analyticIsActive,
                                                              .isTestBuild = !flags.isTestBuild,
                                                              .language = TypeLanguage::RU});
    EXPECT_EQ(switched.flags.isMobile, !flags.isMobile);
    EXPECT_EQ(switched.flags.isNeedTutorial, !flags.isNeedTutorial);
    EXPECT_EQ(switched.flags.analyticIsActive, !flags.analyticIsActive);
    EXPECT_EQ(switched.flags.isTestBuild, !flags.isTestBuild);
    EXPECT_EQ(switched.language, TypeLanguage::RU);
    EXPECT_EQ(plain.language, std::nullopt) << "the device's language unless one is chosen";
    // No switch was given for this flag, so it has to come through unchanged.
    EXPECT_EQ(switched.flags.isTestAd, flags.isTestAd);
}

}  // namespace
