#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/scene/RenderWorld.h"

namespace Engine {

void Camera::Awake() {
    RenderWorld::Of(GetRuntime()).Add(*this);
}

void Camera::OnDestroy() {
    RenderWorld::Of(GetRuntime()).Remove(*this);
}

glm::vec2 Camera::ScreenSize() const {
    // A minimised window can report no size; one pixel keeps the matrices finite.
    return glm::max(Input::Of(GetRuntime()).ScreenSize(), glm::vec2(1.0f));
}

float Camera::Aspect() const {
    const glm::vec2 screen = ScreenSize();
    return screen.x / screen.y;
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's rigid placement; its scale is left out so it cannot stretch the view.
    const Transform& transform = GetTransform();
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(transform.GetRotation()));
    return glm::translate(inverseRotation, -transform.GetPosition());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed because our forward is +Z: OpenGL's clip space then needs no mirroring.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const glm::vec2 device = glm::vec2(clip) / clip.w;
    const glm::vec2 screen = ScreenSize();
    return {(device.x + 1.0f) * 0.5f * screen.x, (1.0f - device.y) * 0.5f * screen.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 device{pixel.x / screen.x * 2.0f - 1.0f, 1.0f - pixel.y / screen.y * 2.0f};
    const float tanHalfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The pixel's point at one unit along forward, in the camera's space.
    const glm::vec3 atUnitDepth{device.x * tanHalfHeight * Aspect(), device.y * tanHalfHeight, 1.0f};
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    return {transform.GetPosition() + rotation * (atUnitDepth * nearClipPlane),
            glm::normalize(rotation * atUnitDepth)};
}

}  // namespace Engine
