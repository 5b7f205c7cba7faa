/*
 * Loads JSON content files and hands them to readers as nodes that check types and ranges, turning
 * each fault into a ContentError that names the file and the place in it. ReadContentFile parses
 * the text under a size and a depth limit, calls the reader with the root, then walks the whole
 * document and refuses members that were not asked for. The nodes work on one shared Document:
 * operator[] marks a member as read, and the closing walk checks those marks. A reader must
 * therefore fetch each field it accepts before it returns.
 */
#include "game/scenes/Content.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace Scenes {

struct ContentNode::Document {
    // Nodes and `read` hold addresses inside this tree, so it must not change once the first node
    // is made.
    nlohmann::json root;
    // As faults name it.
    std::string file;
    // The members some reader asked for, by where they live in `root`.
    std::unordered_set<const nlohmann::json*> read;
};

namespace {

// The root's place is empty and is shown as "/"; deeper places look like "/a/0", a member's key
// followed by a list index.
[[noreturn]] void Stop(const std::string& file, const std::string& place, const std::string& fault) {
    throw ContentError(file + ": " + (place.empty() ? "/" : place) + ": " + fault);
}

// Own members first, so a misspelt key is named before anything deeper in the same object.
void RefuseUnreadBelow(const ContentNode::Document& document, const nlohmann::json& value,
                       const std::string& place) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!document.read.contains(&it.value())) {
                Stop(document.file, place, "unknown field '" + it.key() + "'");
            }
        }
        for (auto it = value.begin(); it != value.end(); ++it) {
            RefuseUnreadBelow(document, it.value(), place + "/" + it.key());
        }
    } else if (value.is_array()) {
        // List elements carry no marks of their own; only the members of objects inside them are
        // checked.
        for (std::size_t i = 0; i < value.size(); ++i) {
            RefuseUnreadBelow(document, value[i], place + "/" + std::to_string(i));
        }
    }
}

// The file's text, or nothing when there is no file; a FIFO or a device is refused rather than waited on.
// `shown` is the folder and the path joined as faults name them: the same file, only slashes differ.
std::optional<std::string> ReadCapped(const std::string& shown) {
    // A folder that cannot be looked into is not a missing file: the read below says what is wrong.
    std::error_code code;
    if (!std::filesystem::exists(shown, code) && !code) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = Engine::Files::ReadRegularFile(shown, maxContentFileBytes, error);
    // Also reached when the file disappears after the test above; that is then a fault, not a
    // missing file.
    if (!text) {
        throw ContentError(error);
    }
    return text;
}

}  // namespace

// Uses the stream's default of six significant digits: 0.1f gives "0.1", and 1000000 gives
// "1e+06".
std::string Shown(float number) {
    std::ostringstream shown;
    shown << number;
    return shown.str();
}

std::string ContentFileName(const std::string& contentFolder, const std::string& relativePath) {
    std::string folder = contentFolder;
    // "data//" becomes "data", so the joined name has a single slash there. Stopping at one
    // character leaves "/" as it is.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/" + relativePath;
}

// For optional files: a missing one gives nothing, while one that exists but cannot be read
// throws.
std::optional<std::string> ReadContentText(const std::string& contentFolder,
                                           const std::string& relativePath) {
    return ReadCapped(ContentFileName(contentFolder, relativePath));
}

void ReadContentFile(const std::string& contentFolder, const std::string& relativePath,
                     const std::function<void(const ContentNode& root)>& read) {
    const std::string shown = ContentFileName(contentFolder, relativePath);
    const std::optional<std::string> text = ReadCapped(shown);
    if (!text) {
        throw ContentError(shown + ": the file is missing");
    }
    auto document = std::make_shared<ContentNode::Document>();
    document->file = shown;
    // Bounded while parsing, so no reader walking the values down can run out of stack.
    const nlohmann::json::parser_callback_t bounded = [&shown](int depth, nlohmann::json::parse_event_t event,
                                                               nlohmann::json&) {
        // The parser passes the depth of the parent, 0 for the root. With a limit of 2, "[[1]]"
        // opens at 0 and 1 and passes, while a third bracket opens at 2 and is refused.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxContentDepth) {
            throw ContentError(shown + ": bad JSON: nested more than " + std::to_string(maxContentDepth) +
                               " levels deep");
        }
        return true;
    };
    try {
        document->root = nlohmann::json::parse(*text, bounded);
    } catch (const nlohmann::json::exception& error) {
        // Syntax faults and numbers beyond a double's range ("1e400") alike.
        std::string what = error.what();
        // The library puts a bracketed identifier in front of its messages; what follows "] " is
        // the part worth showing.
        if (const auto cut = what.find("] "); cut != std::string::npos) {
            what = what.substr(cut + 2);
        }
        throw ContentError(shown + ": bad JSON: " + what);
    }
    // The check for unknown fields needs the marks left by the reader, so it comes second. A fault
    // thrown by the reader is reported instead of it.
    read(ContentNode(document, &document->root, ""));
    RefuseUnreadBelow(*document, document->root, "");
}

void ContentNode::Fail(const std::string& fault) const {
    Stop(document->file, place, fault);
}

void ContentNode::Expect(bool holds, const char* what) const {
    if (!holds) {
        Fail(std::string("expected ") + what);
    }
}

// The mark is the value's address, so asking twice for a member is harmless. A member holding null
// counts as present.
ContentNode ContentNode::operator[](const std::string& key) const {
    Expect(value->is_object(), "an object");
    auto found = value->find(key);
    if (found == value->end()) {
        Fail("the required field '" + key + "' is missing");
    }
    document->read.insert(&*found);
    return ContentNode(document, &*found, place + "/" + key);
}

