/*
 * Turns a run's header, input events and end into lines of JSON, and reads such lines back into
 * structs. The writers and the readers share one table of event names and have to change together:
 * what a writer leaves out or writes as null, its reader must restore as the same default. No
 * state is kept between calls, so putting the header line first and the end line last is up to the
 * caller. A reader touches `error` only when it refuses a line.
 */
#include "engine/tools/InputRecording.h"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace Engine::Recording {
namespace {

using Json = nlohmann::json;

// Says what the file is, so a stray JSON file is not taken for a recording.
constexpr std::string_view kind = "input recording";

// Searched both ways, by value when writing and by name when reading. The names are part of the
// file format: once one is changed, lines written with the old name are refused.
constexpr std::array<std::pair<InputEventType, std::string_view>, 15> typeNames{{
    {InputEventType::KeyDown, "KeyDown"},
    {InputEventType::KeyUp, "KeyUp"},
    {InputEventType::MouseButtonDown, "MouseButtonDown"},
    {InputEventType::MouseButtonUp, "MouseButtonUp"},
    {InputEventType::MouseMotion, "MouseMotion"},
    {InputEventType::PointerDown, "PointerDown"},
    {InputEventType::PointerMove, "PointerMove"},
    {InputEventType::PointerUp, "PointerUp"},
    {InputEventType::Resize, "Resize"},
    {InputEventType::GamepadButtonDown, "GamepadButtonDown"},
    {InputEventType::GamepadButtonUp, "GamepadButtonUp"},
    {InputEventType::GamepadAxisMotion, "GamepadAxisMotion"},
    {InputEventType::GamepadConnected, "GamepadConnected"},
    {InputEventType::GamepadDisconnected, "GamepadDisconnected"},
    {InputEventType::FocusLost, "FocusLost"},
}};
// Compares counts only and takes FocusLost as the enum's last value, so a kind inserted before it
// stops the build until the table has a row more.
static_assert(typeNames.size() == static_cast<std::size_t>(InputEventType::FocusLost) + 1,
              "a name for every kind of input event");

std::string_view NameOf(InputEventType type) {
    for (const auto& [value, name] : typeNames) {
        if (value == type) {
            return name;
        }
    }
    return {};
}

std::optional<InputEventType> TypeNamed(std::string_view name) {
    for (const auto& [value, typeName] : typeNames) {
        if (typeName == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Written in full: a float goes out as the double it widens to, which reads back to the same float.
Json Pair(glm::vec2 value) {
    return Json::array({value.x, value.y});
}

template <class T>
Json Maybe(const std::optional<T>& value) {
    // Null stands for "not given", which keeps it apart from a switch given as false.
    return value ? Json(*value) : Json(nullptr);
}

template <class T>
std::optional<T> MaybeOf(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return std::nullopt;
    }
    // Throws when the value is of another kind than T; ReadHeader calls this inside its try block
    // and turns that into an error text.
    return found->get<T>();
}

// A file's bytes: a string where they are UTF-8 text, which is all a JSON string holds; else spelled out in
// hexadecimal, so a replay still starts from the very same bytes.
Json FileJson(const std::optional<std::string>& bytes) {
    if (!bytes) {
        return nullptr;
    }
    Json text = *bytes;
    try {
        // The text itself is thrown away. Storing a string checks nothing, while dumping it throws
        // a type_error at bytes that are not UTF-8.
        static_cast<void>(text.dump());
        return text;
    } catch (const Json::type_error&) {
        constexpr std::string_view digits = "0123456789abcdef";
        std::string hex;
        hex.reserve(bytes->size() * 2);
        // Unsigned, because a negative char shifted right would index outside the sixteen digits.
        // The high half goes first: byte 167 is 10 and 7, written "a7".
        for (const unsigned char byte : *bytes) {
            hex.push_back(digits[byte >> 4]);
            hex.push_back(digits[byte & 15]);
        }
        return Json{{"hex", std::move(hex)}};
    }
}

// False when the value is none of what FileJson writes.
bool ReadFile(const Json& json, const char* key, std::optional<std::string>& out) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        out = std::nullopt;
        return true;
    }
    if (found->is_string()) {
        out = found->get<std::string>();
        return true;
    }
    // A value that is not an object with exactly one member, and an object whose member is not
    // "hex", both end up at `found->end()`, so one comparison refuses the two.
    const auto hex = found->is_object() && found->size() == 1 ? found->find("hex") : found->end();
    if (hex == found->end() || !hex->is_string() || hex->get_ref<const std::string&>().size() % 2 != 0) {
        return false;
    }
    // Takes lower case only, as FileJson writes it; -1 marks any other character.
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    const std::string& digits = hex->get_ref<const std::string&>();
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        const int high = digit(digits[at]);
        const int low = digit(digits[at + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<char>((high << 4) | low));
    }
    // Assigned only once every digit has passed, so a refused value leaves `out` as it was.
    out = std::move(bytes);
    return true;
}

// A missing key counts as read and leaves `out` untouched, because EventText omits a pair that is
// zero. An explicit null is refused, unlike in ReadFile.
bool ReadPair(const Json& json, const char* key, glm::vec2& out) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return true;
    }
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
        return false;
    }
    out = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    // Checked after the narrowing to float, since a number that is finite as a double, such as
    // 1e300, does not fit a float. By now `out` is overwritten even if the answer is false.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

