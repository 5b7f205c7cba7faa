// The program's start and end: odd command lines are refused with one line, the content is found from where
// the program lies, one game runs per data folder, and a game stopped by a signal saves first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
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

// Runs the program to its end with the given options after "--frames 5".
Outcome RunProgram(const Testing::TempFolder& temp, const std::string& options,
                   const std::string& exe = IRONWORKS_EXE) {
    const std::string command =
        "'" + exe + "' --frames 5 " + options + " >/dev/null 2>'" + temp.File("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, temp.Read("stderr.txt")};
}

// The same, headless.
Outcome RunGame(const Testing::TempFolder& temp, const std::string& options,
                const std::string& exe = IRONWORKS_EXE) {
    return RunProgram(temp, "--headless " + options, exe);
}

TEST(CommandLineTest, OddValuesAreRefusedWithOneLine) {
    struct Case {
        std::string options;
        std::string line;
    };
    const std::string dtRange = "error: --dt: expects a frame time between 0.0001 and 1 second\n";
    const std::string noWindow = "; a --headless run has none\n";
    const std::string longText(200, 'x');
    const std::string cut = std::string(80, 'x') + "...";
    // Any file will do: these are refused before it is read.
    const std::string recording = "'" IRONWORKS_CONTENT_DIR "/app.json'";
    const Case cases[] = {
        {"--headless --dt nan", dtRange},
        {"--headless --dt inf", dtRange},
        {"--headless --dt 0.00001", dtRange},
        {"--headless --dt 0.1s", dtRange},
        {"--headless --data-dir ''", "error: --data-dir: expects a folder, not an empty text\n"},
        {"--headless --content-dir ''", "error: --content-dir: expects a folder, not an empty text\n"},
        {"--headless --fullscreen", "error: --fullscreen: fills the screen with the window" + noWindow},
        {"--headless --autoplay --screenshots shots", "error: --screenshots: pictures the window" + noWindow},
        {"--dt 0.01",
         "error: --dt: sets the frame time of --headless runs; a window plays at the real frame time\n"},
        {"--headless --height tall",
         "error: --height: tall is not a number: expects a whole number of pixels from 240 to 16384\n"},
        {"--headless --width 100000",
         "error: --width: 100000 is outside the window sizes it takes: from 320 to 16384 pixels\n"},
        {"--headless --tutorial maybe", "error: --tutorial: takes on or off, not maybe\n"},
        {"--headless --analytics " + longText, "error: --analytics: takes on or off, not " + cut + "\n"},
        {"--headless --lang de", "error: --lang: takes ru or en, not de\n"},
        {"--headless --" + longText, "error: " + ("--" + longText).substr(0, 80) +
                                         "...: not an option of the game (--help lists them)\n"},
        {"--replay " + recording + " --mobile",
         "error: --replay: the layout, the language, the flags, the frame time and the screen size are the "
         "recording's\n"},
        {"--replay " + recording + " --headless --dt 0.01",
         "error: --replay: the layout, the language, the flags, the frame time and the screen size are the "
         "recording's\n"},
        {"--replay " + recording + " --autoplay",
         "error: --autoplay: a --replay plays the recording's input, not the built-in player\n"},
        {"--watch", "error: --watch: shows a --replay in a window; there is none\n"},
        {"--headless --watch --replay " + recording,
         "error: --watch: shows the replay in a window; a --headless run has none\n"},
    };
    Testing::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Outcome run = RunProgram(temp, c.options + " --data-dir '" + temp.File("data") + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.line);
    }
}

TEST(CommandLineTest, VersionNamesTheGameAndTheCommitItWasBuiltFrom) {
    Testing::TempFolder temp;
    const std::string command =
        "'" + std::string(IRONWORKS_EXE) + "' --version >'" + temp.File("out.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::regex_match(
        temp.Read("out.txt"),
        std::regex(R"(ironworks \d+\.\d+\.\d+ \(commit ([0-9a-f]{12}(-modified)?|unknown)\)\n)")))
        << temp.Read("out.txt");
}

