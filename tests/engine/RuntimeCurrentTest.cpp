// The current runtime, whatever order runtimes go in, and the frame times a step refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Checks two rules of a runtime through its public calls: the current runtime is the one
// constructed last among those still alive, and a step runs a frame only for a finite time above
// zero. The first test holds its runtimes in unique_ptrs so that it can end them in any order. The
// second feeds refused times to one runtime and reads the log, the frame count and the clock after
// each.
TEST(RuntimeCurrentTest, DestroyedOutOfOrderTheYoungestLiveOneIsCurrent) {
    auto first = std::make_unique<Engine::Runtime>();
    auto second = std::make_unique<Engine::Runtime>();
    auto third = std::make_unique<Engine::Runtime>();
    EXPECT_EQ(&Engine::Runtime::Current(), third.get());

    // Ending the middle one must not disturb the youngest; ending the youngest must then pass over
    // the dead second and fall back to the first.
    second.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), third.get());
    third.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), first.get());

    auto fourth = std::make_unique<Engine::Runtime>();
    first.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), fourth.get());
}

TEST(RuntimeCurrentTest, AFrameTimeThatIsNotFiniteOrNotAboveZeroRunsNoFrame) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    const struct {
        double dt;
        const char* line;
    } cases[] = {
        {0.0, "A frame time must be finite and above 0, not 0; the frame is skipped"},
        {-0.5, "A frame time must be finite and above 0, not -0.5; the frame is skipped"},
        {std::nan(""), "A frame time must be finite and above 0, not nan; the frame is skipped"},
        {std::numeric_limits<double>::infinity(),
         "A frame time must be finite and above 0, not inf; the frame is skipped"},
    };
    for (const auto& [dt, line] : cases) {
        // Emptied for each case, so that the single error counted below belongs to this step
        // alone.
        log.Clear();
        runtime.Step(dt);
        EXPECT_EQ(runtime.FrameCount(), 0) << line;
        EXPECT_DOUBLE_EQ(runtime.Time(), 0.0) << line;
        EXPECT_EQ(log.Count(line), 1) << line;
        EXPECT_EQ(log.CountErrors(), 1) << line;
    }
    // The refusals leave nothing behind: the same runtime still runs its first frame on a good
    // time.
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(runtime.FrameCount(), 1);
}

}  // namespace