std::optional<Json> Parse(std::string_view line, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested below.
    Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return json;
}

bool IsFrame(const Json& json, const char* key) {
    const auto found = json.find(key);
    // A number written as 3.0 is not an integer here and is refused. One too large for long long
    // but still held as unsigned turns negative in the conversion and fails the comparison.
    return found != json.end() && found->is_number_integer() && found->get<long long>() >= 0;
}

}  // namespace

std::string HeaderText(const Header& header) {
    // Dumped without indentation, and line breaks inside strings are escaped, so a save of many
    // lines still makes a single line. The object sorts its keys, so the order here is not the
    // order in the file.
    return Json{{"recording", kind},
                {"format", header.format},
                {"game", header.gameVersion},
                {"content", header.contentHash},
                {"layout", header.mobile ? "mobile" : "desktop"},
                {"language", Maybe(header.language)},
                {"systemLanguage", header.systemLanguage},
                {"screen", Json::array({header.screenWidth, header.screenHeight})},
                {"dt", header.dt},
                {"tutorial", Maybe(header.tutorial)},
                {"analytics", Maybe(header.analytics)},
                {"testBuild", header.testBuild},
                {"save", FileJson(header.save)},
                {"settings", FileJson(header.settings)},
                {"startFrame", header.startFrame}}
               .dump() +
           '\n';
}

std::string EventText(long long frame, const InputEvent& event) {
    Json json{{"frame", frame}, {"type", NameOf(event.type)}, {"code", event.code}};
    // Zero fields are left out to keep lines short; ReadLine takes a missing one as zero.
    if (event.position != glm::vec2(0.0f)) {
        json["position"] = Pair(event.position);
    }
    if (event.delta != glm::vec2(0.0f)) {
        json["delta"] = Pair(event.delta);
    }
    if (event.value != 0.0f) {
        json["value"] = event.value;
    }
    return json.dump() + '\n';
}

std::string EndText(long long frame) {
    return Json{{"end", frame}}.dump() + '\n';
}

