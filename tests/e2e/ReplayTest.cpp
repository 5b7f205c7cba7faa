// Recordings played back by the real program: the built-in player's whole game in both layouts and a run in
// a window replay to the same save, byte for byte, and the same analytics; damaged, foreign and newer
// recordings are refused; a problem report's recording replays to the report's own save.
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/TempFolder.h"

namespace {

using testing::HasSubstr;

// An exit code of -1 marks a run that did not exit normally, so it can never match the 0 or 1 a
// test expects.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string log;
};

// The program with `options`; `prefix` goes before it (a virtual display).
Outcome RunGame(const Testing::TempFolder& scratch, const std::string& options,
                const std::string& prefix = "") {
    // The options reach the shell as they stand, so each path in them must already be quoted. The
    // prefix must end with a space. Both redirections overwrite, so a second run in the same
    // scratch folder replaces the first one's texts, which by then live on in its Outcome.
    const std::string command = prefix + "'" + IRONWORKS_EXE + "' " + options + " >'" +
                                scratch.File("out.txt") + "' 2>'" + scratch.File("log.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.Read("out.txt"), scratch.Read("log.txt")};
}

// Single quotes keep spaces and shell signs in the path as plain text, as long as the path holds
// no single quote itself.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The line ends are dropped, and a last line without one still counts: "a\nb" and "a\nb\n" both
// give two lines. Empty text gives none, so a caller that takes the first or last line needs some
// text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Puts back the line ends that Lines drops, with one after the last line too, so a spoilt
// recording differs from the real one only in the lines a test changed.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

bool HasVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// With -a, xvfb-run looks for a free server number itself, so runs side by side do not collide.
const std::string virtualDisplay = "xvfb-run -a -s '-screen 0 1280x720x24' ";

// The parameter picks the layout of the recorded run: true for mobile, false for desktop.
class ReplayTest : public testing::TestWithParam<bool> {};

TEST_P(ReplayTest, TheWholeGameReplaysToTheSameSaveAndAnalytics) {
    // The replay gets a folder of its own, because one that already holds a save is refused and
    // because the two results are compared afterwards.
    Testing::TempFolder played, replayed, scratch;
    const std::string recording = scratch.File("run.jsonl");
    const Outcome record =
        RunGame(scratch, std::string("--headless --autoplay --tutorial on --analytics on ") +
                             (GetParam() ? "--mobile" : "--desktop") + " --data-dir " +
                             Quoted(played.Path()) + " --record " + Quoted(recording));
    ASSERT_EQ(record.exitCode, 0) << record.log;
    ASSERT_THAT(record.log, HasSubstr("Autoplay reached the end of the game"));

    // Only the recording and a folder are given. Layout, tutorial and analytics are not repeated
    // here, so the replay can match only if it takes them from the recording.
    const Outcome replay =
        RunGame(scratch, "--replay " + Quoted(recording) + " --data-dir " + Quoted(replayed.Path()));
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(replayed.Read("SaveGame.json"), played.Read("SaveGame.json"));
    EXPECT_EQ(replayed.Read("analytics.jsonl"), played.Read("analytics.jsonl"));
    // Two empty logs would compare equal as well, so this makes sure there was something to
    // compare.
    EXPECT_FALSE(played.Read("analytics.jsonl").empty());
    // The frames it says it replayed are the recorded run's.
    const std::string last = Lines(scratch.Read("run.jsonl")).back();
    // Cuts the number out of the closing line. For {"end":1234} the colon is at 6 and the brace at
    // 11, so four characters are taken from position 7: "1234".
    EXPECT_THAT(replay.out,
                HasSubstr("Replayed " + last.substr(last.find(':') + 1, last.find('}') - last.find(':') - 1) +
                          " frames; the save's hash is "));
}

// The names replace the indexes 0 and 1 in the test's name. These runs are listed under
// Layouts/ReplayTest, apart from the plain ReplayTest cases below.
INSTANTIATE_TEST_SUITE_P(Layouts, ReplayTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mobile" : "Desktop";
                         });

