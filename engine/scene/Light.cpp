/*
 * Lists the light in the render world from its creation hook until destruction.
 */
#include "engine/scene/Light.h"

#include "engine/scene/RenderWorld.h"

namespace Engine {

void Light::Awake() {
    RenderWorld::Of(GetRuntime()).Add(*this);
}

void Light::OnDestroy() {
    RenderWorld::Of(GetRuntime()).Remove(*this);
}

}  // namespace Engine
