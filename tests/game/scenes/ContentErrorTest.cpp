// The shipped content: it loads and holds what the level needs; each kind of fault stops with its one line.
#include <gmock/gmock.h>

#include <sys/stat.h>  // Required for: mkfifo
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "game/scenes/Content.h"
#include "game/scenes/GameContent.h"
#include "tests/game/scenes/ContentFaults.h"
#include "tests/support/TempFolder.h"

namespace {

using ContentFaults::BadContentTest;
using ContentFaults::Edit;
using ContentFaults::Fault;
using ContentFaults::Json;
using ContentFaults::LoadError;
using Scenes::GameContent;

// Holds the shipped numbers to the ones written here, so a change to the deposits round the start,
// the first factory's price, its capacity or its mining time has to be made in this test as well.
// A throw from the loader fails the test before any check is reached.
TEST(ShippedContentTest, LoadsWithEverythingTheLevelNeeds) {
    const GameContent content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR);

    // The player starts here; every kind must be in reach of a first walk.
    const glm::vec2 spawn(18.0f, 16.0f);
    // Reading a kind that was never counted through operator[] adds it with 0, so a kind with no
    // deposit in reach fails its check below with a count of 0 instead of throwing.
    std::map<TypeResource, int> near;
    for (const Scenes::DepositData& deposit : content.level.deposits) {
        // Distance is measured on the ground: the deposit's height is dropped and its z is held
        // against the second number of `spawn`. The edge counts as in reach: a deposit at x 30, z
        // 32 is 12 and 16 away, exactly 20, and is counted.
        if (glm::distance(glm::vec2(deposit.position.x, deposit.position.z), spawn) <= 20.0f) {
            ++near[deposit.kind];
        }
    }
    EXPECT_GE(near[TypeResource::Iron], 3);
    EXPECT_GE(near[TypeResource::Stone], 2);
    EXPECT_GE(near[TypeResource::Gears], 2);

    const auto& deposits = content.level.deposits;
    // The level names its tutorial deposit by id, not by its place in the list, so it has to be
    // searched for.
    const auto tutorial = std::find_if(deposits.begin(), deposits.end(), [&](const Scenes::DepositData& d) {
        return d.id == content.level.tutorialIronDeposit;
    });
    // Has to be an ASSERT: with no match the iterator is the end of the list, and the next line
    // would read through it.
    ASSERT_NE(tutorial, deposits.end());
    EXPECT_EQ(tutorial->kind, TypeResource::Iron);

    const auto& prices = content.tables.prices;
    // A price row is picked by building and level together, and the first match is taken; a second
    // row for the same pair would not be looked at here.
    const auto price = std::find_if(prices.begin(), prices.end(), [](const Data::Convert::BuildingPrice& p) {
        return p.TypeBuilding == TypeBuilding::FactoryIron && p.LevelBuilding == 1;
    });
    // Stops the test when there is no such row, since both checks after it read through the
    // iterator.
    ASSERT_NE(price, prices.end());
    EXPECT_EQ(price->TypeNeedResource, TypeResource::Iron);
    EXPECT_EQ(price->CountNeedResource, 5);

    EXPECT_EQ(content.templates.maxResourceCount, 20);
    // StoppedBySignalTheGameSavesWhatFactoriesExtracted sets its 10 s of game time against this
    // value: 10 / 2.5 is room for four units, less what the loader takes. A longer mining time
    // here calls for a longer run there.
    EXPECT_FLOAT_EQ(content.templates.timeMine, 2.5f);
}

// Read as strictly as any content: every member of the shipped files is one its reader asks for. The texts
// of every localization resource reach the service.
TEST(ShippedContentTest, LoadsWithEveryFieldReadAndEveryText) {
    // Declared ahead of the macro, which wraps its statement in a block of its own; content made
    // inside it would be gone before the loop. The ASSERT keeps the loop from judging an empty
    // GameContent after a failed load.
    GameContent content;
    ASSERT_NO_THROW(content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR));
    std::vector<std::string> resources;
    for (const auto& [name, text] : content.localization) {
        EXPECT_FALSE(text.empty()) << name;
        resources.push_back(name);
    }
    // ElementsAre holds the list to its length and order as well as its names: a resource lost,
    // added or met in another order fails.
    EXPECT_THAT(resources, testing::ElementsAre("NameObjects", "Tutorial", "UI"));
}