// A run asked for what it cannot do says so once and fails, after playing.
TEST(CommandLineTest, HeadlessScreenshotIsSaidAndTheRunFails) {
    Testing::TempFolder temp;
    const Outcome run = RunGame(temp, "--tutorial off --screenshot '" + temp.File("shot.png") +
                                          "' --data-dir '" + temp.File("data") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("error: No screenshot: there is no window to take it of\n"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(temp.Exists("shot.png"));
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

// Moved away from the build, the program looks for its content where an install puts it, and a fault names
// the folder it looked in.
TEST(CommandLineTest, ContentIsFoundFromWhereTheProgramLies) {
    Testing::TempFolder temp;
    // The program names itself by its real path, so the folder is compared by its real path too.
    const std::filesystem::path prefix = std::filesystem::canonical(temp.Path());
    std::filesystem::create_directory(prefix / "bin");
    const std::filesystem::path exe = prefix / "bin" / "ironworks";
    std::error_code linked;
    std::filesystem::create_hard_link(IRONWORKS_EXE, exe, linked);
    if (linked) {
        std::filesystem::copy_file(IRONWORKS_EXE, exe);
    }
    const std::string options = "--tutorial off --data-dir '" + temp.File("data") + "'";

    const Outcome lacking = RunGame(temp, options, exe.string());
    EXPECT_EQ(lacking.exitCode, 1);
    EXPECT_EQ(lacking.errors,
              "error: " + (prefix / "share/ironworks/content/app.json").string() + ": the file is missing\n");

    std::filesystem::create_directories(prefix / "share/ironworks");
    std::filesystem::create_directory_symlink(IRONWORKS_CONTENT_DIR, prefix / "share/ironworks/content");
    const Outcome installed = RunGame(temp, options, exe.string());
    EXPECT_EQ(installed.exitCode, 0) << installed.errors;
}

// A game running in the background until it is killed; its standard error goes to `errors`.
class RunningGame {
public:
    explicit RunningGame(const std::string& data, const std::vector<std::string>& extra = {},
                         const std::string& errors = "/dev/null") {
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
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

// The seconds of game time the program says it ran in its closing line ("info: Ran N frames, T s of game
// time"), or 0 when it does not say.
double GameTimeRun(const std::string& errors) {
    const std::string::size_type ran = errors.rfind("info: Ran ");
    const std::string::size_type comma = errors.find(", ", ran == std::string::npos ? errors.size() : ran);
    return comma == std::string::npos ? 0.0 : std::strtod(errors.c_str() + comma + 2, nullptr);
}

// A factory's stock reaches the file only with a save; quitting must not lose what it extracted since.
TEST(CommandLineTest, StoppedBySignalTheGameSavesWhatFactoriesExtracted) {
    // Far past the loader and the factory's first unit (2.5 s in content): a run this long has extracted.
    constexpr double enough = 10.0;
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Nothing outside shows how far a running game got, so each try waits twice as long before the
        // signal, until the game says it ran long enough; the deadline only bounds a machine too busy for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int extracted = 0;
        double ran = 0.0;
        for (auto wait = std::chrono::milliseconds(100);
             extracted == 0 && ran < enough && std::chrono::steady_clock::now() < deadline; wait *= 2) {
            Testing::TempFolder temp;
            std::filesystem::create_directories(temp.File("data"));
            temp.Write("data/SaveGame.json",
                       R"({"MusicVolume":0.5,"SoundsVolume":1,"Language":1,"TutorialIsComplete":true,)"
                       R"("NumberCurrentQuest":0,"Resources":[],"BuildingsInInventory":[],)"
                       R"("FactoriesData":[{"Id":1,"CountResource":0}]})");
            RunningGame game(temp.File("data"), {"--tutorial", "off"}, temp.File("stderr.txt"));
            ASSERT_TRUE(game.Started());
            // Its first analytics line comes after it has set up its signal handlers.
            while (!temp.Exists("data/analytics.jsonl") && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::this_thread::sleep_for(wait);
            ASSERT_EQ(game.Stop(signal), 0);
            ran = GameTimeRun(temp.Read("stderr.txt"));
            const nlohmann::json save = nlohmann::json::parse(temp.Read("data/SaveGame.json"));
            extracted = save["FactoriesData"][0]["CountResource"].get<int>();
        }
        EXPECT_GT(extracted, 0) << "after " << ran << " s of game time";
    }
}

// A signal in the first moments, before anything is loaded, still stops the game the way the rule says: a
// clean exit, with nothing to save. The signal is held back at the start, as a launcher may, so that it is
// waiting the moment the program begins.
TEST(CommandLineTest, SignalBeforeTheGameIsLoadedEndsItCleanlyWithoutASave) {
    Testing::TempFolder temp;
    const std::string exe = IRONWORKS_EXE;
    const std::string data = temp.File("data");
    std::vector<std::string> args = {exe,          "--headless", "--frames",   "600",
                                     "--tutorial", "off",        "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &held);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(temp.Exists("data/SaveGame.json")) << "the game was loaded and saved after the signal";
}

}  // namespace
