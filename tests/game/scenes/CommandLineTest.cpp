// The program's start and end: odd command lines are refused with one line, one game runs per data folder,
// and a game stopped by a signal saves first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

struct Outcome {
    int exitCode;
    std::string errors;
};

// Runs the program to its end with the given options after "--headless --frames 5".
Outcome RunGame(const Testing::TempFolder& temp, const std::string& options) {
    const std::string command = std::string("'") + IRONWORKS_EXE + "' --headless --frames 5 " + options +
                                " >/dev/null 2>'" + temp.File("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, temp.Read("stderr.txt")};
}

TEST(CommandLineTest, OddValuesAreRefusedWithOneLine) {
    struct Case {
        const char* options;
        const char* line;
    };
    const Case cases[] = {
        {"--dt nan", "error: --dt: expects a frame time between 0.0001 and 1 second\n"},
        {"--dt inf", "error: --dt: expects a frame time between 0.0001 and 1 second\n"},
        {"--dt 0.00001", "error: --dt: expects a frame time between 0.0001 and 1 second\n"},
        {"--dt 0.1s", "error: --dt: expects a frame time between 0.0001 and 1 second\n"},
        {"--data-dir ''", "error: --data-dir: expects a folder, not an empty text\n"},
        {"--content-dir ''", "error: --content-dir: expects a folder, not an empty text\n"},
    };
    Testing::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Outcome run = RunGame(temp, std::string(c.options) + " --data-dir '" + temp.File("data") + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.line);
    }
}

TEST(CommandLineTest, DataFolderThatIsAFileIsSaidAtStartAndPlayGoesOn) {
    Testing::TempFolder temp;
    temp.Write("data", "a file where the data folder should be");
    const Outcome run = RunGame(temp, "--analytics off --data-dir '" + temp.File("data") + "'");
    EXPECT_EQ(run.exitCode, 0);
    const std::string line =
        "error: The data folder cannot be used, so progress will not be saved: cannot "
        "create the folder " +
        temp.File("data") + ": Not a directory\n";
    EXPECT_EQ(run.errors.find(line), 0u) << "the first line of\n" << run.errors;
    EXPECT_EQ(run.errors.find("The data folder", line.size()), std::string::npos) << "said once";
}

// A game running in the background until it is killed.
class RunningGame {
public:
    explicit RunningGame(const std::string& data, const std::vector<std::string>& extra = {}) {
        const std::string exe = IRONWORKS_EXE;
        std::vector<std::string> args = {exe,           "--headless", "--frames",   "1000000000",
                                         "--analytics", "on",         "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame() { Kill(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Started() const { return pid > 0; }
    // Asks it to stop with `signal` and waits; its exit code, or -1 when it did not exit by itself.
    int Stop(int signal) {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
};

TEST(CommandLineTest, SecondGameOnOneDataFolderSaysSoAndStops) {
    Testing::TempFolder temp;
    const std::string data = temp.File("data");
    RunningGame first(data);
    ASSERT_TRUE(first.Started());
    // Its first analytics line comes after it has taken the folder.
    for (int wait = 0; wait < 3000 && !temp.Exists("data/analytics.jsonl"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(temp.Exists("data/analytics.jsonl")) << "the first game never started";
    const Outcome second = RunGame(temp, "--data-dir '" + data + "'");
    EXPECT_NE(second.exitCode, 0);
    EXPECT_EQ(second.errors, "error: The data folder " + data + " is in use by another running game\n");

    // Killed, it still lets go of the folder: the next start is not refused.
    first.Kill();
    const Outcome next = RunGame(temp, "--tutorial off --data-dir '" + data + "'");
    EXPECT_EQ(next.exitCode, 0) << next.errors;
}

// A factory's stock reaches the file only with a save; quitting must not lose what it extracted since.
TEST(CommandLineTest, StoppedBySignalTheGameSavesWhatFactoriesExtracted) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Testing::TempFolder temp;
        std::filesystem::create_directories(temp.File("data"));
        temp.Write("data/SaveGame.json",
                   R"({"MusicVolume":0.5,"SoundsVolume":1,"Language":1,"TutorialIsComplete":true,)"
                   R"("NumberCurrentQuest":0,"Resources":[],"BuildingsInInventory":[],)"
                   R"("FactoriesData":[{"Id":1,"CountResource":0}]})");
        RunningGame game(temp.File("data"), {"--tutorial", "off"});
        ASSERT_TRUE(game.Started());
        // Headless frames run far faster than real time: in a second the factory has filled up.
        for (int wait = 0; wait < 3000 && !temp.Exists("data/analytics.jsonl"); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(game.Stop(signal), 0);
        const nlohmann::json save = nlohmann::json::parse(temp.Read("data/SaveGame.json"));
        EXPECT_GT(save["FactoriesData"][0]["CountResource"].get<int>(), 0) << save.dump();
    }
}

}  // namespace
