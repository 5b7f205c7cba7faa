// Losing the display is a quit with its save: the real program in a window on a private virtual display, the
// display then taken from it: its server killed, its connection closed, its window destroyed. It must write
// its save and end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/services/SaveDataJson.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

bool Installed(const std::string& program) {
    return std::system(("command -v '" + program + "' >/dev/null 2>&1").c_str()) == 0;
}

// A child process, ended and reaped at the latest when this goes.
class Child {
public:
    // Standard output and error go to `log`; `pipeEnd`, when given, becomes the child's descriptor 3.
    Child(std::vector<std::string> arguments, const std::vector<std::string>& environment,
          const std::string& log, int pipeEnd = -1) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (pipeEnd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, pipeEnd, 3);
        }
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (Running()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid; }
    bool Running() const { return pid > 0 && !status; }

    // How it ended, once it has, waiting up to `patience` for it.
    std::optional<int> Ended(std::chrono::milliseconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (Running()) {
            int code = 0;
            if (::waitpid(pid, &code, WNOHANG) == pid) {
                status = code;
            } else if (std::chrono::steady_clock::now() >= until) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return status;
    }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

std::vector<std::string> Inherited() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    return environment;
}

// The environment with only this display to open a window on.
std::vector<std::string> OnDisplay(int display) {
    std::vector<std::string> environment;
    for (const std::string& variable : Inherited()) {
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            variable.rfind("SDL_VIDEODRIVER=", 0) != 0) {
            environment.push_back(variable);
        }
    }
    environment.push_back("DISPLAY=:" + std::to_string(display));
    return environment;
}

// A display server of the test's own, on the first free display number; the number once it is ready.
std::optional<int> StartServer(std::optional<Child>& server, const std::string& log) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return std::nullopt;
    }
    server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                                            "-nolisten", "tcp"},
                   Inherited(), log, ends[1]);
    ::close(ends[1]);
    // The server writes its number once it takes connections.
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    char digit = 0;
    while (::poll(&ready, 1, 30000) == 1 && ::read(ends[0], &digit, 1) == 1 && digit != '\n') {
        number += digit;
    }
    ::close(ends[0]);
    if (number.empty()) {
        return std::nullopt;
    }
    return std::stoi(number);
}

// Read from the clock file times come from, so a file written after it is never dated before it.
timespec FileClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool NotBefore(const timespec& time, const timespec& start) {
    return time.tv_sec > start.tv_sec || (time.tv_sec == start.tv_sec && time.tv_nsec >= start.tv_nsec);
}

struct Ending {
    std::string name;
    // The programs it needs besides the server.
    std::vector<std::string> tools;
    // Run by the shell on the game's display; "{server}" stands for the server's process id.
    std::string command;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class DisplayLossTest : public testing::TestWithParam<Ending> {};

TEST_P(DisplayLossTest, TheGameSavesAndEnds) {
    const Ending& ending = GetParam();
    if (!Installed("Xvfb")) {
        GTEST_SKIP() << "no Xvfb to start a display server of the test's own";
    }
    for (const std::string& tool : ending.tools) {
        if (!Installed(tool)) {
            GTEST_SKIP() << "no " << tool << " to take the display away with";
        }
    }
    const Testing::TempFolder data;
    const Testing::TempFolder logs;
    std::optional<Child> server;
    const std::optional<int> display = StartServer(server, logs.File("server.txt"));
    ASSERT_TRUE(display) << logs.Read("server.txt");

    Child game({IRONWORKS_EXE, "--desktop", "--tutorial", "off", "--data-dir", data.Path()},
               OnDisplay(*display), logs.File("game.txt"));
    ASSERT_GT(game.Pid(), 0);
    // In the game for a while, past its first frame on screen.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (logs.Read("game.txt").find("First frame on screen") == std::string::npos &&
           std::chrono::steady_clock::now() < patience) {
        ASSERT_FALSE(game.Ended(std::chrono::milliseconds(100))) << logs.Read("game.txt");
    }
    ASSERT_FALSE(game.Ended(std::chrono::seconds(5))) << logs.Read("game.txt");

    const timespec lost = FileClockNow();
    std::string command = ending.command;
    if (const size_t at = command.find("{server}"); at != std::string::npos) {
        command.replace(at, 8, std::to_string(server->Pid()));
    }
    Child taking({"sh", "-c", command}, OnDisplay(*display), logs.File("taking.txt"));
    const std::optional<int> taken = taking.Ended(std::chrono::seconds(10));
    ASSERT_TRUE(taken && WIFEXITED(*taken) && WEXITSTATUS(*taken) == 0) << logs.Read("taking.txt");

    const std::optional<int> status = game.Ended(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "still running 10 s after losing its display\n" << logs.Read("game.txt");
    // A run that did not end as the player asked, but not a crash.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << logs.Read("game.txt");
    struct stat save {};
    ASSERT_EQ(::stat(data.File("SaveGame.json").c_str(), &save), 0) << "no save\n" << logs.Read("game.txt");
    EXPECT_TRUE(NotBefore(save.st_mtim, lost)) << "the save is older than the loss\n"
                                               << logs.Read("game.txt");
    EXPECT_TRUE(SaveSystem::FromJsonText(data.Read("SaveGame.json"))) << data.Read("SaveGame.json");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DisplayLossTest,
    testing::Values(
        // The server dies under the game.
        Ending{"ServerKilled", {}, "kill -KILL {server}"},
        // The server closes the game's connection, as a user clicking the window with xkill asks it to.
        Ending{"ConnectionClosed",
               {"xkill", "xdotool"},
               "xkill -id $(xdotool search --name ^Ironworks$ | head -n 1)"},
        // Another program destroys the window: the game's next request on it is refused.
        Ending{"WindowDestroyed", {"xdotool"}, "xdotool search --name ^Ironworks$ windowclose"}),
    [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
