/*
 * Keeps the renderer in the render world's list between its creation and destruction hooks.
 */
#include "engine/scene/MeshRenderer.h"

#include "engine/scene/RenderWorld.h"

namespace Engine {

void MeshRenderer::Awake() {
    RenderWorld::Of(GetRuntime()).Add(*this);
}

void MeshRenderer::OnDestroy() {
    RenderWorld::Of(GetRuntime()).Remove(*this);
}

}  // namespace Engine
