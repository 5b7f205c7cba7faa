/*
 * Forwards a component's requests to its game object and that object's runtime, passing itself
 * along as the owner of routines and delayed calls. Most of these calls need the component
 * attached first, because they go through the object pointer. Named operations are kept in the
 * component itself.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

Runtime& Component::GetRuntime() const {
    return gameObject->GetRuntime();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Set before the calls below, so whatever they ask of this component sees the new state.
    enabled = value;
    // Before it is attached the runtime lists it as it registers it.
    if (gameObject != nullptr) {
        GetRuntime().Relist(*this);
        OnObjectChanged();
    }
}

void Component::WatchTransform(bool watch) {
    // A count rather than a flag, so several components can watch one transform and one stopping
    // leaves the others' watch in place.
    GetTransform().watchers += watch ? 1 : -1;
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled && gameObject->ActiveInHierarchy();
}

void Component::Update() {
    // Reached only when no override replaces it or an override calls it; the mark is shared by the
    // whole class.
    hookFacts->inheritsUpdate = true;
}

void Component::LateUpdate() {
    hookFacts->inheritsLateUpdate = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetRuntime().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetRuntime().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    GetRuntime().StopRoutines(*this);
}

void Component::Invoke(const std::string& name, double delay) {
    GetRuntime().Invoke(*this, name, delay);
}

void Component::CancelInvoke(const std::string& name) {
    GetRuntime().CancelInvoke(*this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return GetRuntime().IsInvoking(*this, name);
}

bool Component::CallOperation(const std::string& name) {
    // The first match wins, so a second operation registered under the same name is never reached.
    auto found = std::find_if(operations.begin(), operations.end(),
                              [&](const auto& operation) { return operation.first == name; });
    if (found == operations.end()) {
        Log::Error(GetClass().FullName() + " has no operation " + name);
        return false;
    }
    found->second();
    return true;
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    operations.emplace_back(std::move(name), std::move(operation));
}

}  // namespace Engine
