/*
 * Setters store local values and mark the subtree stale; the world matrix and rotation are rebuilt
 * at the next read, which first brings a stale parent up to date. World setters convert through
 * the parent into local values, so they take the same path.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

Transform* Transform::GetParent() const {
    GameObject* parent = owner->GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    if (dirty) {
        return;
    }
    // Set before the report, so a world view read during it is rebuilt.
    dirty = true;
    if (watchers > 0) {
        owner->ReportChange();
    }
    for (GameObject* child : owner->GetChildren()) {
        child->GetTransform().MarkDirty();
    }
}

void Transform::Refresh() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    const Transform* parent = GetParent();
    world = parent != nullptr ? parent->LocalToWorld() * local : local;
    // Multiplied apart from the matrix, so scale never enters the rotation.
    worldRotation = parent != nullptr ? parent->GetRotation() * localRotation : localRotation;
    dirty = false;
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty) {
        Refresh();
    }
    return world;
}

glm::vec3 Transform::GetPosition() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = GetParent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(
        parent != nullptr ? glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::GetRotation() const {
    if (dirty) {
        Refresh();
    }
    return worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->GetRotation()) * world : world);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - GetPosition();
    // A target at the object's own position gives no direction to normalize, so the rotation
    // stays.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace Engine
