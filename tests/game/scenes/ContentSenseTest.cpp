// Content that reads well but that the game cannot be won with, or that breaks it, stops the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/scenes/LevelContent.h"
#include "tests/game/scenes/ContentFaults.h"

namespace {

using ContentFaults::BadContentTest;
using ContentFaults::Edit;
using ContentFaults::Fault;
using ContentFaults::Json;
using ContentFaults::LoadError;

// Makes broken content and checks the exact message that refuses it. The table pairs one JSON edit
// with the line the load should stop with, written without the folder in front. The test below
// walks the table: CopyWith throws away the previous scratch copy, lays down the shipped folder
// again and applies the edit, then LoadError loads the result and hands back the message. Faults
// therefore cannot pile up from one entry to the next. A load that goes through gives "no error",
// which matches no entry, so a check that disappears shows up as a failure.
const std::vector<Fault>& SenseFaults() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The edits index straight into the shipped JSON, and a missing key or index is added as
    // null instead of raising an error, so renaming a field in the content means changing its
    // entry here. 3e38 still fits in a float, whose largest value is about 3.4e38, so it arrives
    // as a finite number that a range check has to catch. Cut down to 32 bits, -3000000000 would
    // become 1294967296, a plausible id.
    static const std::vector<Fault> faults = {
        // Crafting pays level 1: without its price the quest chain stops at the first craft.
        Edit(
            "empty price table", "tables/prices.json", [](Json& d) { d = Json::array(); },
            "tables/prices.json: /: no price for FactoryIron level 1, the level crafting pays"),
        Edit(
            "a level priced twice", "tables/prices.json", [](Json& d) { d.push_back(d[0]); },
            "tables/prices.json: /1: FactoryIron level 1 is listed twice (also at /0)"),
        // Beyond the world's reach the physics and the built-in player stop making sense.
        Edit(
            "deposit as wide as the sky", "level.json", [](Json& d) { d["deposits"][0]["size"][0] = 3e38; },
            "level.json: /deposits/0/size: expected a size of at most 10000 on every axis"),
        Edit(
            "deposit beyond the world", "level.json",
            [](Json& d) { d["deposits"][2]["position"][1] = -3e38; },
            "level.json: /deposits/2/position: expected a position with every coordinate from -10000 to "
            "10000"),
        Edit(
            "patch as long as the sky", "level.json",
            [](Json& d) { d["decoration"]["patches"][0]["size"][1] = 3e38; },
            "level.json: /decoration/patches/0/size: expected a size of at most 10000 on every axis"),
        Edit(
            "fence round the sky", "level.json", [](Json& d) { d["decoration"]["fence"]["to"][0] = 3e38; },
            "level.json: /decoration/fence/to: expected a position with every coordinate from -10000 to "
            "10000"),
        Edit(
            "tree as tall as the sky", "level.json",
            [](Json& d) { d["decoration"]["trees"][0]["height"] = 3e38; },
            "level.json: /decoration/trees/0/height: expected a height of at most 10000"),
        Edit(
            "camera beyond the world", "scenes/game.json", [](Json& d) { d["camera"]["position"][0] = 3e38; },
            "scenes/game.json: /camera/position: expected a position with every coordinate from -10000 to "
            "10000"),
        Edit(
            "scene camera's field of view under a degree", "scenes/game.json",
            [](Json& d) { d["camera"]["fieldOfView"] = 0.5; },
            "scenes/game.json: /camera/fieldOfView: expected a field of view in degrees from 1 to 179"),
        Edit(
            "player camera's field of view of a half turn", "templates.json",
            [](Json& d) { d["player"]["camera"]["fieldOfView"] = 180.0; },
            "templates.json: /player/camera/fieldOfView: expected a field of view in degrees from 1 to 179"),
        Edit(
            "negative sunlight", "scenes/game.json", [](Json& d) { d["sun"]["intensity"] = -1.0; },
            "scenes/game.json: /sun/intensity: expected an intensity of 0 or more"),
        Edit(
            "fog starting beyond its end", "scenes/game.json",
            [](Json& d) {
                // Taken from the shipped end, so the start stays one past it however the scene is
                // tuned: an end of 80 gives a start of 81.
                d["renderSettings"]["fogStart"] = d["renderSettings"]["fogEnd"].get<double>() + 1.0;
            },
            "scenes/game.json: /renderSettings/fogStart: expected a fog start no further than the fog's end"),
        Edit(
            "one mark more than the display takes", "level.json",
            [](Json& d) { d["converterBox"]["display"]["marks"] = Scenes::maxDisplayMarks + 1; },
            "level.json: /converterBox/display/marks: expected a number of marks from 0 to " +
                std::to_string(Scenes::maxDisplayMarks)),
        Edit(
            "two billion marks", "level.json",
            [](Json& d) { d["converterBox"]["display"]["marks"] = 2000000000; },
            "level.json: /converterBox/display/marks: expected a number of marks from 0 to " +
                std::to_string(Scenes::maxDisplayMarks)),
        // Whole numbers beyond an int, of each kind the parser keeps: none wraps round into range.
        Edit(
            "count of 2^64-1", "level.json",
            [](Json& d) { d["deposits"][0]["count"] = std::numeric_limits<std::uint64_t>::max(); },
            "level.json: /deposits/0/count: whole number too large (above 2147483647)"),
        Edit(
            "count of 1e20", "level.json", [](Json& d) { d["deposits"][0]["count"] = 1e20; },
            "level.json: /deposits/0/count: whole number too large (above 2147483647)"),
        Edit(
            "id below an int", "level.json", [](Json& d) { d["deposits"][0]["id"] = -3000000000LL; },
            "level.json: /deposits/0/id: whole number too small (below -2147483648)"),
    };
    return faults;
}

// The loop uses EXPECT, so one wrong message does not hide the results of the entries after it.
TEST_F(BadContentTest, EachSenseCheckStopsTheReadWithItsLine) {
    for (const Fault& fault : SenseFaults()) {
        // All entries fail on the same line of code, so this adds the fault's name to the failure
        // text. It lasts for one pass of the loop.
        SCOPED_TRACE(fault.name);
        // The whole line is compared, so the file, the JSON pointer and the wording are all
        // pinned, and rewording a message in the loader means rewording it in the table.
        EXPECT_EQ(LoadError(CopyWith(fault)), content + "/" + fault.expected);
    }
}

}  // namespace
