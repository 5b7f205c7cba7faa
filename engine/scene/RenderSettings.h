// How a scene's world looks around its meshes: ambient light, sky and fog; set by whoever builds the scene.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct RenderSettings {
    // Light that reaches every surface, lit side or not.
    glm::vec3 ambientColor{0.35f, 0.37f, 0.42f};
    // The sky fades from the horizon colour at eye level to the top colour overhead.
    glm::vec3 skyTopColor{0.30f, 0.50f, 0.85f};
    glm::vec3 skyHorizonColor{0.75f, 0.84f, 0.93f};
    // Linear fog: none up to `fogStart` from the camera, all fog colour from `fogEnd` on.
    bool fog = false;
    glm::vec3 fogColor{0.75f, 0.84f, 0.93f};
    float fogStart = 40.0f;
    float fogEnd = 250.0f;
};

}  // namespace Engine
