// The text of an input recording: a header line, then one line for each input event with the frame that
// took it, then a line that says which frame the run ended on; each line one JSON object.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Input.h"

namespace Engine::Recording {

// Raised with every change of the lines' meaning; a reader refuses a newer one.
constexpr int formatVersion = 1;

// What the run started from, besides its input: the same header and the same events make the same run.
struct Header {
    int format = formatVersion;
    std::string gameVersion;
    // Of the content folder's files, their names and bytes.
    std::string contentHash;
    bool mobile = false;
    // The command line's language ("ru", "en"), if it gave one, and the language the machine said.
    std::optional<std::string> language;
    std::string systemLanguage;
    int screenWidth = 0;
    int screenHeight = 0;
    double dt = 1.0 / 60.0;
    // The command line's switches over the content's application flags; none where it gave none.
    std::optional<bool> tutorial;
    std::optional<bool> analytics;
    bool testBuild = false;
    // The save and the settings files as the run found them; none where there was no file.
    std::optional<std::string> save;
    std::optional<std::string> settings;
    // The frame before the first recorded one: 0 for a whole run, later for the tail of a long one.
    long long startFrame = 0;
};

struct EventLine {
    long long frame = 0;
    InputEvent event;
};

struct EndLine {
    long long frame = 0;
};

std::string HeaderText(const Header& header);
std::string EventText(long long frame, const InputEvent& event);
std::string EndText(long long frame);

// The header of a recording from its first line; nothing, with `error` set, when it is not one or its
// format is newer than this game reads.
std::optional<Header> ReadHeader(std::string_view line, std::string& error);
// An event or the end from any later line; nothing, with `error` set, when the line is damaged.
std::optional<std::variant<EventLine, EndLine>> ReadLine(std::string_view line, std::string& error);

}  // namespace Engine::Recording
