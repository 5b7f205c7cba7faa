// The real program, headless on an empty data folder, played by the built-in player in both layouts: the
// whole game to the end-of-game window, a second run, a run stopped during the tutorial, and a player that
// cannot go on.
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // Required for: the analytics lines and the scene dump

#include "game/scenes/GameContent.h"
#include "game/services/SaveDataJson.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialReports.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

// The step used to turn report times into frame numbers: 2.0 seconds is frame 120. It has to match
// the step of the runs that pass no frame time of their own.
constexpr double frameTime = 1.0 / 60.0;

// The exit code stays -1 unless the run ended by a normal exit.
struct Outcome {
    int exitCode = -1;
    std::string log;
};

struct Event {
    std::string name;
    double time = 0.0;
};

// A file that cannot be opened gives an empty string, so the checks on its content fail rather
// than this function.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts without overlap, going on after each match: "aa" is found twice in "aaaa". The part must
// not be empty, or the search would never move on.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::vector<std::string> Names(const std::vector<Event>& events) {
    std::vector<std::string> names;
    for (const Event& event : events) {
        names.push_back(event.name);
    }
    return names;
}

// The head is taken by value, so the caller's list stays as it was.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The parameter is the layout: true for mobile, false for desktop. The framework builds a new
// fixture for each test, so both folders start afresh, while runs within one test may share a data
// folder and so see each other's saves.
class AutoplayTest : public testing::TestWithParam<bool> {
protected:
    // Runs the program in the test's layout on `data`; the log is what it wrote to standard error.
    Outcome Play(const Testing::TempFolder& data, const std::string& options) const {
        // The log is kept out of the data folder, which must hold nothing but what the program
        // wrote. The next run in the same test overwrites the file, but each outcome has its own
        // copy of the text.
        const std::string log = scratch.File("log.txt");
        // The shell splits this line, so the paths are quoted here; the options go in as they are,
        // and a caller must quote any path it puts in them.
        const std::string command = std::string("'") + IRONWORKS_EXE + "' --headless " +
                                    (GetParam() ? "--mobile" : "--desktop") + " --data-dir '" + data.Path() +
                                    "' " + options + " >/dev/null 2>'" + log + "'";
        const int status = std::system(command.c_str());
        Outcome run;
        // The result of system is a wait status, not an exit code, and has to be unpacked before
        // it can be compared.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.log = ReadText(log);
        return run;
    }

    // The whole game with the tutorial and analytics, as on a first start; `more` adds options.
    Outcome PlayAll(const Testing::TempFolder& data, const std::string& more = "") const {
        return Play(data, "--autoplay --tutorial on --analytics on " + more);
    }

    // The file holds one JSON object per line, and a later run on the same folder adds to it, so
    // the list covers all runs so far in order. A malformed line throws and fails the test.
    static std::vector<Event> Events(const Testing::TempFolder& data) {
        std::vector<Event> events;
        std::istringstream lines(data.Read("analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            events.push_back({event.at("event").get<std::string>(), event.at("time").get<double>()});
        }
        return events;
    }

    // Call it only after a run that has left a readable save, since the parsed result is taken
    // without a test.
    static SaveSystem::SaveData Saved(const Testing::TempFolder& data) {
        return *SaveSystem::FromJsonText(data.Read("SaveGame.json"));
    }

    // Counted from the content itself, so adding or removing a quest needs no change in the tests
    // that expect all of them done.
    static int QuestCount() {
        return static_cast<int>(Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR).tables.quests.size());
    }

    // The frame the dump was written at, and whether the end-of-game window stood open then.
    std::pair<long long, bool> Dump(const std::string& name) const {
        const auto dump = nlohmann::json::parse(ReadText(scratch.File(name)));
        // A dump without the window's background counts as the window not being open.
        bool shown = false;
        for (const auto& object : dump.at("objects")) {
            if (object.at("path") == "UI/EndGameWindow/Background") {
                shown = object.at("active").get<bool>();
            }
        }
        return {dump.at("frame").get<long long>(), shown};
    }

    std::string DumpOption(const std::string& name) const {
        return "--dump-scene '" + scratch.File(name) + "'";
    }

