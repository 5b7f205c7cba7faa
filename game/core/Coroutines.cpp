/*
 * Finds the runtime's routine host, or makes one on first need, and starts the routine on it. A
 * host that has gone is replaced at the next start.
 */
#include "game/core/Coroutines.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "game/core/NamesData.h"

namespace Core {

Engine::RoutineHandle Coroutines::StartRoutine(Engine::Routine routine) {
    // The qualified name reaches the component's own operation; the bare one would find this
    // static operation again.
    return GetInstance()->Engine::Component::StartRoutine(std::move(routine));
}

Engine::Ref<Coroutines>& Coroutines::Instance() {
    return Engine::PerRuntime<Coroutines, Engine::Ref<Coroutines>>(Engine::Runtime::Current());
}

Coroutines* Coroutines::GetInstance() {
    if (Coroutines* live = Instance().Get()) {
        return live;
    }
    return CreateCoroutines();
}

Coroutines* Coroutines::CreateCoroutines() {
    Engine::GameObject& host =
        Engine::Runtime::Current().CreateObject(std::string(NamesData::COROUTINES_NAME));
    host.SetHidden(true);
    Coroutines& coroutines = host.AddComponent<Coroutines>();
    Instance() = &coroutines;
    return &coroutines;
}

}  // namespace Core
