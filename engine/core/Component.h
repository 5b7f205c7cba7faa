// Base of every component: the runtime's hooks, routines and delayed calls of named operations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Runtime;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool IsEnabled() const { return enabled; }
    // A switched-off component leaves the every-frame passes until it is switched on again.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it ends when it returns or this component goes.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the named operation after `delay` seconds of game time.
    void Invoke(const std::string& name, double delay);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    // Calls a named operation now; false (and an error line) when this class has none by that name.
    bool CallOperation(const std::string& name);

protected:
    // When created (deferred while the object is inactive or a template is still being built).
    virtual void Awake() {}
    // In the first frame in which the object is active.
    virtual void Start() {}
    // Every frame. The base's own hooks tell the runtime that the class has none, so it stops calling them.
    virtual void Update();
    // Every frame, once everything has moved (a camera that follows).
    virtual void LateUpdate();
    // When the destroyed component is swept at the end of the frame.
    virtual void OnDestroy() {}
    // When this component or its object (or an ancestor) was switched on or off, the object was put on
    // another layer, or, while a component of the object watches its transform, the object moved, turned or
    // scaled, itself or with an ancestor: for a component that mirrors its object elsewhere, so it need not
    // look again each frame.
    virtual void OnObjectChanged() {}
    // Starts or stops telling the object's components of its transform's moves; calls pair up.
    void WatchTransform(bool watch);

    void RegisterOperation(std::string name, std::function<void()> operation);

private:
    friend class GameObject;
    friend class Runtime;

    // Where it stands in one of the runtime's every-frame lists: out, in it, or waiting to be merged in.
    enum class Listing : std::uint8_t { Out, Listed, Arriving };
    // What the runtime has learnt of a class: the base's hook ran for one of its components, so the class
    // has none of its own. Shared by the class's components, so the rest are not called to find it out.
    struct HookFacts {
        bool inheritsUpdate = false;
        bool inheritsLateUpdate = false;
    };

    GameObject* gameObject = nullptr;
    std::size_t slot = 0;     // place in the runtime's component table
    std::uint64_t order = 0;  // creation order, which the every-frame lists keep
    Listing updateListing = Listing::Out;
    Listing lateUpdateListing = Listing::Out;
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool queuedForSweep = false;
    bool ranRoutines = false;
    HookFacts* hookFacts = nullptr;  // its class's, kept by the runtime
    std::vector<std::pair<std::string, std::function<void()>>> operations;
};

// The component as a T, or null. A final T is known by its exact type alone, a good deal cheaper than a cast
// through the hierarchy; lookups run it over every component they pass.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace Engine
