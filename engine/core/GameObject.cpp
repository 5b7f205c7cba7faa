/*
 * Keeps a scene object's links, active flag and components in step with the runtime. A new parent
 * and a switched active flag both go through `RefreshActiveInHierarchy`, which carries the result
 * down the subtree and tells the components. Destroying marks the object, its components and its
 * children and queues them with the runtime; it unlinks and frees nothing itself.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, std::string name) : runtime(&runtime), name(std::move(name)) {}

GameObject::~GameObject() {
    EndLife();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool value = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (value == activeInHierarchy) {
        return;
    }
    // A child whose flag stays as it was keeps its whole subtree as it was.
    activeInHierarchy = value;
    // Every component is relisted, with the new flag already set, before the first one is told of
    // the change.
    for (const auto& component : components) {
        runtime->Relist(*component);
    }
    ReportChange();
    for (GameObject* child : children) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::ReportChange() {
    // By index: a component told may add another.
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->OnObjectChanged();
    }
}

void GameObject::SetLayer(int value) {
    if (layer == value) {
        return;
    }
    layer = value;
    ReportChange();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActiveInHierarchy();
    // Under an inactive parent only the object's own flag has changed, so there is nothing to wake
    // yet.
    if (value && activeInHierarchy) {
        runtime->AwakeTree(*this);
    }
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent || newParent == this) {
        return;
    }
    // Read before the links change: afterwards the position and rotation would be worked out under
    // the new parent.
    const glm::vec3 worldPosition = transform.GetPosition();
    const glm::quat worldRotation = transform.GetRotation();
    if (parent != nullptr) {
        std::erase(parent->children, this);
    } else {
        runtime->ForgetRoot(*this);
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    } else {
        runtime->AddRoot(*this);
    }
    RefreshActiveInHierarchy();
    transform.MarkDirty();
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* child : children) {
        if (child->IsAlive() && child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject = this;
    // Taken before the move, which leaves `component` null.
    Component& attached = *component;
    components.push_back(std::move(component));
    runtime->Register(attached);
}

void GameObject::MarkDestroyed() {
    // Keeps the object from being queued twice, for instance when its parent is destroyed after
    // it.
    if (!IsAlive()) {
        return;
    }
    EndLife();
    runtime->QueueDestroyed(*this);
    for (auto& component : components) {
        if (component->IsAlive()) {
            component->EndLife();
            runtime->QueueDestroyed(*component);
        }
    }
    for (GameObject* child : children) {
        child->MarkDestroyed();
    }
}

}  // namespace Engine