std::optional<Header> ReadHeader(std::string_view line, std::string& error) {
    const std::optional<Json> json = Parse(line, error);
    if (!json) {
        return std::nullopt;
    }
    if (json->value("recording", "") != kind || !json->contains("format") ||
        !(*json)["format"].is_number_integer()) {
        error = "it is not an input recording";
        return std::nullopt;
    }
    Header header;
    header.format = (*json)["format"].get<int>();
    // Asked before the other fields are read, so a newer recording is refused for its format and
    // not for a field whose meaning has changed.
    if (header.format > formatVersion) {
        error = "it is of format " + std::to_string(header.format) + ", newer than this game reads (" +
                std::to_string(formatVersion) + ")";
        return std::nullopt;
    }
    // A missing key takes the default given here, while a value of the wrong kind, or a screen
    // array with under two entries, throws and is caught below.
    try {
        header.gameVersion = json->value("game", "");
        header.contentHash = json->value("content", "");
        header.mobile = json->value("layout", "") == "mobile";
        header.language = MaybeOf<std::string>(*json, "language");
        header.systemLanguage = json->value("systemLanguage", "");
        const Json& screen = json->value("screen", Json::array({0, 0}));
        header.screenWidth = screen.at(0).get<int>();
        header.screenHeight = screen.at(1).get<int>();
        header.dt = json->value("dt", 1.0 / 60.0);
        header.tutorial = MaybeOf<bool>(*json, "tutorial");
        header.analytics = MaybeOf<bool>(*json, "analytics");
        header.testBuild = json->value("testBuild", false);
        // `value` returns the type of its default, so the LL is what keeps a large frame number
        // from being cut to an int.
        header.startFrame = json->value("startFrame", 0LL);
        if (!ReadFile(*json, "save", header.save) || !ReadFile(*json, "settings", header.settings)) {
            error = "its header has a value of the wrong kind";
            return std::nullopt;
        }
    } catch (const Json::exception&) {
        error = "its header has a value of the wrong kind";
        return std::nullopt;
    }
    // Both ends of the range are allowed: a frame lasts from 0.0001 to 1 second.
    if (!std::isfinite(header.dt) || header.dt < 0.0001 || header.dt > 1.0 || header.startFrame < 0) {
        error = "its header's frame time or first frame is out of range";
        return std::nullopt;
    }
    return header;
}

std::optional<std::variant<EventLine, EndLine>> ReadLine(std::string_view line, std::string& error) {
    const std::optional<Json> json = Parse(line, error);
    if (!json) {
        return std::nullopt;
    }
    // "end" decides first: a line holding it is read as the end, whatever other keys it has.
    if (json->contains("end")) {
        if (!IsFrame(*json, "end")) {
            error = "the end is not a frame number";
            return std::nullopt;
        }
        return EndLine{(*json)["end"].get<long long>()};
    }
    if (!IsFrame(*json, "frame")) {
        error = "it has no frame number";
        return std::nullopt;
    }
    // Looked for, never indexed: a read-only object has nothing to give for a key it lacks.
    const auto typeName = json->find("type");
    const std::optional<InputEventType> type = typeName != json->end() && typeName->is_string()
                                                   ? TypeNamed(typeName->get<std::string>())
                                                   : std::nullopt;
    if (!type) {
        error = "it names no kind of input event";
        return std::nullopt;
    }
    EventLine read;
    read.frame = (*json)["frame"].get<long long>();
    read.event.type = *type;
    const auto code = json->find("code");
    const auto value = json->find("value");
    // Missing keys pass and only wrong kinds are refused. The ReadPair calls also fill the event's
    // position and delta as they check them.
    if ((code != json->end() && !code->is_number_integer()) ||
        (value != json->end() && !value->is_number()) || !ReadPair(*json, "position", read.event.position) ||
        !ReadPair(*json, "delta", read.event.delta)) {
        error = "a value of the event is of the wrong kind";
        return std::nullopt;
    }
    read.event.code = code != json->end() ? code->get<int>() : 0;
    read.event.value = value != json->end() ? value->get<float>() : 0.0f;
    // As in ReadPair, the float is tested after narrowing, not the number in the text.
    if (!std::isfinite(read.event.value)) {
        error = "a value of the event is of the wrong kind";
        return std::nullopt;
    }
    return read;
}

}  // namespace Engine::Recording
