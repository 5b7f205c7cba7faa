#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

Transform* Transform::GetParent() const {
    GameObject* parent = owner->GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->LocalToWorld() * local : local;
}

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f))
                             : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = GetParent();
    localPosition =
        parent != nullptr ? glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = GetParent();
    localRotation = parent != nullptr ? glm::inverse(parent->GetRotation()) * world : world;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - GetPosition();
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace Engine