// Leaves no mark: a field only tested here is still refused as unknown unless operator[] fetches
// it. On a value that is not an object the answer is false, not a fault.
bool ContentNode::Has(const std::string& key) const {
    return value->is_object() && value->contains(key);
}

std::vector<ContentNode> ContentNode::Items() const {
    Expect(value->is_array(), "a list");
    std::vector<ContentNode> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        items.emplace_back(document, &(*value)[i], place + "/" + std::to_string(i));
    }
    return items;
}

// Marks nothing either, so the caller must still fetch each key through operator[]. The keys come
// sorted, as the library stores them, not in file order.
std::vector<std::string> ContentNode::Keys() const {
    Expect(value->is_object(), "an object");
    std::vector<std::string> keys;
    for (auto it = value->begin(); it != value->end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

bool ContentNode::IsBool() const {
    return value->is_boolean();
}

bool ContentNode::Bool() const {
    Expect(value->is_boolean(), "true or false");
    return value->get<bool>();
}

int ContentNode::Int() const {
    constexpr int smallest = std::numeric_limits<int>::min();
    constexpr int largest = std::numeric_limits<int>::max();
    // Each kind is compared as itself: 2^64-1 read as a signed number would pass as -1. The parser keeps a
    // literal beyond 64 bits as a floating number; a whole one is out of range, not a fraction.
    bool above = false;
    bool below = false;
    if (value->is_number_unsigned()) {
        above = value->get<std::uint64_t>() > static_cast<std::uint64_t>(largest);
    } else if (value->is_number_integer()) {
        // The parser stores literals without a minus sign as unsigned, so negative ones arrive
        // here: -3000000000 sets `below`.
        const long long number = value->get<long long>();
        above = number > largest;
        below = number < smallest;
    } else {
        Expect(value->is_number_float(), "a whole number");
        const double number = value->get<double>();
        // Tells a huge whole number from a wrong kind: 1e10 passes and is then named too large,
        // while 2.5 and even 3.0 are refused as not whole.
        Expect(std::trunc(number) == number && std::fabs(number) > largest, "a whole number");
        above = number > 0.0;
        below = number < 0.0;
    }
    if (above) {
        Fail("whole number too large (above " + std::to_string(largest) + ")");
    }
    if (below) {
        Fail("whole number too small (below " + std::to_string(smallest) + ")");
    }
    // Only integers within int's range get here; each floating literal has ended in a fault above.
    return value->get<int>();
}

float ContentNode::Float() const {
    Expect(value->is_number(), "a number");
    const double number = value->get<double>();
    // Checked as a double, because converting a value beyond float's range is undefined: 1e39
    // stops here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail("number out of range");
    }
    return static_cast<float>(number);
}

// Both bounds are allowed. The comparison is made after rounding to float, so "0.1" in the file
// meets a bound of 0.1f exactly.
float ContentNode::Within(float lowest, float highest, const std::string& what) const {
    const float number = Float();
    if (number < lowest || number > highest) {
        Fail("expected " + what + " from " + Shown(lowest) + " to " + Shown(highest));
    }
    return number;
}

std::string ContentNode::String() const {
    Expect(value->is_string(), "a text");
    return value->get<std::string>();
}

std::vector<float> ContentNode::Numbers(std::size_t count) const {
    if (!value->is_array() || value->size() != count) {
        Fail("expected a list of " + std::to_string(count) + " numbers");
    }
    std::vector<float> numbers;
    // Items gives each element its own place, so a wrong one is named by its index.
    for (const ContentNode& item : Items()) {
        numbers.push_back(item.Float());
    }
    return numbers;
}

// A channel out of range is reported at the list's place, not at the element's.
std::vector<float> ContentNode::Channels(std::size_t count) const {
    std::vector<float> channels = Numbers(count);
    for (float channel : channels) {
        if (channel < 0.0f || channel > 1.0f) {
            Fail("expected a colour with every channel from 0 to 1");
        }
    }
    return channels;
}

glm::vec3 ContentNode::Color3() const {
    const auto c = Channels(3);
    return {c[0], c[1], c[2]};
}

glm::vec4 ContentNode::Color4() const {
    const auto c = Channels(4);
    return {c[0], c[1], c[2], c[3]};
}

glm::vec2 ContentNode::Vec2() const {
    const auto n = Numbers(2);
    return {n[0], n[1]};
}

glm::vec3 ContentNode::Vec3() const {
    const auto n = Numbers(3);
    return {n[0], n[1], n[2]};
}

// Like Numbers, but each value must lie within maxWorldDistance of zero, the limit itself
// included. Position and GroundPoint use it; Vec2, Vec3 and Vec4 have no such limit.
std::vector<float> ContentNode::Coordinates(std::size_t count) const {
    std::vector<float> coordinates = Numbers(count);
    for (float coordinate : coordinates) {
        if (std::fabs(coordinate) > maxWorldDistance) {
            Fail("expected a position with every coordinate from " + Shown(-maxWorldDistance) + " to " +
                 Shown(maxWorldDistance));
        }
    }
    return coordinates;
}

glm::vec3 ContentNode::Position() const {
    const auto c = Coordinates(3);
    return {c[0], c[1], c[2]};
}

glm::vec2 ContentNode::GroundPoint() const {
    const auto c = Coordinates(2);
    return {c[0], c[1]};
}

glm::vec4 ContentNode::Vec4() const {
    const auto n = Numbers(4);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace Scenes
