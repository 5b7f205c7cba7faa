/*
 * Switches an object's outline on or off, looking the component up afresh on each call; an object
 * without one stays unchanged.
 */
#include "game/entities/SceneObject.h"

#include "engine/scene/Outline.h"

namespace Entities {

void SceneObject::EnableOutline() {
    if (auto* outline = GetGameObject().GetComponentInChildren<Engine::Outline>()) {
        outline->SetOn(true);
    }
}

void SceneObject::DisableOutline() {
    if (auto* outline = GetGameObject().GetComponentInChildren<Engine::Outline>()) {
        outline->SetOn(false);
    }
}

}  // namespace Entities
