#include "game/services/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/services/Localizator.h"

namespace SaveSystem {
namespace {

using Json = nlohmann::ordered_json;

// A float written as the shortest text that reads back as the same float ("0.4", not "0.4000000059604645").
double Shortest(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::stod(std::string(text, end));
}

[[noreturn]] void Fault(const std::string& place, const std::string& what) {
    throw std::runtime_error(place + ": " + what);
}

const Json* Field(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// What a read brought into range, said only once the whole file has been read.
using Notes = std::vector<std::string>;

void OutOfRange(Notes& notes, const std::string& key, const Json& value) {
    notes.push_back(Engine::Format("Save value out of range: {0} = {1}", key, value.dump()));
}

// A number's whole part, and whether the number was exactly that; a number beyond the 64-bit range stops at
// its end, never wraps.
struct WholeNumber {
    long long value;
    bool exact;
};

WholeNumber ToWhole(const Json& value) {
    constexpr long long largest = std::numeric_limits<long long>::max();
    constexpr long long smallest = std::numeric_limits<long long>::min();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(largest)
                   ? WholeNumber{largest, false}
                   : WholeNumber{static_cast<long long>(number), true};
    }
    if (value.is_number_integer()) {
        return {value.get<long long>(), true};
    }
    const double number = value.get<double>();
    const double whole = std::trunc(number);
    // 2^63: every whole double below it and at or above its negative converts exactly.
    constexpr double limit = 9223372036854775808.0;
    if (whole >= limit) {
        return {largest, false};
    }
    if (whole < -limit) {
        return {smallest, false};
    }
    return {static_cast<long long>(whole), whole == number};
}

void Read(const Json& object, const char* key, const std::string& place, Notes& notes, float low, float high,
          float& out) {
    if (const Json* value = Field(object, key)) {
        if (!value->is_number()) {
            Fault(place + key, "expected a number");
        }
        const double number = value->get<double>();
        const double kept = std::clamp(number, static_cast<double>(low), static_cast<double>(high));
        if (kept != number) {
            OutOfRange(notes, place + key, *value);
        }
        out = static_cast<float>(kept);
    }
}

void Read(const Json& object, const char* key, const std::string& place, Notes& notes, int low, int& out) {
    if (const Json* value = Field(object, key)) {
        if (!value->is_number()) {
            Fault(place + key, "expected a whole number");
        }
        const WholeNumber number = ToWhole(*value);
        const long long kept = std::clamp<long long>(number.value, low, std::numeric_limits<int>::max());
        if (!number.exact || kept != number.value) {
            OutOfRange(notes, place + key, *value);
        }
        out = static_cast<int>(kept);
    }
}

void Read(const Json& object, const char* key, const std::string& place, bool& out) {
    if (const Json* value = Field(object, key)) {
        if (!value->is_boolean()) {
            Fault(place + key, "expected true or false");
        }
        out = value->get<bool>();
    }
}

// An enumeration's value; false, after a note, when the file names none of its kinds there.
template <class Enum>
bool ReadKind(const Json& object, const char* key, const std::string& place, Notes& notes, Enum& out) {
    const Json* value = Field(object, key);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_number()) {
        Fault(place + key, "expected a whole number");
    }
    const WholeNumber number = ToWhole(*value);
    const bool known = number.value >= 0 && number.value < static_cast<long long>(Enum::Count);
    if (!number.exact || !known) {
        OutOfRange(notes, place + key, *value);
    }
    if (known) {
        out = static_cast<Enum>(number.value);
    }
    return known;
}

// Each element is read by its own reader, which gives nothing for a record to drop; a missing or null list
// is one the record does not hold.
template <class T, class Reader>
SharedList<T> ReadList(const Json& object, const char* key, Reader readElement) {
    const Json* value = Field(object, key);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_array()) {
        Fault(key, "expected a list");
    }
    auto list = std::make_shared<std::vector<T>>();
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        const std::string place = std::string(key) + "[" + std::to_string(i) + "].";
        if (!element.is_object()) {
            Fault(place.substr(0, place.size() - 1), "expected an object");
        }
        if (std::optional<T> record = readElement(element, place)) {
            list->push_back(*record);
        }
    }
    return list;
}

// Where a byte of the text stands, counted from 1 as an editor counts.
struct TextPlace {
    std::size_t line;
    std::size_t column;
};

