#include "engine/control/MovementCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

void MovementCamera::Awake() {
    // Start from the body's facing, whatever the scene gave it.
    if (body) {
        const glm::vec3 forward = body->GetTransform().Forward();
        yaw = glm::degrees(std::atan2(forward.x, forward.z));
    }
    Apply();
}

void MovementCamera::Turn(glm::vec3 look) {
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) {
        return;
    }
    yaw = std::fmod(yaw + look.x * sensitivity, 360.0f);
    const float up = invertY ? -look.y : look.y;
    pitch = std::clamp(pitch + up * sensitivity, -maxPitch, maxPitch);
    Apply();
}

void MovementCamera::Apply() {
    const glm::vec3 vertical(0.0f, 1.0f, 0.0f);
    const glm::vec3 across(1.0f, 0.0f, 0.0f);
    if (body) {
        body->GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), vertical));
    }
    // A positive turn about +X tips +Z forward down, so looking up is the negative angle.
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-pitch), across));
}

}  // namespace Engine
