// A directional light: it shines along its object's forward axis everywhere in the scene.
#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Light final : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    bool castsShadows = true;

    // The way the light travels, in world space.
    glm::vec3 Direction() const { return GetTransform().Forward(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;
    std::size_t renderSlot = 0;  // place in the render world's list
};

}  // namespace Engine
