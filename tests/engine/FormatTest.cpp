// The message formatter: numbered places filled in order, filled-in texts never read as patterns.
#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace {

// Runs patterns and value lists through the formatter and compares the finished text. A place is
// filled only if it is a closed number with a value behind it; everything else passes through
// unchanged.
TEST(FormatTest, FillsNumberedPlacesAndLeavesEverythingElseAlone) {
    struct Case {
        std::string pattern;
        std::vector<std::string> values;
        std::string expected;
    };
    // In the language row the value {0}%s{1} goes in as it is: its own braces are not filled in
    // turn.
    const Case cases[] = {
        {"Not have resource {0} for remove", {"Gears"}, "Not have resource Gears for remove"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"Text {0} with id '{1}', language {2} empty!",
         {"t", "{0}%s{1}", "1"},
         "Text t with id '{0}%s{1}', language 1 empty!"},
        {"{3} has no value, {x} is no place, {} neither, 100% stays",
         {"a"},
         "{3} has no value, {x} is no place, {} neither, 100% stays"},
        {"unclosed {0", {"a"}, "unclosed {0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::FormatList(c.pattern, c.values), c.expected) << c.pattern;
    }
    // Numbers and text can be mixed here, while FormatList takes strings only.
    EXPECT_EQ(Engine::Format("{0}/{1} at {2}", 7, 20, "x"), "7/20 at x");
}

}  // namespace
