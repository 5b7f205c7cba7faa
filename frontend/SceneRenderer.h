// Draws the 3D world the runtime's render world holds, seen from its main camera.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"

namespace Frontend {

class SceneRenderer final : public Engine::RuntimeService {
public:
    explicit SceneRenderer(Engine::Runtime& runtime);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame into the current OpenGL framebuffer of `size` pixels.
    void Draw(glm::ivec2 size);

private:
    Engine::Runtime& runtime;
};

}  // namespace Frontend
