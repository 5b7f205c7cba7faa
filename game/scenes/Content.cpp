#include "game/scenes/Content.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Scenes {

std::string ContentFileName(const std::string& contentFolder, const std::string& relativePath) {
    std::string folder = contentFolder;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/" + relativePath;
}

ContentNode LoadContentFile(const std::string& contentFolder, const std::string& relativePath) {
    const std::string shown = ContentFileName(contentFolder, relativePath);
    std::ifstream file(contentFolder + "/" + relativePath, std::ios::binary);
    if (!file) {
        throw ContentError(shown + ": the file is missing");
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto document = std::make_shared<nlohmann::json>();
    try {
        *document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        // Syntax faults and numbers beyond a double's range ("1e400") alike.
        std::string what = error.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) {
            what = what.substr(cut + 2);
        }
        throw ContentError(shown + ": bad JSON: " + what);
    }
    const nlohmann::json* root = document.get();
    return ContentNode(std::move(document), root, shown, "");
}

void ContentNode::Fail(const std::string& fault) const {
    throw ContentError(file + ": " + (place.empty() ? "/" : place) + ": " + fault);
}

void ContentNode::Expect(bool holds, const char* what) const {
    if (!holds) {
        Fail(std::string("expected ") + what);
    }
}

ContentNode ContentNode::operator[](const std::string& key) const {
    Expect(value->is_object(), "an object");
    auto found = value->find(key);
    if (found == value->end()) {
        Fail("the required field '" + key + "' is missing");
    }
    return ContentNode(document, &*found, file, place + "/" + key);
}

bool ContentNode::Has(const std::string& key) const {
    return value->is_object() && value->contains(key);
}

std::vector<ContentNode> ContentNode::Items() const {
    Expect(value->is_array(), "a list");
    std::vector<ContentNode> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        items.emplace_back(document, &(*value)[i], file, place + "/" + std::to_string(i));
    }
    return items;
}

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
    Expect(value->is_number_integer(), "a whole number");
    const long long number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail("whole number out of range");
    }
    return static_cast<int>(number);
}

float ContentNode::Float() const {
    Expect(value->is_number(), "a number");
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail("number out of range");
    }
    return static_cast<float>(number);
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
    for (const ContentNode& item : Items()) {
        numbers.push_back(item.Float());
    }
    return numbers;
}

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

glm::vec4 ContentNode::Vec4() const {
    const auto n = Numbers(4);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace Scenes
