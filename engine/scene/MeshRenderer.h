// Draws a simple mesh with a material.
#pragma once

#include <cstddef>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace Engine {

// Box and sphere fill `size`. Cylinder: its axis along the object's y, `size.y` high, its round section
// `size.x` by `size.z` across. Plane: a flat square in the object's x/z plane, facing up; only `size.x` and
// `size.z` count.
enum class MeshShape { Box, Cylinder, Sphere, Plane };
constexpr int meshShapes = 4;

class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Size of the mesh in the object's space, centred on `offset`.
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    bool castShadows = true;

    const SharedMaterial& GetMaterial() const { return material; }
    void SetMaterial(SharedMaterial value) { material = std::move(value); }
    // A renderer without a material draws nothing.
    bool IsVisible() const { return material != nullptr && IsActiveAndEnabled(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;
    SharedMaterial material;
    std::size_t renderSlot = 0;  // place in the render world's list
};

}  // namespace Engine
