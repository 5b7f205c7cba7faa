// A countdown record of the timer service: calls back once its seconds have run out.
#pragma once

#include <functional>

namespace TimeSystem {

class Timer {
public:
    void SetData(float value, std::function<void()> callback) {
        time = value;
        sender = std::move(callback);
    }
    // One second passes.
    void Tick();
    float GetTime() const { return time; }

private:
    float time = 0.0f;
    std::function<void()> sender;
};

}  // namespace TimeSystem
