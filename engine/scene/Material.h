// A material: a colour with alpha, shared by the renderers that use it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
};

// Owning: the material lives as long as any renderer or holder keeps it.
using SharedMaterial = std::shared_ptr<Material>;

inline SharedMaterial MakeMaterial(std::string name, glm::vec4 color) {
    return std::make_shared<Material>(Material{std::move(name), color});
}

}  // namespace Engine