// Keeps the value under a new key, as a misspelling in the file would.
void Rename(Json& object, const std::string& from, const std::string& to) {
    // The value has to be copied out before the erase, which destroys the member; a reference to
    // it would be left dangling. `from` must be a member of the object, because operator[] on a
    // missing key would insert a null, and that null would then be carried over to `to`.
    Json value = object[from];
    object.erase(from);
    object[to] = std::move(value);
}

// Puts a FIFO in the place of a file. The file goes first because mkfifo fails on a path that
// exists; removing a path that does not exist is no error. The ASSERT works here because the
// function returns void, but it leaves only this function: the failure is recorded and the caller
// goes on.
void MakeFifo(const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// Nodes named "Deep", each the only child of the one before, `depth` of them.
Json Chain(int depth) {
    // Built from the inside out: this is the last node, and each pass of the loop wraps what there
    // is in a new parent. A depth of 3 takes two passes and gives three nodes; a depth of 1 or
    // less gives this node alone.
    Json node = {{"name", "Deep"}};
    for (int i = 1; i < depth; ++i) {
        // Json::array is spelt out because braces round a single value may be taken for the value
        // itself instead of a list holding it. The move hands the finished subtree to its new
        // parent without copying the whole chain again at each level.
        node = {{"name", "Deep"}, {"children", Json::array({std::move(node)})}};
    }
    return node;
}

// The place of the last node of a chain that starts at `place`.
std::string ChainEnd(std::string place, int depth) {
    // Takes depth - 1 steps, just as Chain does, and the two have to stay in step. For a depth of
    // 3, "/children/2" becomes "/children/2/children/0/children/0"; the depth of 62 used below
    // adds 61 steps.
    for (int i = 1; i < depth; ++i) {
        place += "/children/0";
    }
    return place;
}

// The table both fault tests run through: once against the loader in this process and once against
// the program. An entry holds a name for the trace, a change to make in a content folder, and the
// expected line without the folder in front, which the tests add. Places count from 0 and lean on
// the order of the shipped files: the deposits at 1 and 2 must have the ids 2 and 3, and the one
// with id 4 must not be iron. Reordering the content means correcting the entries.
const std::vector<Fault>& Faults() {
    // Built once, on the first call, and shared from then on. The changes written out here capture
    // nothing, so running them again in the second test gives the same faults.
    static const std::vector<Fault> faults = {
        {"missing file",
         [](const std::string& folder) { std::filesystem::remove(folder + "/tables/quests.json"); },
         "tables/quests.json: the file is missing"},
        {"bad JSON",
         [](const std::string& folder) { std::ofstream(folder + "/app.json") << "{ \"isMobile\": }"; },
         "app.json: bad JSON: parse error at line 1, column 15: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        Edit(
            "unknown resource kind", "level.json", [](Json& d) { d["deposits"][2]["kind"] = "Gold"; },
            "level.json: /deposits/2/kind: unknown resource kind 'Gold'"),
        Edit(
            "unknown building kind", "tables/prices.json",
            [](Json& d) { d[0]["TypeBuilding"] = "FactoryGold"; },
            "tables/prices.json: /0/TypeBuilding: unknown building kind 'FactoryGold'"),
        Edit(
            "unknown quest kind", "tables/quests.json", [](Json& d) { d[1]["TypeQuest"] = "SellQuest"; },
            "tables/quests.json: /1/TypeQuest: unknown quest kind 'SellQuest'"),
        Edit(
            "unknown controller", "scenes/game.json",
            [](Json& d) { d["controllers"][3] = "WeatherController"; },
            "scenes/game.json: /controllers/3: unknown controller 'WeatherController'"),
        Edit(
            "camera planes the wrong way round", "scenes/game.json",
            [](Json& d) { d["camera"]["far"] = 0.05; },
            "scenes/game.json: /camera/far: expected a far plane beyond the near one"),
        Edit(
            "a sun with no direction", "scenes/game.json",
            [](Json& d) {
                // A vector of length 0 cannot be scaled to a unit vector. The three values are
                // proper numbers in a list of the right length, so only the direction check can
                // object.
                d["sun"]["direction"] = Json::array({0, 0, 0});
            },
            "scenes/game.json: /sun/direction: expected a direction, not a zero vector"),
        Edit(
            "a controller that another needs", "scenes/game.json", [](Json& d) { d["controllers"].erase(3); },
            "scenes/game.json: /controllers: BuildController needs ResourceController, which the list "
            "lacks"),
        Edit(
            "factories registry before the creator", "scenes/game.json",
            [](Json& d) { std::swap(d["controllers"][4], d["controllers"][5]); },
            "scenes/game.json: /controllers: CreatorController must come before FactoriesController"),
        Edit(
            "unknown layer", "templates.json", [](Json& d) { d["factory"]["layer"] = "Buildings"; },
            "templates.json: /factory/layer: unknown layer 'Buildings'"),
        Edit(
            "unknown layer in the collision table", "templates.json",
            [](Json& d) { d["layerCollisions"]["Player"][1] = "Water"; },
            "templates.json: /layerCollisions/Player/1: unknown layer 'Water'"),
        Edit(
            "unknown layer in a mask", "templates.json",
            [](Json& d) { d["factory"]["buildingMask"][0] = "Rock"; },
            "templates.json: /factory/buildingMask/0: unknown layer 'Rock'"),
        // The level puts its ground and converter box on these two by name.
        Edit(
            "missing ground layer", "templates.json", [](Json& d) { d["layers"].erase("Ground"); },
            "templates.json: /layers: the required field 'Ground' is missing"),
        Edit(
            "missing interact layer", "templates.json", [](Json& d) { d["layers"].erase("Interact"); },
            "templates.json: /layers: the required field 'Interact' is missing"),
        Edit(
            "duplicate deposit id", "level.json", [](Json& d) { d["deposits"][4]["id"] = 2; },
            "level.json: /deposits/4/id: duplicate id 2 (also at /deposits/1/id)"),
        Edit(
            "converter box sharing a deposit's id", "level.json",
            [](Json& d) { d["converterBox"]["id"] = 3; },
            "level.json: /converterBox/id: duplicate id 3 (also at /deposits/2/id)"),
        Edit(
            "missing required field", "level.json", [](Json& d) { d["deposits"][0].erase("count"); },
            "level.json: /deposits/0: the required field 'count' is missing"),
        Edit(
            "text for a whole number", "templates.json",
            [](Json& d) { d["factory"]["maxResourceCount"] = "20"; },
            "templates.json: /factory/maxResourceCount: expected a whole number"),
        Edit(
            "text for a number", "templates.json", [](Json& d) { d["factory"]["timeMine"] = "2.5"; },
            "templates.json: /factory/timeMine: expected a number"),
        Edit(
            "tutorial deposit of stone", "level.json", [](Json& d) { d["tutorialIronDeposit"] = 4; },
            "level.json: /tutorialIronDeposit: expected the id of an iron deposit"),
        // Values that read well but make no sense to the game.
        {"number beyond a double",
         [](const std::string& folder) {
             // Well formed as JSON, but the largest double is about 1.8e308. The parser gives up
             // on the number before any reader asks for the field, which is why the expected line
             // says "bad JSON" and names no place within the file. The temporary stream closes at
             // the end of the statement, so the text is on disk before the load.
             std::ofstream(folder + "/app.json") << R"({ "analyticIsActive": 1e400 })";
         },
         "app.json: bad JSON: number overflow parsing '1e400'"},
        Edit(
            "no time per unit", "templates.json", [](Json& d) { d["factory"]["timeMine"] = 0.0; },
            "templates.json: /factory/timeMine: expected a time above 0"),
        Edit(
            "negative mining power", "level.json", [](Json& d) { d["deposits"][1]["maxPowerMine"] = -1.0; },
            "level.json: /deposits/1/maxPowerMine: expected a mining power above 0"),
        Edit(
            "box without depth", "level.json", [](Json& d) { d["deposits"][0]["size"][2] = 0.0; },
            "level.json: /deposits/0/size: expected a size above 0 on every axis"),
        Edit(
            "widget without width", "scenes/init.json",
            [](Json& d) { d["testPanel"]["panel"]["size"][0] = -10; },
            "scenes/init.json: /testPanel/panel/size: expected a size above 0 on every axis"),
        Edit(
            "colour channel above 1", "templates.json", [](Json& d) { d["factory"]["color"][0] = 1.5; },
            "templates.json: /factory/color: expected a colour with every channel from 0 to 1"),
        Edit(
            "colour channel below 0", "scenes/game.json",
            [](Json& d) { d["renderSettings"]["fogColor"][2] = -0.1; },
            "scenes/game.json: /renderSettings/fogColor: expected a colour with every channel from 0 to 1"),
        Edit(
            "widget colour above 1", "scenes/init.json",
            [](Json& d) { d["loader"]["slider"]["fill"][3] = 2; },
            "scenes/init.json: /loader/slider/fill: expected a colour with every channel from 0 to 1"),
        Edit(
            "empty deposit", "level.json", [](Json& d) { d["deposits"][3]["count"] = 0; },
            "level.json: /deposits/3/count: expected a count of at least 1"),
        Edit(
            "a stick that never leaves its dead zone", "templates.json",
            [](Json& d) { d["player"]["look"]["stickDeadZone"] = 1.0; },
            "templates.json: /player/look/stickDeadZone: expected a dead zone from 0 to below 1"),
        Edit(
            "a stick axis paired with nothing", "ui/input.json",
            [](Json& d) {
                // Adds one name too many, so the line points at the list as a whole. A wrong name
                // within a list of the right length is reported at its own index instead, as the
                // 'Wheel' entry below shows.
                d["children"][0]["children"][0]["children"][1]["desktop"]["axes"].push_back("Gamepad Left X");
            },
            "ui/input.json: /children/0/children/0/children/1/desktop/axes: expected two axis names, or two "
            "pairs"),
        Edit(
            "factory without room", "templates.json", [](Json& d) { d["factory"]["maxResourceCount"] = 0; },
            "templates.json: /factory/maxResourceCount: expected a capacity of at least 1"),
        Edit(
            "quest to mine nothing", "tables/quests.json", [](Json& d) { d[0]["NeedCount"] = 0; },
            "tables/quests.json: /0/NeedCount: expected an amount of at least 1"),
        Edit(
            "building for nothing", "tables/prices.json", [](Json& d) { d[0]["CountNeedResource"] = 0; },
            "tables/prices.json: /0/CountNeedResource: expected an amount of at least 1"),
        Edit(
            "font size of 0", "scenes/init.json", [](Json& d) { d["loader"]["title"]["fontSize"] = 0; },
            "scenes/init.json: /loader/title/fontSize: expected a number above 0"),
        // A window's tree as one layout sees it: its own values may not move a node in the tree.
        Edit(
            "a layout renaming a node", "ui/input.json",
            [](Json& d) { d["children"][0]["children"][0]["children"][1]["desktop"]["name"] = "Keys"; },
            "ui/input.json: /children/0/children/0/children/1/desktop: a layout cannot set 'name'"),
        Edit(
            "a stick on an axis there is not", "ui/input.json",
            [](Json& d) { d["children"][0]["children"][0]["children"][1]["desktop"]["axes"][1] = "Wheel"; },
            "ui/input.json: /children/0/children/0/children/1/desktop/axes/1: unknown axis 'Wheel'"),
        Edit(
            "controller listed twice", "scenes/game.json",
            [](Json& d) { d["controllers"].push_back("InfoController"); },
            "scenes/game.json: /controllers/12: controller 'InfoController' is listed twice (also at "
            "/controllers/7)"),
        // Window trees: bounded so that reading and building them cannot run out of stack or memory, and
        // sensible as laid out.
        {"window tree 10,000 deep",
         [](const std::string& folder) {
             // Put together as text because writing out a Json value recurses once per level,
             // which at this depth could exhaust the test's own stack. Each round opens an object
             // and a list, so 10,000 rounds leave 20,000 brackets open.
             std::string chain;
             for (int i = 0; i < 10000; ++i) {
                 chain += R"({"name":"Deep","children":[)";
             }
             chain += R"({"name":"End"})";
             // Closes a list and an object for each pair opened above, so that the text is well
             // formed and its depth is the only thing wrong with it.
             for (int i = 0; i < 10000; ++i) {
                 chain += "]}";
             }
             // Replaces the copied window outright. The expected line starts with "bad JSON" and
             // not with a widget's place: the depth is refused while parsing, before the limit of
             // 64 nested widgets, tested next, can come into play.
             std::ofstream(folder + "/ui/quest.json")
                 << R"({"name":"QuestWindow","children":[)" << chain << "]}";
         },
         "ui/quest.json: bad JSON: nested more than " + std::to_string(Scenes::maxContentDepth) +
             " levels deep"},
        // The panel is the third level: the chain's last node is the 65th.
        Edit(
            "window tree 65 widgets deep", "ui/quest.json",
            [](Json& d) { d["children"][0]["children"][0]["children"].push_back(Chain(62)); },
            "ui/quest.json: " + ChainEnd("/children/0/children/0/children/2", 62) +
                ": widgets nested more than 64 deep"),
        Edit(
            "copies of copies of copies", "ui/quest.json",
            [](Json& d) {
                // Nested repeats multiply: 64 of A, each with 64 of B, each with 64 of C, would be
                // 262,144 of C alone. The limit is already passed at B, where 64 x 64 = 4096
                // copies come on top of the 64 of A, so the expected place is the repeat of B and
                // not that of C.
                Json inner = {{"name", "C"}, {"repeat", 64}};
                Json middle = {{"name", "B"}, {"repeat", 64}, {"children", Json::array({inner})}};
                // The panel ships with two children, so the one pushed here lands at index 2, as
                // the expected place says. An entry of this table that pushes to the same panel
                // depends on that too.
                d["children"][0]["children"][0]["children"].push_back(
                    {{"name", "A"}, {"repeat", 64}, {"children", Json::array({middle})}});
            },
            "ui/quest.json: /children/0/children/0/children/2/children/0/repeat: the window builds more than "
            "4096 "
            "widgets"),
        Edit(
            "window of negative height", "ui/quest.json", [](Json& d) { d["children"][0]["size"][1] = -96; },
            "ui/quest.json: /children/0/size: expected a size of at least 0 where the anchors meet"),
        Edit(
            "slider value beyond its range", "ui/mining.json",
            [](Json& d) { d["children"][0]["children"][0]["value"] = 1.5; },
            "ui/mining.json: /children/0/children/0/value: expected a value within the range"),
        Edit(
            "anchors the wrong way round", "ui/quest.json",
            [](Json& d) {
                // One bad axis is enough: x runs from 0 to 1 as it should, while y would run from
                // 0.5 down to 0.25. The line is expected at anchorMax, although both members are
                // set here.
                d["children"][0]["children"][0]["anchorMin"] = Json::array({0, 0.5});
                d["children"][0]["children"][0]["anchorMax"] = Json::array({1, 0.25});
            },
            "ui/quest.json: /children/0/children/0/anchorMax: expected anchorMin at or below anchorMax on "
            "both "
            "axes"),
        Edit(
            "unknown sprite", "ui/quest.json",
            [](Json& d) { d["children"][0]["children"][0]["sprite"] = "panel_rund"; },
            "ui/quest.json: /children/0/children/0/sprite: unknown sprite 'panel_rund'"),
        // A member no reader asks for is a typing mistake until shown otherwise.
        Edit(
            "misspelt optional field", "level.json",
            [](Json& d) { Rename(d["deposits"][3], "factorySpot", "factorySopt"); },
            "level.json: /deposits/3: unknown field 'factorySopt'"),
        Edit(
            "misspelt optional look of a widget", "scenes/init.json",
            [](Json& d) { Rename(d["loader"]["title"], "fontSize", "fontsize"); },
            "scenes/init.json: /loader/title: unknown field 'fontsize'"),
        Edit(
            "misspelt field of a window's child layout", "ui/fastbar.json",
            [](Json& d) { Rename(d["children"][0]["children"][0]["layout"], "spacing", "spacnig"); },
            "ui/fastbar.json: /children/0/children/0/layout: unknown field 'spacnig'"),
        Edit(
            "unknown field at the top of the templates", "templates.json",
            [](Json& d) { d["colour_of_the_sky"] = 1; },
            "templates.json: /: unknown field 'colour_of_the_sky'"),
        Edit(
            "unknown field at the top of the application flags", "app.json",
            [](Json& d) { d["isVerbose"] = true; }, "app.json: /: unknown field 'isVerbose'"),
        // Neither waited on nor read whole: a FIFO would hold the start for ever, a huge file the memory.
        {"application flags that are a FIFO",
         [](const std::string& folder) { MakeFifo(folder + "/app.json"); }, "app.json is not a regular file"},
        {"localization that is a FIFO",
         [](const std::string& folder) { MakeFifo(folder + "/Localization/UI.txt"); },
         "Localization/UI.txt is not a regular file"},
        {"localization beyond the size cap",
         [](const std::string& folder) {
             // Opened for appending, so the shipped text stays and the spaces alone come to the
             // full cap; the file is over it by the length of that text. Opened without `app` the
             // file would be exactly at the cap, which "larger than" does not cover.
             std::ofstream(folder + "/Localization/Tutorial.txt", std::ios::app)
                 << std::string(Scenes::maxContentFileBytes, ' ');
         },
         "Localization/Tutorial.txt is larger than " + std::to_string(Scenes::maxContentFileBytes) +
             " bytes"},
    };
    return faults;
}

// Compares the whole message, so a changed place, a changed wording or anything added to it fails.
// EXPECT lets the loop go on to the remaining faults, and the trace tells which entry failed.
TEST_F(BadContentTest, EachFaultStopsTheReadWithItsLine) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        EXPECT_EQ(LoadError(CopyWith(fault)), content + "/" + fault.expected);
    }
}

