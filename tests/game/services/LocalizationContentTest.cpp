// Checks the shipped localization texts: the line format the loader relies on and every id the game asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>  // Required for: an independent check of UTF-8

#include "engine/core/Split.h"
#include "game/services/Actions.h"

namespace {

struct Resource {
    const char* name;  // as shown in a fault
    const char* path;
    std::vector<std::string> ids;  // every id the code looks up in this resource
};

// The ids come from the lookups in the windows, the tutorial, the player and the quest panel; object names
// are the resource and building kinds' value names plus their descriptions.
const std::vector<Resource>& Resources() {
    static const std::vector<Resource> resources = {
        {"Localization/UI.txt",
         IRONWORKS_CONTENT_DIR "/Localization/UI.txt",
         {"ResourceCount",
          "TakeResource",
          "Level",
          "Mine",
          "Craft",
          "Build",
          "TakeResourceFromFactory",
          "Interact",
          "With",
          "FinishGame_1",
          "FinishGame_2",
          "Complete",
          "PadLook",
          "PadWalk",
          "PadLaser",
          "PadUse",
          "PadJump",
          "PadInventory",
          "SettingsOn",
          "SettingsOff",
          "LanguageRussian",
          "LanguageEnglish",
          "ReportWritten",
          "ReportFailed"}},
        {"Localization/Tutorial.txt",
         IRONWORKS_CONTENT_DIR "/Localization/Tutorial.txt",
         {"UseLaser", "FindResourceIron", "MoveCursor", "GoToMiner", "LookPad", "WalkPad", "UseLaserPad",
          "OpenInventoryPad", "QuickBarPad", "MoveCursorPad", "GoToMinerPad"}},
        {"Localization/NameObjects.txt",
         IRONWORKS_CONTENT_DIR "/Localization/NameObjects.txt",
         {"Stone", "Iron", "Gears", "FactoryIron", "ConverterBox", "StoneDescription", "IronDescription",
          "GearsDescription", "FactoryIronDescription", "ConverterBoxDescription"}},
    };
    return resources;
}

bool ReadWhole(const char* path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The JSON writer refuses a text that is not UTF-8, which makes it a check of its own, apart from the
// loader's.
bool IsUtf8(std::string_view text) {
    try {
        [[maybe_unused]] const std::string written = nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Every way a resource breaks the format, one "name:line: fault" each. The loader takes the text as it is, so
// anything stray (a carriage return, a BOM, a semicolon inside a text) ends up on screen or cuts a text
// short; bytes that are not UTF-8 show as odd characters.
// A brace opens a placeholder the game fills: an action's key ("{use}", "{use:phrase}") or a formatted
// value ("{0}"). Any other brace, and a percent sign, would be shown as it is.
std::string OddMarks(std::string_view text) {
    if (text.find('%') != std::string_view::npos) {
        return "a percent sign";
    }
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '}') {
            return "a stray closing brace";
        }
        if (text[from] != '{') {
            continue;
        }
        const std::size_t end = text.find('}', from);
        if (end == std::string_view::npos) {
            return "an unclosed brace";
        }
        std::string_view inside = text.substr(from + 1, end - from - 1);
        if (inside.ends_with(":phrase")) {
            inside.remove_suffix(std::string_view(":phrase").size());
        }
        const bool index = inside.size() == 1 && inside[0] >= '0' && inside[0] <= '9';
        if (!index && !Core::ActionNamed(inside)) {
            return "a placeholder naming no action, {" + std::string(inside) + "},";
        }
        from = end;
    }
    return {};
}

std::vector<std::string> FormatFaults(const std::string& name, const std::string& text) {
    std::vector<std::string> faults;
    auto fault = [&](std::size_t line, const std::string& what) {
        faults.push_back(name + ":" + std::to_string(line) + ": " + what);
    };
    if (text.starts_with("\xEF\xBB\xBF")) {
        fault(1, "starts with a byte-order mark");
    }
    std::vector<std::string_view> lines = Engine::Split(text, '\n');
    const bool endsWithLineFeed = lines.size() > 1 && lines.back().empty();
    if (endsWithLineFeed) {
        lines.pop_back();
    }
    std::map<std::string, std::size_t> firstLine;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::size_t number = index + 1;
        const std::string_view line = lines[index];
        if (line.empty()) {
            fault(number, "empty line");
            continue;
        }
        if (line.find('\r') != std::string_view::npos) {
            fault(number, "carriage return");
        }
        if (!IsUtf8(line)) {
            fault(number, "invalid UTF-8");
        }
        const std::vector<std::string_view> fields = Engine::Split(line, ';');
        if (fields.size() < 3) {
            fault(number, "fewer than three fields");
            continue;
        }
        if (fields.size() > 3) {
            fault(number, "more than three fields (a semicolon inside a text?)");
        }
        const std::string id(fields[0]);
        if (id.empty()) {
            fault(number, "empty id");
        } else if (auto [seen, added] = firstLine.emplace(id, number); !added) {
            fault(number, "duplicate id '" + id + "' (first on line " + std::to_string(seen->second) + ")");
        }
        for (const auto& [field, language] :
             {std::pair{fields[1], "Russian"}, std::pair{fields[2], "English"}}) {
            if (field.empty()) {
                fault(number, std::string("empty ") + language + " text of '" + id + "'");
            }
            if (const std::string odd = OddMarks(field); !odd.empty()) {
                fault(number, odd + " in the " + language + " text of '" + id + "'");
            }
        }
    }
    if (endsWithLineFeed) {
        fault(lines.size(), "the file ends with a line feed");
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

TEST(LocalizationContentTest, FormatCheckNamesTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;  // empty: the text is well formed
    };
    const Case cases[] = {
        {"A;а;a\nB;б;b", ""},
        {"A;а;a\n", "t:1: the file ends with a line feed"},
        {"A;а;a\n\nB;б;b", "t:2: empty line"},
        {"", "t:1: empty line"},
        {"A;а;a\r\nB;б;b", "t:1: carriage return"},
        {"A;а;a\nB;б", "t:2: fewer than three fields"},
        {"A;а;a;x", "t:1: more than three fields"},
        {";а;a", "t:1: empty id"},
        {"A;а;a\nB;б;b\nA;в;c", "t:3: duplicate id 'A' (first on line 1)"},
        {"A;;a", "t:1: empty Russian text of 'A'"},
        {"A;а;", "t:1: empty English text of 'A'"},
        {"A;а {0} {use} {laser:phrase};a {1}", ""},
        {"A;а {walk};a", "t:1: a placeholder naming no action, {walk}, in the Russian text of 'A'"},
        {"A;а;a {use", "t:1: an unclosed brace in the English text of 'A'"},
        {"A;а};a", "t:1: a stray closing brace in the Russian text of 'A'"},
        {"A;а;100%", "t:1: a percent sign in the English text of 'A'"},
        {"\xEF\xBB\xBF"
         "A;а;a",
         "t:1: starts with a byte-order mark"},
        {"A;а;a\nB;\xD0;b", "t:2: invalid UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string faults = Joined(FormatFaults("t", c.text));
        if (*c.expected == '\0') {
            EXPECT_EQ(faults, "") << "text: " << c.text;
        } else {
            EXPECT_NE(faults.find(c.expected), std::string::npos) << "text: " << c.text << "\nfaults:\n"
                                                                  << faults;
        }
    }
}

TEST(LocalizationContentTest, ShippedFilesFollowTheLineFormat) {
    for (const Resource& resource : Resources()) {
        std::string text;
        ASSERT_TRUE(ReadWhole(resource.path, text)) << resource.name << ": the file is missing";
        const std::vector<std::string> faults = FormatFaults(resource.name, text);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST(LocalizationContentTest, ShippedFilesHoldEveryIdTheGameAsksFor) {
    for (const Resource& resource : Resources()) {
        std::string text;
        ASSERT_TRUE(ReadWhole(resource.path, text)) << resource.name << ": the file is missing";
        std::set<std::string, std::less<>> present;
        for (std::string_view line : Engine::Split(text, '\n')) {
            present.emplace(Engine::Split(line, ';').front());
        }
        for (const std::string& id : resource.ids) {
            EXPECT_TRUE(present.contains(id)) << resource.name << ": missing id '" << id << "'";
        }
    }
}

}  // namespace