TEST(ReplayTest, ARunInAWindowReplaysHeadlessToTheSameSave) {
    if (!HasVirtualDisplay()) {
        GTEST_SKIP() << "no virtual display to open a window on";
    }
    Testing::TempFolder played, replayed, scratch;
    const std::string recording = scratch.File("run.jsonl");
    const Outcome record = RunGame(scratch,
                                   "--autoplay --desktop --tutorial on --data-dir " + Quoted(played.Path()) +
                                       " --record " + Quoted(recording),
                                   virtualDisplay);
    ASSERT_EQ(record.exitCode, 0) << record.log;
    // The exit code alone does not show that a window was used. A fallback to headless would leave
    // this test comparing two headless runs.
    ASSERT_THAT(record.log, testing::Not(HasSubstr("headless instead")));

    const Outcome replay =
        RunGame(scratch, "--replay " + Quoted(recording) + " --data-dir " + Quoted(replayed.Path()));
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(replayed.Read("SaveGame.json"), played.Read("SaveGame.json"));
    EXPECT_EQ(replayed.Read("analytics.jsonl"), played.Read("analytics.jsonl"));
}

// Killed at any moment, a recording ends at its last whole line, and plays to its last event.
TEST(ReplayTest, AKilledRunsRecordingEndsWithAWholeLineAndReplays) {
    Testing::TempFolder played, replayed, scratch;
    const std::string recording = scratch.File("run.jsonl");
    // At a thousandth of a second a frame, the game takes some seconds: it is killed well inside it.
    RunGame(scratch,
            "--headless --autoplay --desktop --dt 0.001 --data-dir " + Quoted(played.Path()) + " --record " +
                Quoted(recording),
            "timeout -s KILL 0.5 ");
    // The killed run's outcome is ignored, since its exit code says nothing useful; only the file
    // it left is judged.
    const std::string text = scratch.Read("run.jsonl");
    // This has to stop the test on an empty file, because back() below needs at least one
    // character.
    ASSERT_GT(Lines(text).size(), 2u);
    EXPECT_EQ(text.back(), '\n');
    // An end line would mean the run finished before the kill, and the test would then show
    // nothing about a recording cut short.
    EXPECT_EQ(text.find("\"end\""), std::string::npos);

    const Outcome replay =
        RunGame(scratch, "--replay " + Quoted(recording) + " --data-dir " + Quoted(replayed.Path()));
    EXPECT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_THAT(replay.out, HasSubstr("Replayed "));
}

