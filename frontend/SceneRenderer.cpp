#include "frontend/SceneRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "engine/scene/RenderWorld.h"

namespace Frontend {

SceneRenderer::SceneRenderer(Engine::Runtime& runtime) : runtime(runtime) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(glm::ivec2 size) {
    const Engine::RenderSettings& settings = Engine::RenderWorld::Of(runtime).Settings();
    glViewport(0, 0, size.x, size.y);
    glClearColor(settings.skyHorizonColor.r, settings.skyHorizonColor.g, settings.skyHorizonColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Frontend
