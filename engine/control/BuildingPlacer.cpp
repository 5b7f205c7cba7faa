/*
 * Holds what the placement tool is working on and acts on it when confirmed. Preview and target
 * are handles that read as null once their object is destroyed, so code that acts on one asks for
 * the live object first. Confirm leaves the mode as it is, so placing or destroying can go on once
 * a new preview or target is set.
 */
#include "engine/control/BuildingPlacer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

Ref<BuildingPlacer>& Live(Runtime& runtime) {
    return PerRuntime<BuildingPlacer, Ref<BuildingPlacer>>(runtime);
}

}  // namespace

BuildingPlacer* BuildingPlacer::Instance(Runtime& runtime) {
    return Live(runtime).Get();
}

void BuildingPlacer::Awake() {
    // One placer at a time: a later one stands in for the earlier.
    Live(GetRuntime()) = this;
}

void BuildingPlacer::ChangeMode(Mode next, bool clear) {
    mode = next;
    // Without `clear`, the preview, its validity and the target carry over into the new mode.
    if (!clear) {
        return;
    }
    if (GameObject* held = preview.Get()) {
        GetRuntime().Destroy(*held);
    }
    preview = nullptr;
    previewValid = false;
    target = nullptr;
}

void BuildingPlacer::SetPreview(GameObject* value) {
    preview = value;
    previewValid = false;
}

void BuildingPlacer::SetTarget(GameObject* value) {
    target = value;
}

void BuildingPlacer::RotatePreview(bool reverse) {
    if (GameObject* held = preview.Get()) {
        const float degrees = reverse ? -rotationStep : rotationStep;
        Transform& transform = held->GetTransform();
        // Multiplying on the left turns a tilted preview about the fixed vertical, not its own up
        // axis.
        transform.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                              transform.GetRotation());
    }
}

bool BuildingPlacer::Confirm() {
    switch (mode) {
        case Mode::Place: {
            const bool placed = static_cast<bool>(preview);
            preview = nullptr;
            previewValid = false;
            return placed;
        }
        case Mode::Destroy: {
            GameObject* aimed = target.Get();
            // Dropped whether or not it is still alive, so each destroy needs a target set anew.
            target = nullptr;
            if (aimed == nullptr) {
                return false;
            }
            GetRuntime().Destroy(*aimed);
            return true;
        }
        case Mode::Edit:
            // The preview stays held, so confirming again gives true for as long as it lives.
            return static_cast<bool>(preview);
        case Mode::None:
            break;
    }
    return false;
}

}  // namespace Engine
