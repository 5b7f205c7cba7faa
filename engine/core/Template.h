// Templates: recipes that build an object tree, instantiated under a parent at a world position.
#pragma once

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class GameObject;
class Runtime;

class Template {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : name(std::move(name)), recipe(std::move(recipe)) {}

    const std::string& GetName() const { return name; }
    bool IsSet() const { return static_cast<bool>(recipe); }

    // Builds the tree; the components' creation hooks run once the whole tree exists.
    GameObject& Instantiate(Runtime& runtime, GameObject* parent, glm::vec3 worldPosition,
                            glm::quat worldRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) const;

private:
    std::string name;
    Recipe recipe;
};

}  // namespace Engine