TextPlace PlaceOf(const std::string& text, std::size_t byte) {
    // The parser counts the byte it stopped at from 1.
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    TextPlace place{1, 1};
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// A key given twice in one object keeps only its last value, which can drop a whole list: a scan of the text
// notes each such key so the player hears of it. (The parser's own callback takes time that grows with the
// square of a list's length.)
class RepeatedKeys : public nlohmann::json_sax<Json> {
public:
    explicit RepeatedKeys(const std::string& text) { Json::sax_parse(text, this); }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        if (!open.back().insert(name).second) {
            named.insert(name);
        }
        return true;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    // One line naming the first few keys given twice; empty when none was.
    std::string Line() const {
        if (named.empty()) {
            return {};
        }
        constexpr std::size_t shown = 5;
        std::string keys;
        std::size_t count = 0;
        for (const std::string& key : named) {
            if (count++ == shown) {
                break;
            }
            keys += (keys.empty() ? "" : ", ") + key;
        }
        if (named.size() > shown) {
            keys += Engine::Format(" and {0} more", named.size() - shown);
        }
        return Engine::Format("Save key given more than once, the last value is used: {0}", keys);
    }

private:
    std::vector<std::set<std::string>> open;
    std::set<std::string> named;
};

template <class T, class Writer>
Json WriteList(const SharedList<T>& list, Writer writeElement) {
    if (!list) {
        return nullptr;
    }
    Json array = Json::array();
    for (const T& element : *list) {
        array.push_back(writeElement(element));
    }
    return array;
}

}  // namespace

std::string ToJsonText(const SaveData& data) {
    Json json = Json::object();
    json["MusicVolume"] = Shortest(data.MusicVolume);
    json["SoundsVolume"] = Shortest(data.SoundsVolume);
    json["Language"] = static_cast<int>(data.Language);
    json["TutorialIsComplete"] = data.TutorialIsComplete;
    json["NumberCurrentQuest"] = data.NumberCurrentQuest;
    json["Resources"] = WriteList(data.Resources, [](const ResourceData& r) {
        return Json{{"TypeResource", static_cast<int>(r.TypeResource)}, {"Count", r.Count}};
    });
    json["BuildingsInInventory"] = WriteList(data.BuildingsInInventory, [](const BuildingData& b) {
        return Json{{"TypeBuilding", static_cast<int>(b.TypeBuilding)}, {"Count", b.Count}};
    });
    json["FactoriesData"] = WriteList(data.FactoriesData, [](const FactoryData& f) {
        return Json{{"Id", f.Id}, {"CountResource", f.CountResource}};
    });
    // Compact, so a save that was read is written back at about its size, not twice it.
    return json.dump();
}

std::optional<SaveData> FromJsonText(const std::string& text, const std::string& systemLanguage) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        const TextPlace place = PlaceOf(text, error.byte);
        Fault("the save",
              Engine::Format("not well-formed JSON at line {0}, column {1}", place.line, place.column));
    } catch (const Json::exception&) {
        Fault("the save", "not readable as JSON");
    }
    if (json.is_null()) {
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fault("the save", "expected a JSON object");
    }
    SaveData data;
    Notes notes;
    if (const std::string line = RepeatedKeys(text).Line(); !line.empty()) {
        notes.push_back(line);
    }
    Read(json, "MusicVolume", "", notes, 0.0f, 1.0f, data.MusicVolume);
    Read(json, "SoundsVolume", "", notes, 0.0f, 1.0f, data.SoundsVolume);
    if (!ReadKind(json, "Language", "", notes, data.Language)) {
        data.Language = Localization::Localizator::LanguageOf(systemLanguage);
    }
    Read(json, "TutorialIsComplete", "", data.TutorialIsComplete);
    Read(json, "NumberCurrentQuest", "", notes, 0, data.NumberCurrentQuest);
    data.Resources = ReadList<ResourceData>(
        json, "Resources", [&](const Json& element, const std::string& place) -> std::optional<ResourceData> {
            ResourceData record;
            const bool known = ReadKind(element, "TypeResource", place, notes, record.TypeResource);
            Read(element, "Count", place, notes, 0, record.Count);
            return known ? std::optional(record) : std::nullopt;
        });
    data.BuildingsInInventory = ReadList<BuildingData>(
        json, "BuildingsInInventory",
        [&](const Json& element, const std::string& place) -> std::optional<BuildingData> {
            BuildingData record;
            const bool known = ReadKind(element, "TypeBuilding", place, notes, record.TypeBuilding);
            Read(element, "Count", place, notes, 0, record.Count);
            return known ? std::optional(record) : std::nullopt;
        });
    // A stock above the factory's capacity is the factories registry's to bring down: only it knows the
    // capacity.
    data.FactoriesData = ReadList<FactoryData>(
        json, "FactoriesData",
        [&](const Json& element, const std::string& place) -> std::optional<FactoryData> {
            FactoryData record;
            Read(element, "Id", place, notes, std::numeric_limits<int>::min(), record.Id);
            Read(element, "CountResource", place, notes, 0, record.CountResource);
            return record;
        });
    for (const std::string& note : notes) {
        Engine::Log::Error(note);
    }
    return data;
}

}  // namespace SaveSystem
