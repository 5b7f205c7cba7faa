// The real program killed at random moments while the built-in player plays and saves: after every kill the
// save on disk is a whole record, the one before the kill or a later one, and the game plays on from it.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>  // Required for: comparing the save with its own record written again

#include "game/services/SaveDataJson.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kills = 200;

// Starts a headless autoplay on `data` with its output thrown away.
pid_t Start(const std::string& data, bool isMobile) {
    std::vector<std::string> arguments{
        IRONWORKS_EXE, "--headless", "--autoplay", isMobile ? "--mobile" : "--desktop",
        "--tutorial",  "on",         "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int fault = posix_spawn(&pid, IRONWORKS_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return fault == 0 ? pid : -1;
}

// Empty when `text` is a whole save: it reads as a record and that record, written again, is the same JSON.
std::string Fault(const std::string& text) {
    try {
        const auto record = SaveSystem::FromJsonText(text);
        if (!record) {
            return "the save holds no record";
        }
        if (nlohmann::json::parse(text) != nlohmann::json::parse(SaveSystem::ToJsonText(*record))) {
            return "the save is not the record it reads as";
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// Plays a whole game from an empty folder and gives how long it took, the save removed again afterwards.
std::chrono::microseconds WholeGame(const Testing::TempFolder& data) {
    const Clock::time_point begin = Clock::now();
    const pid_t pid = Start(data.Path(), false);
    int status = 0;
    EXPECT_TRUE(pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a whole game from a fresh folder";
    std::filesystem::remove(data.File("SaveGame.json"));
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
}

TEST(KillTest, SaveIsAlwaysAWholeRecordAfterAKillAtAnyMoment) {
    Testing::TempFolder data;
    // The kills fall inside the time a whole game from a fresh folder takes, measured again each time the
    // killed runs have played it through, so they follow the machine's load.
    auto whole = WholeGame(data);
    int status = 0;
    std::mt19937 random(20261225);
    std::optional<SaveSystem::SaveData> last;
    int killed = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const pid_t pid = Start(data.Path(), round % 2 == 1);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(random)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const bool finished = WIFEXITED(status);
        if (finished) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "a run on what the kills left ends the game";
        } else {
            ++killed;
        }

        ASSERT_FALSE(data.Exists("SaveGame.json.bad")) << "a kill left a save the game could not read";
        if (data.Exists("SaveGame.json")) {
            const std::string text = data.Read("SaveGame.json");
            ASSERT_EQ(Fault(text), "");
            const SaveSystem::SaveData record = *SaveSystem::FromJsonText(text);
            if (last && last->TutorialIsComplete) {
                // Past the tutorial a run only goes on from the record it found.
                EXPECT_TRUE(record.TutorialIsComplete);
                EXPECT_GE(record.NumberCurrentQuest, last->NumberCurrentQuest);
            }
            last = record;
        } else {
            // Only the tutorial's own restart removes a save: one killed during the tutorial starts it
            // afresh.
            ASSERT_TRUE(!last || !last->TutorialIsComplete) << "a kill lost the save";
            last.reset();
        }
        if (finished) {
            // A finished game saves no more; the next rounds play it again from the start.
            std::filesystem::remove(data.File("SaveGame.json"));
            last.reset();
            whole = WholeGame(data);
        }
    }
    EXPECT_GE(killed, kills / 2) << "most kills fall while the game runs";
}

}  // namespace
