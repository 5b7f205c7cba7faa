// A material: a colour with alpha and how much it glows, shared by the renderers that use it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    // 0: lit by the scene's lights; 1: shows its colour in full whatever the light. Above one half a glow
    // spreads around it too, growing to full at 1.
    float emissive = 0.0f;
    // How strongly the sun glints off it towards the eye; 0 for a rough surface, which is also the cheapest
    // to draw: worth it for the ground, which covers most of the screen.
    float shine = 1.0f;
};

// Owning: the material lives as long as any renderer or holder keeps it.
using SharedMaterial = std::shared_ptr<Material>;

inline SharedMaterial MakeMaterial(std::string name, glm::vec4 color, float emissive = 0.0f) {
    return std::make_shared<Material>(Material{std::move(name), color, emissive});
}

}  // namespace Engine
