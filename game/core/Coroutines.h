// The routine host: a hidden scene object that runs routines for code without a component of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Core {

class Coroutines final : public Engine::Component {
public:
    // Runs at once up to the routine's first wait, creating the host first when none is alive.
    static Engine::RoutineHandle StartRoutine(Engine::Routine routine);

private:
    static Coroutines* GetInstance();
    static Coroutines* CreateCoroutines();

    static Engine::Ref<Coroutines>& Instance();
};

}  // namespace Core
