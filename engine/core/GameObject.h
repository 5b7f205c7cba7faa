// A scene object: name, active flag, hierarchy, transform, layer and components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Runtime;

class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    int GetLayer() const { return layer; }
    void SetLayer(int value);

    // Hidden objects are the runtime's own helpers: not listed among the scene's objects.
    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Runtime& GetRuntime() const { return *runtime; }

    GameObject* GetParent() const { return parent; }
    const std::vector<GameObject*>& GetChildren() const { return children; }
    GameObject* GetChild(std::size_t index) const {
        return index < children.size() ? children[index] : nullptr;
    }
    // Moves the object under `newParent` (or to the scene's roots); the world position stays.
    void SetParent(GameObject* newParent);
    GameObject* FindChild(const std::string& childName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (!component->IsAlive()) {
                continue;
            }
            if (auto* found = ComponentAs<T>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (GameObject* child : children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }

private:
    friend class Runtime;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    // Brings the cached hierarchy flag up to date here and, where it changed, in the subtree.
    void RefreshActiveInHierarchy();
    // Tells the components that the object moved or was switched (Component::OnObjectChanged).
    void ReportChange();

    Runtime* runtime;
    std::size_t slot = 0;      // place in the runtime's object table
    std::size_t rootSlot = 0;  // place among the roots, while it is one
    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;  // activeSelf and every ancestor's, kept by SetActive and SetParent
    bool hidden = false;
    bool keepOnLoad = false;
    int layer = 0;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace Engine