    // The folder the program plays on, as opposed to the one below for logs, dumps and altered
    // content.
    Testing::TempFolder data;
    Testing::TempFolder scratch;
};

TEST_P(AutoplayTest, PlaysTheWholeGameAndASecondRunEndsRightAfterTheStart) {
    const Outcome first = PlayAll(data, DumpOption("first.json"));
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(Saved(data).TutorialIsComplete);
    EXPECT_EQ(Saved(data).NumberCurrentQuest, QuestCount());
    // Read before the second run, which adds its own lines to the same file.
    const std::vector<Event> events = Events(data);
    EXPECT_THAT(Names(events), ElementsAreArray(Joined({"Start app"}, Testing::tutorialReports)));
    EXPECT_EQ(Count(first.log, "info: All quests completed\n"), 1) << first.log;
    EXPECT_TRUE(Dump("first.json").second) << "the end-of-game window is open at the end";

    // The tutorial begins inside the game start, so its first report dates the start.
    ASSERT_GE(events.size(), 2u);
    // Rounded to the nearest, as the division may land just under a whole number and truncation
    // would then lose a frame.
    const long long startFrame = std::llround(events[1].time / frameTime);
    const Outcome second = PlayAll(data, DumpOption("second.json"));
    ASSERT_EQ(second.exitCode, 0) << second.log;
    // Both runs are in the file: the first with its start and every tutorial report, the second
    // with its start alone.
    EXPECT_THAT(Names(Events(data)),
                ElementsAreArray(Joined(Joined({"Start app"}, Testing::tutorialReports), {"Start app"})))
        << "no tutorial the second time";
    EXPECT_EQ(Count(second.log, "info: All quests completed\n"), 1) << second.log;
    EXPECT_THAT(second.log, Not(HasSubstr("Autoplay: tutorial step")));
    EXPECT_THAT(second.log, Not(HasSubstr("Autoplay: quest")));
    const auto [frame, shown] = Dump("second.json");
    EXPECT_TRUE(shown);
    // The second run may end at most two frames after the frame at which the first one began its
    // tutorial.
    EXPECT_LE(frame, startFrame + 2) << "the end window opened with the game start";
    EXPECT_EQ(Saved(data).NumberCurrentQuest, QuestCount());
}

TEST_P(AutoplayTest, RunStoppedDuringTheTutorialStartsItAgainFromStepOneWithAFreshSave) {
    // Where a run stands over time: runs are repeatable, so a whole one on a folder of its own tells.
    Testing::TempFolder reference;
    ASSERT_EQ(PlayAll(reference).exitCode, 0);
    const std::vector<Event> timeline = Events(reference);
    // One event for the start and one for each tutorial report; the fixed indexes below rely on
    // this length.
    ASSERT_EQ(timeline.size(), 1 + Testing::tutorialReports.size());
    // Between the eighth step (index 10 with the start and the two counter events) and the ninth.
    const double stop = (timeline[10].time + timeline[11].time) / 2.0;
    // Ties the index to the step's name, so a change in the order of reports fails here and not in
    // a confusing way further on.
    ASSERT_EQ(timeline[10].name, "tutor_step_8_select_building");

    // The middle of the gap is rounded up to a whole frame: reports at 10.00 and 12.02 seconds
    // give 11.01, which is 660.6 frames, so the run stops after 661.
    const Outcome stopped =
        PlayAll(data, "--frames " + std::to_string(static_cast<long long>(std::ceil(stop / frameTime))));
    ASSERT_EQ(stopped.exitCode, 0) << stopped.log;
    EXPECT_EQ(Names(Events(data)).back(), "tutor_step_8_select_building");
    EXPECT_FALSE(Saved(data).TutorialIsComplete);
    EXPECT_EQ(Saved(data).NumberCurrentQuest, 1) << "the first quest was saved as it completed";

    const Outcome again = PlayAll(data);
    ASSERT_EQ(again.exitCode, 0) << again.log;
    const std::vector<std::string> names = Names(Events(data));
    // The search starts after the first event, which is the stopped run's own start, and so finds
    // the start of the second run. If there were none, the range would be empty and the comparison
    // would fail.
    const std::vector<std::string> secondRun(std::find(names.begin() + 1, names.end(), "Start app"),
                                             names.end());
    EXPECT_THAT(secondRun, ElementsAreArray(Joined({"Start app"}, Testing::tutorialReports)));
    // The stopped save already stood at quest number 1, so seeing the first quest done again
    // proves that its progress was not carried over.
    EXPECT_THAT(again.log, HasSubstr("Autoplay: quest 1 done")) << "the chain began at its first quest";
    EXPECT_TRUE(Saved(data).TutorialIsComplete);
    EXPECT_EQ(Saved(data).NumberCurrentQuest, QuestCount());
}