TEST(ReplayTest, ARecordingThatCannotBeWrittenIsOneLineBeforeTheGameStarts) {
    Testing::TempFolder data, scratch;
    // The recording's path is an existing folder, which cannot be opened as a file to write.
    const Outcome run = RunGame(scratch, "--headless --frames 5 --data-dir " + Quoted(data.Path()) +
                                             " --record " + Quoted(scratch.Path()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.log, HasSubstr("error: Could not write the input recording to " + scratch.Path() + ": "));
    EXPECT_FALSE(data.Exists("SaveGame.json"));
}

// A short recording of the built-in player, for the cases that spoil it.
class SpoiltRecordingTest : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the cases share one recorded game instead
    // of each playing their own. The played save goes with its folder here; only the recording is
    // kept.
    static void SetUpTestSuite() {
        folder = new Testing::TempFolder;
        Testing::TempFolder played;
        const Outcome record =
            RunGame(*folder, "--headless --autoplay --desktop --frames 900 --data-dir " +
                                 Quoted(played.Path()) + " --record " + Quoted(folder->File("run.jsonl")));
        ASSERT_EQ(record.exitCode, 0) << record.log;
        lines = Lines(folder->Read("run.jsonl"));
        ASSERT_GT(lines.size(), 10u);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // Calls within one test share the same data folder, so a second call relies on the first
    // having left no save there.
    Outcome Replay(const std::vector<std::string>& recording, const std::string& more = "") const {
        scratch.Write("spoilt.jsonl", Joined(recording));
        return RunGame(scratch, "--replay " + Quoted(scratch.File("spoilt.jsonl")) + " --data-dir " +
                                    Quoted(data.Path()) + " " + more);
    }

    // Shared by the whole suite and freed in TearDownTestSuite. Tests must copy the lines before
    // changing them, or later tests would start from a spoilt recording.
    static inline Testing::TempFolder* folder = nullptr;
    static inline std::vector<std::string> lines;
    Testing::TempFolder data, scratch;
};

TEST_F(SpoiltRecordingTest, ADamagedLineStopsTheReplayNamingItsNumber) {
    const std::size_t damaged = lines.size() / 2;
    // In turn: JSON cut off in the middle, an event of an unknown type, and an event without its
    // frame.
    for (const std::string& spoilt :
         {std::string("{\"frame\": "), std::string("{\"frame\": 5, \"type\": \"Wink\"}"),
          std::string("{\"type\": \"KeyDown\", \"code\": 101}")}) {
        std::vector<std::string> recording = lines;
        recording[damaged - 1] = spoilt;
        // A new folder each time, so that a save left by one replay could not get the next refused
        // for that reason instead.
        Testing::TempFolder fresh;
        scratch.Write("spoilt.jsonl", Joined(recording));
        const Outcome replay = RunGame(scratch, "--replay " + Quoted(scratch.File("spoilt.jsonl")) +
                                                    " --data-dir " + Quoted(fresh.Path()));
        EXPECT_EQ(replay.exitCode, 1) << spoilt;
        EXPECT_THAT(replay.log, HasSubstr("is damaged at line " + std::to_string(damaged) + ":")) << spoilt;
    }
}

TEST_F(SpoiltRecordingTest, ForeignNewerAndStrayFilesAreRefusedInOneLine) {
    // Other content: one count changed in a copy.
    Testing::TempFolder content;
    std::filesystem::copy(IRONWORKS_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    // The added space leaves the JSON's values as they were, so even a difference in the file's
    // bytes alone must count as other content.
    content.Write("app.json", content.Read("app.json") + " ");
    const Outcome foreign = Replay(lines, "--content-dir " + Quoted(content.Path()));
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_THAT(foreign.log, HasSubstr("was made with other content"));
    EXPECT_FALSE(data.Exists("SaveGame.json"));

    struct Case {
        std::string header;
        std::string said;
    };
    std::string newer = lines.front();
    // The text replaced is 10 characters long. If the header stops saying format 1, find gives
    // npos and replace throws, so this line and the message expected below change together with
    // the format.
    newer.replace(newer.find("\"format\":1"), 10, "\"format\":99");
    for (const Case& c : {Case{newer, "format 99, newer than this game reads (1)"},
                          Case{"{\"event\": \"Start app\"}", "it is not an input recording"},
                          Case{"[1, 2", "not a JSON object"}}) {
        std::vector<std::string> recording = lines;
        recording.front() = c.header;
        const Outcome replay = Replay(recording);
        EXPECT_EQ(replay.exitCode, 1) << c.header;
        EXPECT_THAT(replay.log, HasSubstr(c.said)) << replay.log;
        EXPECT_EQ(Lines(replay.log).size(), 1u) << replay.log;
    }
}

TEST_F(SpoiltRecordingTest, AReplayDoesNotTakeAFolderThatHoldsASave) {
    data.Write("SaveGame.json", "{\"NumberCurrentQuest\": 3}");
    const Outcome replay = Replay(lines);
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_THAT(replay.log, HasSubstr("already holds SaveGame.json"));
    EXPECT_EQ(data.Read("SaveGame.json"), "{\"NumberCurrentQuest\": 3}");
}

// The recording cut at `frame`, with F9 pressed there: the replay writes a problem report at that frame.
std::vector<std::string> WithReportAt(const std::vector<std::string>& lines, long long frame) {
    std::vector<std::string> cut{lines.front()};
    // Starts after the header, which is kept whatever it holds.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find("\"frame\":");
        // The number starts 8 characters after the match, and stoll stops at the first sign that
        // is no digit. With frame 700, an event at 699 stays and one at 700 goes. Lines without a
        // frame, such as the old end line, go too.
        if (at != std::string::npos && std::stoll(lines[i].substr(at + 8)) < frame) {
            cut.push_back(lines[i]);
        }
    }
    const std::string key = std::to_string(Engine::KeyCode::F9);
    cut.push_back("{\"code\":" + key + ",\"frame\":" + std::to_string(frame) + ",\"type\":\"KeyDown\"}");
    cut.push_back("{\"code\":" + key + ",\"frame\":" + std::to_string(frame + 1) + ",\"type\":\"KeyUp\"}");
    // Leaves 30 frames from the key press to the end: pressed at 700, released at 701, ended at
    // 730.
    cut.push_back("{\"end\":" + std::to_string(frame + 30) + "}");
    return cut;
}

std::string OnlyReport(const Testing::TempFolder& data) {
    std::vector<std::filesystem::path> reports;
    std::error_code none;
    // With the error code given, a missing reports folder yields no entries instead of throwing,
    // so the result is then an empty string, as it is for two or more reports.
    for (const auto& entry : std::filesystem::directory_iterator(data.File("reports"), none)) {
        reports.push_back(entry.path());
    }
    return reports.size() == 1 ? reports.front().string() : std::string();
}

TEST_F(SpoiltRecordingTest, F9WritesAReportWhoseRecordingReplaysToItsOwnSave) {
    // Frame 700 lies inside the 900 recorded, so real play comes before the key press.
    const Outcome asked = Replay(WithReportAt(lines, 700));
    ASSERT_EQ(asked.exitCode, 0) << asked.log;
    ASSERT_TRUE(data.Exists("reports")) << asked.log;
    const std::string report = OnlyReport(data);
    ASSERT_FALSE(report.empty());
    EXPECT_THAT(asked.log, HasSubstr("Problem report written to " + report));
    for (const char* file : {"SaveGame.json", "Settings.json", "log.txt", "input.jsonl", "report.json"}) {
        EXPECT_TRUE(std::filesystem::exists(report + "/" + file)) << file;
    }
    EXPECT_THAT(Testing::TempFolder::ReadFile(report + "/log.txt"), HasSubstr("info: "));
    const std::string facts = Testing::TempFolder::ReadFile(report + "/report.json");
    for (const char* key : {"\"game\"", "\"renderer\"", "\"glVersion\"", "\"screen\"", "\"window\"",
                            "\"content\"", "\"layout\"", "\"language\""}) {
        EXPECT_THAT(facts, HasSubstr(key));
    }

    // The report's recording is played into an empty folder, so the save compared below can come
    // only from that recording.
    Testing::TempFolder again;
    const Outcome replay = RunGame(
        scratch, "--replay " + Quoted(report + "/input.jsonl") + " --data-dir " + Quoted(again.Path()));
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(again.Read("SaveGame.json"), Testing::TempFolder::ReadFile(report + "/SaveGame.json"));
}

TEST_F(SpoiltRecordingTest, AReportInAWindowHasAScreenshotAndReplaysHeadlessToItsOwnSave) {
    if (!HasVirtualDisplay()) {
        GTEST_SKIP() << "no virtual display to open a window on";
    }
    scratch.Write("asks.jsonl", Joined(WithReportAt(lines, 700)));
    // Run directly and not through Replay, which has no way to put the virtual display before the
    // program.
    const Outcome asked = RunGame(
        scratch,
        "--replay " + Quoted(scratch.File("asks.jsonl")) + " --watch --data-dir " + Quoted(data.Path()),
        virtualDisplay);
    ASSERT_EQ(asked.exitCode, 0) << asked.log;
    ASSERT_THAT(asked.log, testing::Not(HasSubstr("headless instead")));
    const std::string report = OnlyReport(data);
    ASSERT_FALSE(report.empty()) << asked.log;
    // A missing file makes file_size throw, and the lower bound rules out an empty or barely begun
    // picture.
    EXPECT_GT(std::filesystem::file_size(report + "/screenshot.png"), 1000u);
    // The opening quote after the colon asks for a renderer given as text, where the headless case
    // above asks only that the key is there.
    EXPECT_THAT(Testing::TempFolder::ReadFile(report + "/report.json"), HasSubstr("\"renderer\": \""));

    Testing::TempFolder again;
    const Outcome replay = RunGame(
        scratch, "--replay " + Quoted(report + "/input.jsonl") + " --data-dir " + Quoted(again.Path()));
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(again.Read("SaveGame.json"), Testing::TempFolder::ReadFile(report + "/SaveGame.json"));
}

}  // namespace
