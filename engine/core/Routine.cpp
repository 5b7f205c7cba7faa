/*
 * Notes at each co_await what the routine waits for, so that Ready can tell the runtime when to
 * resume it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Frame times add up in floating point; a wait that is due within this margin counts as due.
constexpr double timeEpsilon = 1e-9;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    waitFrame = Runtime::Current().FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds seconds) {
    const Runtime& runtime = Runtime::Current();
    wait = Wait::Seconds;
    waitFrame = runtime.FrameCount();
    resumeAt = runtime.Time() + seconds.value;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until until) {
    wait = Wait::Operation;
    waitFrame = Runtime::Current().FrameCount();
    operation = std::move(until.operation);
    return {};
}

bool Routine::promise_type::Ready(long long frame, double time) const {
    // A wait begun in frame 7 ends in frame 8 at the earliest, even Seconds{0}.
    if (frame <= waitFrame) {
        return false;
    }
    switch (wait) {
        case Wait::Frame:
            return true;
        case Wait::Seconds:
            // Ten steps of 0.1 add up to 0.9999999999999999, which the margin accepts as 1.
            return time + timeEpsilon >= resumeAt;
        case Wait::Operation:
            // An empty operation counts as done.
            return !operation || operation->IsDone();
    }
    return true;
}

}  // namespace Engine
