// The timer service: whole-second countdowns ticked by a routine, with side lists for changes during a tick.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/MonoController.h"
#include "game/core/Timer.h"

namespace TimeSystem {

// The lists are there from construction, so a timer started before the registry's initialise pass survives
// it and ticks once the service is unpaused.
class TimeMonoController final : public Core::MonoController {
public:
    // A started timer cannot be cancelled by its starter: nothing is returned.
    void StartTimer(float time, std::function<void()> sender);
    void DestroyTimer(Timer& timer);

    // The active timers, in the order they became active.
    const std::vector<std::unique_ptr<Timer>>& GetTimers() const { return timers; }

protected:
    void OnPause(bool value) override;

private:
    Timer& GetTimer();
    Engine::Routine TickRoutine();

    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<Timer>> newTimers;
    std::vector<Timer*> removeTimers;
    bool isTickNow = false;
    Engine::RoutineHandle tickRoutine;
};

}  // namespace TimeSystem
