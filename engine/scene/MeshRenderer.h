// Draws a simple mesh with a material.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace Engine {

enum class MeshShape { Box, Cylinder, Sphere };

class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Size of the mesh in the object's space, centred on `offset`.
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};

    const SharedMaterial& GetMaterial() const { return material; }
    void SetMaterial(SharedMaterial value) { material = std::move(value); }
    // A renderer without a material draws nothing.
    bool IsVisible() const { return material != nullptr && IsActiveAndEnabled(); }

private:
    SharedMaterial material;
};

}  // namespace Engine