// No file is read leniently: a member added at the top of each (in the first item of a list) is refused.
TEST_F(BadContentTest, EveryFileRefusesAFieldNoReaderAsksFor) {
    // Counted because the loop passes without a single check when the folder holds no .json file;
    // the last line of the test turns that into a failure.
    int files = 0;
    // Walks the shipped folder itself, so a new .json file is tested without being listed
    // anywhere. The localization texts are .txt files and are skipped by their extension.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(IRONWORKS_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++files;
        // The path within the content folder, such as "tables/prices.json". It serves both to pick
        // the file to edit and as the start of the expected line.
        const std::string file = std::filesystem::relative(entry.path(), IRONWORKS_CONTENT_DIR).string();
        SCOPED_TRACE(file);
        // Needed only for the expected place. A list at the top, as in tables/prices.json, is
        // reported at "/0", the item that gets the extra member; an object, as in app.json, at
        // "/".
        const bool list = Json::parse(std::ifstream(entry.path())).is_array();
        // The lambda looks at the type again instead of using `list`, as it captures nothing. The
        // fault's name can stay empty because the trace above already gives the file.
        const Fault fault = Edit(
            "", file, [](Json& d) { (d.is_array() ? d[0] : d)["unread"] = 0; },
            file + ": " + (list ? "/0" : "/") + ": unknown field 'unread'");
        EXPECT_EQ(LoadError(CopyWith(fault)), content + "/" + fault.expected);
    }
    EXPECT_GT(files, 0) << "no content files found";
}

