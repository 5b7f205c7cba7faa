// A paused runtime keeps running frames while game time stands still, and goes on from where it stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Counts frames, and records a routine's wait of one second of game time.
class Waiter final : public Engine::Component {
public:
    int frames = 0;
    bool waited = false;

protected:
    void Start() override { StartRoutine(Wait()); }
    void Update() override { ++frames; }

private:
    Engine::Routine Wait() {
        co_await Engine::Seconds{1.0};
        waited = true;
    }
};

class PauseTest : public Testing::RuntimeTest {};

TEST_F(PauseTest, FramesRunWhileTweensRoutinesAndDelayedCallsWait) {
    auto& waiter = runtime.CreateObject("Waiter").AddComponent<Waiter>();
    float value = 0.0f;
    runtime.GetTweens().To([&] { return value; }, [&](float next) { value = next; }, 1.0f, 1.0);
    bool called = false;
    runtime.GetTweens().DelayedCall(1.0, [&] { called = true; });

    Step(30);
    const float halfway = value;
    runtime.SetPaused(true);
    Step(120);
    EXPECT_EQ(waiter.frames, 150);
    EXPECT_DOUBLE_EQ(runtime.Time(), 30 * Testing::frameTime);
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), 0.0);
    EXPECT_FLOAT_EQ(value, halfway);
    EXPECT_FALSE(waiter.waited);
    EXPECT_FALSE(called);

    runtime.SetPaused(false);
    Step(29);
    EXPECT_FALSE(called);
    Step(2);
    EXPECT_TRUE(waiter.waited);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
