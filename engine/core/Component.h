// Base of every component: the runtime's hooks, routines and delayed calls of named operations.
#pragma once

#include <functional>
#include <string>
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
    void SetEnabled(bool value) { enabled = value; }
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

    void RegisterOperation(std::string name, std::function<void()> operation);

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject = nullptr;
    std::size_t slot = 0;  // place in the runtime's component table
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool queuedForSweep = false;
    bool ranRoutines = false;
    bool inheritsUpdate = false;      // its class leaves Update to this base
    bool inheritsLateUpdate = false;  // its class leaves LateUpdate to this base
    std::vector<std::pair<std::string, std::function<void()>>> operations;
};

}  // namespace Engine
