/*
 * Keeps the outline in the render world's list only while it is both awake and on.
 */
#include "engine/scene/Outline.h"

#include "engine/scene/RenderWorld.h"

namespace Engine {

void Outline::SetOn(bool value) {
    // An unchanged value must stop here, or a second Add would list the outline twice with one
    // slot.
    if (value == on) {
        return;
    }
    on = value;
    if (!awake) {
        return;
    }
    RenderWorld& world = RenderWorld::Of(GetRuntime());
    if (on) {
        world.Add(*this);
    } else {
        world.Remove(*this);
    }
}

bool Outline::IsDrawn() const {
    return on && IsEnabled() && IsAlive();
}

void Outline::Awake() {
    awake = true;
    if (on) {
        RenderWorld::Of(GetRuntime()).Add(*this);
    }
}

void Outline::OnDestroy() {
    if (on) {
        RenderWorld::Of(GetRuntime()).Remove(*this);
    }
    awake = false;
}

}  // namespace Engine
