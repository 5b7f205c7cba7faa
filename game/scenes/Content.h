// Reading designer data: every fault names the file, the place in it and what is wrong.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>  // Required for: the parsed documents the nodes point into

namespace Scenes {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a content file with its place ("/deposits/2/count"), so a fault can say where it is.
class ContentNode {
public:
    ContentNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value, std::string file,
                std::string place)
        : document(std::move(document)), value(value), file(std::move(file)), place(std::move(place)) {}

    // A required member of an object.
    ContentNode operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    std::vector<ContentNode> Items() const;
    std::vector<std::string> Keys() const;

    bool IsBool() const;
    bool Bool() const;
    int Int() const;
    float Float() const;
    std::string String() const;
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    glm::vec4 Vec4() const;
    // A colour: every channel from 0 to 1.
    glm::vec3 Color3() const;
    glm::vec4 Color4() const;

    // Stops with this node's place named: "content/level.json: /deposits/2/kind: unknown kind 'Gold'", the
    // file named under the content folder as it was given.
    [[noreturn]] void Fail(const std::string& fault) const;
    const std::string& Place() const { return place; }

private:
    void Expect(bool holds, const char* what) const;
    std::vector<float> Numbers(std::size_t count) const;
    std::vector<float> Channels(std::size_t count) const;

    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* value;
    std::string file;
    std::string place;
};

// How faults name a content file: the content folder as it was given, then the file's path in it.
std::string ContentFileName(const std::string& contentFolder, const std::string& relativePath);

// Reads a file of the content folder: a missing file or bad JSON (a number beyond a double's range included)
// stops with one line.
ContentNode LoadContentFile(const std::string& contentFolder, const std::string& relativePath);

}  // namespace Scenes
