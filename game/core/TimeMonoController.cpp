/*
 * Ticks the active timers once a second from a routine that OnPause stops and starts. Timers
 * started during a pass wait in newTimers and removals in removeTimers; after the walk the new
 * ones are merged first, then the removals are applied.
 */
#include "game/core/TimeMonoController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace TimeSystem {

void TimeMonoController::StartTimer(float time, std::function<void()> sender) {
    GetTimer().SetData(time, std::move(sender));
}

Timer& TimeMonoController::GetTimer() {
    auto& list = isTickNow ? newTimers : timers;
    list.push_back(std::make_unique<Timer>());
    return *list.back();
}

void TimeMonoController::DestroyTimer(Timer& timer) {
    // Only active timers are searched, so a call for one still waiting in newTimers does nothing.
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const auto& active) { return active.get() == &timer; });
    if (found == timers.end()) {
        return;
    }
    // During a pass the walked list must not change; the removal waits for the pass to end.
    if (isTickNow) {
        removeTimers.push_back(&timer);
    } else {
        timers.erase(found);
    }
}

void TimeMonoController::OnPause(bool value) {
    // Stopping first keeps a repeated unpause from leaving two routines that would both tick the
    // timers.
    StopRoutine(tickRoutine);
    tickRoutine = {};
    if (!value) {
        tickRoutine = StartRoutine(TickRoutine());
    }
}

Engine::Routine TimeMonoController::TickRoutine() {
    if (isPause) {
        co_return;
    }
    // Each unpause waits a whole second before its first tick; the part of a second already gone
    // at the pause is not counted.
    co_await Engine::Seconds{1.0};
    while (true) {
        isTickNow = true;
        for (std::size_t i = 0; i < timers.size(); ++i) {
            // A failing callback must not leave the pass half done: the side lists would never merge again.
            try {
                timers[i]->Tick();
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("A timer's callback failed: ") + error.what());
                // The throw skipped the removal at the end of Tick; without this one the timer
                // would call back again every second.
                DestroyTimer(*timers[i]);
            }
        }
        isTickNow = false;
        if (!newTimers.empty()) {
            std::move(newTimers.begin(), newTimers.end(), std::back_inserter(timers));
            newTimers.clear();
        }
        for (Timer* removed : removeTimers) {
            auto found = std::find_if(timers.begin(), timers.end(),
                                      [&](const auto& active) { return active.get() == removed; });
            // A timer queued twice is already gone the second time.
            if (found != timers.end()) {
                timers.erase(found);
            }
        }
        removeTimers.clear();
        if (isPause) {
            co_return;
        }
        co_await Engine::Seconds{1.0};
    }
}

}  // namespace TimeSystem
