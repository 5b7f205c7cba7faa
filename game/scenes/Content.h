// Reading designer data: every fault names the file, the place in it and what is wrong, and a member no
// reader asked for is a fault too.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>  // Required for: the parsed values the nodes point into

namespace Scenes {

// No content file of ours comes near this; a larger one is a mistake, not data.
constexpr std::size_t maxContentFileBytes = std::size_t{4} << 20;
// Objects and lists within one another: our deepest file nests 16, a window tree of the deepest allowed kind
// about 130.
constexpr int maxContentDepth = 256;

// How far, in metres, anything of the world may stand from the origin or reach: the level is a few hundred
// metres across, and values far beyond this break the physics and the view.
constexpr float maxWorldDistance = 10000.0f;

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a content file with its place ("/deposits/2/count"), so a fault can say where it is. The
// members asked for with [] are marked read in the file they belong to.
class ContentNode {
public:
    // The parsed file with the members read so far.
    struct Document;

    ContentNode(std::shared_ptr<Document> document, const nlohmann::json* value, std::string place)
        : document(std::move(document)), value(value), place(std::move(place)) {}

    // A required member of an object; asking for it marks it read.
    ContentNode operator[](const std::string& key) const;
    // Whether an optional member is there; asking does not mark it read.
    bool Has(const std::string& key) const;
    std::vector<ContentNode> Items() const;
    std::vector<std::string> Keys() const;

    bool IsBool() const;
    bool Bool() const;
    int Int() const;
    float Float() const;
    // A number from `lowest` to `highest`: "expected an angle from 1 to 179" for `what` "an angle".
    float Within(float lowest, float highest, const std::string& what) const;
    std::string String() const;
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    glm::vec4 Vec4() const;
    // A point of the world, and one of its ground plane: every coordinate within maxWorldDistance of the
    // origin.
    glm::vec3 Position() const;
    glm::vec2 GroundPoint() const;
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
    std::vector<float> Coordinates(std::size_t count) const;

    std::shared_ptr<Document> document;
    const nlohmann::json* value;
    std::string place;
};

// How faults name a content file: the content folder as it was given, then the file's path in it.
std::string ContentFileName(const std::string& contentFolder, const std::string& relativePath);

// A number as a fault's text shows it: "0.5", "10000".
std::string Shown(float number);

// Reads a JSON file of the content folder with `read`, then stops at the first member `read` never asked for:
// "content/level.json: /deposits/0: unknown field 'factorySopt'", an object's own members before its
// children's. A missing file, one that is not a regular file or is larger than maxContentFileBytes, and bad
// JSON (a number beyond a double's range, values nested deeper than maxContentDepth included) stop with one
// line, as does whatever `read` finds wrong.
void ReadContentFile(const std::string& contentFolder, const std::string& relativePath,
                     const std::function<void(const ContentNode& root)>& read);

// The whole text of a file of the content folder, or nothing when there is no such file; every other fault
// stops as ReadContentFile's do.
std::optional<std::string> ReadContentText(const std::string& contentFolder, const std::string& relativePath);

}  // namespace Scenes