// Short frames make short steps; the player must find its way at every frame time a headless run takes.
TEST_P(AutoplayTest, PlaysTheWholeGameAtTheShortestFrameTimes) {
    // At these steps one ordinary frame becomes about 17 and about 167 frames.
    for (const char* dt : {"0.001", "0.0001"}) {
        SCOPED_TRACE(dt);
        Testing::TempFolder empty;
        const Outcome run = PlayAll(empty, std::string("--dt ") + dt);
        // Expectations rather than assertions, so a failure at the first frame time does not keep
        // the second from running.
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(Count(run.log, "info: All quests completed\n"), 1) << run.log;
        EXPECT_THAT(run.log, HasSubstr("info: Autoplay reached the end of the game at ")) << run.log;
    }
}

TEST_P(AutoplayTest, PlayerThatCannotAdvanceNamesWhereItStandsAndFails) {
    const std::string content = scratch.File("content");
    // The content is changed in a copy, as the original folder serves the other tests too.
    std::filesystem::copy(IRONWORKS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The single quest asks for far more iron than the player gets before it is reported stuck.
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before the program reads it.
    std::ofstream(content + "/tables/quests.json", std::ios::trunc)
        << R"([{ "TypeQuest": "MineResource", "TypeResource": "Iron", "NeedCount": 100000 }])";
    struct Case {
        const char* tutorial;
        const char* where;
    };
    // The same content stops the player in different places: with the tutorial on it is held at a
    // tutorial step, with it off at the quest.
    for (const Case& c : {Case{"on", "tutorial step 5"}, Case{"off", "quest 1 (MineResource)"}}) {
        SCOPED_TRACE(c.tutorial);
        // A folder for each case, so the second does not start from the save of the first.
        Testing::TempFolder empty;
        const Outcome run = Play(
            empty, std::string("--autoplay --tutorial ") + c.tutorial + " --content-dir '" + content + "'");
        EXPECT_EQ(run.exitCode, 1) << run.log;
        // The report must come once, not again on each frame without progress.
        EXPECT_EQ(Count(run.log, "Autoplay is stuck"), 1) << run.log;
        EXPECT_THAT(run.log,
                    HasSubstr(std::string("error: Autoplay is stuck at ") + c.where + ": nothing advanced"));
    }
}

TEST_P(AutoplayTest, ContentItCannotWinIsRefusedAtTheStart) {
    const std::string content = scratch.File("content");
    std::filesystem::copy(IRONWORKS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    auto level = nlohmann::json::parse(ReadText(content + "/level.json"));
    auto& deposits = level.at("deposits");
    // Moves the deposits to keep to the front and cuts off the rest, leaving a level with no stone
    // deposit while the quest table still asks for stone.
    deposits.erase(
        std::remove_if(deposits.begin(), deposits.end(),
                       [](const nlohmann::json& deposit) { return deposit.at("kind") == "Stone"; }),
        deposits.end());
    std::ofstream(content + "/level.json", std::ios::trunc) << level.dump();
    const Outcome run = Play(data, "--autoplay --tutorial off --content-dir '" + content + "'");
    EXPECT_EQ(run.exitCode, 1) << run.log;
    EXPECT_EQ(Count(run.log, "Autoplay cannot win"), 1) << run.log;
    // The quest's number comes from the copied table, so reordering the quests there changes this
    // text.
    EXPECT_THAT(run.log,
                HasSubstr("error: Autoplay cannot win this content: quest 5 (MineResource): it asks for "
                          "Stone, which no deposit gives\n"));
}

// Each test runs once for each layout, with the layout's name at the end of the test's name in
// place of a number.
INSTANTIATE_TEST_SUITE_P(Layouts, AutoplayTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

}  // namespace
