#include "game/core/Coroutines.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/NamesData.h"

namespace Core {

Engine::RoutineHandle Coroutines::StartRoutine(Engine::Routine routine) {
    return GetInstance()->Engine::Component::StartRoutine(std::move(routine));
}

Coroutines* Coroutines::GetInstance() {
    if (Coroutines* live = instance.Get()) {
        return live;
    }
    return CreateCoroutines();
}

Coroutines* Coroutines::CreateCoroutines() {
    Engine::GameObject& host =
        Engine::Runtime::Current().CreateObject(std::string(NamesData::COROUTINES_NAME));
    host.SetHidden(true);
    Coroutines& coroutines = host.AddComponent<Coroutines>();
    instance = &coroutines;
    return &coroutines;
}

}  // namespace Core
