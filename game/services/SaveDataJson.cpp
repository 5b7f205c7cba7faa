#include "game/services/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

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

void Read(const Json& object, const char* key, const std::string& place, float& out) {
    if (const Json* value = Field(object, key)) {
        if (!value->is_number()) {
            Fault(place + key, "expected a number");
        }
        const double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            Fault(place + key, "number out of range");
        }
        out = static_cast<float>(number);
    }
}

void Read(const Json& object, const char* key, const std::string& place, int& out) {
    if (const Json* value = Field(object, key)) {
        if (!value->is_number()) {
            Fault(place + key, "expected a whole number");
        }
        const double number = value->is_number_integer() ? static_cast<double>(value->get<long long>())
                                                         : std::trunc(value->get<double>());
        if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            Fault(place + key, "whole number out of range");
        }
        out = static_cast<int>(number);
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

template <class Enum>
void ReadEnum(const Json& object, const char* key, const std::string& place, Enum& out) {
    int number = static_cast<int>(out);
    Read(object, key, place, number);
    out = static_cast<Enum>(number);
}

// Each element is read by its own reader; a missing or null list is one the record does not hold.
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
        list->push_back(readElement(element, place));
    }
    return list;
}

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
    return json.dump(2);
}

std::optional<SaveData> FromJsonText(const std::string& text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        throw std::runtime_error(error.what());
    }
    if (json.is_null()) {
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fault("the save", "expected a JSON object");
    }
    SaveData data;
    Read(json, "MusicVolume", "", data.MusicVolume);
    Read(json, "SoundsVolume", "", data.SoundsVolume);
    ReadEnum(json, "Language", "", data.Language);
    Read(json, "TutorialIsComplete", "", data.TutorialIsComplete);
    Read(json, "NumberCurrentQuest", "", data.NumberCurrentQuest);
    data.Resources =
        ReadList<ResourceData>(json, "Resources", [](const Json& element, const std::string& place) {
            ResourceData record;
            ReadEnum(element, "TypeResource", place, record.TypeResource);
            Read(element, "Count", place, record.Count);
            return record;
        });
    data.BuildingsInInventory = ReadList<BuildingData>(
        json, "BuildingsInInventory", [](const Json& element, const std::string& place) {
            BuildingData record;
            ReadEnum(element, "TypeBuilding", place, record.TypeBuilding);
            Read(element, "Count", place, record.Count);
            return record;
        });
    data.FactoriesData =
        ReadList<FactoryData>(json, "FactoriesData", [](const Json& element, const std::string& place) {
            FactoryData record;
            Read(element, "Id", place, record.Id);
            Read(element, "CountResource", place, record.CountResource);
            return record;
        });
    return data;
}

}  // namespace SaveSystem
