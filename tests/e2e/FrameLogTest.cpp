// The window's frame log: refused where it cannot be written or there is no window, else a header and one
// whole line of numbers a drawn frame.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

struct Outcome {
    int exitCode;
    std::string errors;
};

Outcome RunGame(const Testing::TempFolder& temp, const std::string& prefix, const std::string& options) {
    const std::string command = prefix + "'" + std::string(IRONWORKS_EXE) +
                                "' --desktop --tutorial off --data-dir '" + temp.File("data") + "' " +
                                options + " >/dev/null 2>'" + temp.File("log.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, temp.Read("log.txt")};
}

// Without a display: a refusal must come before any try at a window, which would say "No display".
TEST(FrameLogTest, ALogThatCannotBeKeptIsRefusedInOneLine) {
    struct Case {
        std::string options;
        int exitCode;
        std::string line;
    };
    const Testing::TempFolder temp;
    const std::string missing = temp.File("no-such-folder/frames.csv");
    const Case cases[] = {
        {"--headless --frames 5 --frame-log '" + temp.File("frames.csv") + "'", 2,
         "error: --frame-log: times a window's frames; a --headless run has none\n"},
        {"--frames 5 --frame-log '" + missing + "'", 1,
         "error: Could not write the frame log to " + missing + ": No such file or directory\n"},
        {"--frames 5 --frame-log '" + temp.Path() + "'", 1,
         "error: Could not write the frame log to " + temp.Path() + ": Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Outcome run = RunGame(temp, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ", c.options);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.errors, c.line);
    }
    EXPECT_FALSE(temp.Exists("frames.csv"));
}

TEST(FrameLogTest, AWindowedRunLogsEachFrameAsALineOfNumbers) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no virtual display to open a window on";
    }
    const Testing::TempFolder temp;
    constexpr int steps = 60;
    const Outcome run =
        RunGame(temp, "xvfb-run -a -s '-screen 0 1280x720x24' ",
                "--frames " + std::to_string(steps) + " --frame-log '" + temp.File("frames.csv") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::istringstream text(temp.Read("frames.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line, "frame,step_ms,scene_ms,ui_ms,swap_ms,work_ms,draws");
    long long frames = 0;
    while (std::getline(text, line)) {
        SCOPED_TRACE(line);
        std::vector<double> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) {
            char* end = nullptr;
            fields.push_back(std::strtod(field.c_str(), &end));
            EXPECT_TRUE(!field.empty() && *end == '\0') << "not a number: " << field;
        }
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[0], static_cast<double>(++frames));
        for (std::size_t part = 1; part <= 4; ++part) {
            EXPECT_GE(fields[part], 0.0);
            EXPECT_LE(fields[part], fields[5]) << "a part of the frame's work is within it";
        }
        // The world at least clears to a sky and draws the ground.
        EXPECT_GE(fields[6], 1.0);
    }
    // A frame makes at most four steps, and each frame with a step is drawn.
    EXPECT_GE(frames, steps / 4);
    EXPECT_LE(frames, steps);
    EXPECT_TRUE(temp.Read("frames.csv").back() == '\n');
}

}  // namespace
