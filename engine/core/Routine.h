// Routines: C++20 coroutines run by a component that wait a frame, seconds of game time, or an operation.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

// Something that finishes on a later frame (an asynchronous scene load, for one).
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return progress; }
    void SetProgress(float value) { progress = value; }
    void Finish() {
        progress = 1.0f;
        done = true;
    }

private:
    bool done = false;
    float progress = 0.0f;
};

struct NextFrame {};
struct Seconds {
    double value;
};
struct Until {
    // Not an aggregate on purpose: g++ 12 destroys an aggregate co_await operand twice, which would drop
    // the operation's count one too many.
    explicit Until(std::shared_ptr<const AsyncOperation> operation) : operation(std::move(operation)) {}
    std::shared_ptr<const AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { Frame, Seconds, Operation };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds seconds);
        std::suspend_always await_transform(Until until);

        // Whether the wait is over in the current frame; never in the frame the wait began.
        bool Ready(long long frame, double time) const;

        Wait wait = Wait::Frame;
        long long waitFrame = 0;
        double resumeAt = 0.0;
        std::shared_ptr<const AsyncOperation> operation;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }

    // Hands the coroutine over to the scheduler that will run and destroy it.
    Handle Release() {
        Handle released = handle;
        handle = nullptr;
        return released;
    }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

// Identifies a running routine; stays valid (and harmless) after the routine has ended.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace Engine