// Takes the same faults through the real program, to check what the loader test cannot: the exit
// code, the "error: " in front of the line and the newline behind it.
TEST_F(BadContentTest, ProgramPrintsTheLineAndExitsWithOne) {
    const std::string data = temp.File("data");
    const std::string errors = temp.File("stderr.txt");
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        // The single quotes let the paths hold spaces, but not a single quote of their own. The
        // five frames bound the run: should a fault go unnoticed, the game ends by itself and
        // fails the checks below instead of playing on. The shell empties the error file at each
        // redirect, so each comparison sees one run's output.
        const std::string command = std::string("'") + IRONWORKS_EXE +
                                    "' --headless --frames 5 --content-dir '" + CopyWith(fault) +
                                    "' --data-dir '" + data + "' >/dev/null 2>'" + errors + "'";
        // std::system returns a wait status, not the exit code, so it has to be taken apart with
        // the macros below. A shell reports a child killed by a signal as an exit code above 128,
        // which the comparison with 1 catches as well.
        const int status = std::system(command.c_str());
        // Leaves the whole test, not just this round, so the faults after this one are not tried.
        ASSERT_TRUE(WIFEXITED(status)) << "the program did not exit by itself";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // Equality means that nothing else may reach standard error, before the line or after it.
        EXPECT_EQ(temp.Read("stderr.txt"), "error: " + content + "/" + fault.expected + "\n");
    }
}

}  // namespace
