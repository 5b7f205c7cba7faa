// Position, rotation and scale of a scene object, local to its parent, with world-space views that are
// cached and worked out again only after a change above or at this object.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    glm::vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 value) {
        localPosition = value;
        MarkDirty();
    }
    glm::quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat value) {
        localRotation = value;
        MarkDirty();
    }
    glm::vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 value) {
        localScale = value;
        MarkDirty();
    }

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 world);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat world);

    // +Z is forward, +Y up, +X right.
    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorld() const;
    Transform* GetParent() const;

    // The world views of this object and everything under it are stale; the hierarchy calls it when the
    // object moves to another parent.
    void MarkDirty();

private:
    friend class Component;

    void Refresh() const;

    GameObject* owner;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // A dirty transform's children are dirty too, so marking can stop at the first one already marked.
    mutable bool dirty = true;
    // Components told of each move (Component::WatchTransform). A watcher reads the world views after it is
    // told, which leaves them clean, so a later move marks this one again and tells it again.
    int watchers = 0;
    mutable glm::mat4 world{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
