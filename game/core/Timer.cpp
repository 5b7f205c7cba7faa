/*
 * Takes one second off per tick; a time of 2.5 calls back on the third, then the timer is removed.
 */
#include "game/core/Timer.h"

#include "game/core/BoxControllers.h"
#include "game/core/TimeMonoController.h"

namespace TimeSystem {

void Timer::Tick() {
    time -= 1.0f;
    if (time > 0.0f) {
        return;
    }
    if (sender) {
        sender();
    }
    if (auto* service = Core::BoxControllers::GetController<TimeMonoController>()) {
        service->DestroyTimer(*this);
    }
}

}  // namespace TimeSystem
