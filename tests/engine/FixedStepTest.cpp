// The fixed step: real frame times, given in steps, against the steps each frame takes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/FixedStep.h"

namespace {

// Feeds sequences of frame times to a step clock and compares how many whole steps each frame
// takes. Each case is one history: time left over from a frame counts towards the next, up to a
// cap on steps per frame.
constexpr double step = 1.0 / 60.0;
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* name;
    int mostSteps;
    // Measured in steps, not seconds; the test multiplies by the step length.
    std::vector<double> frames;
    std::vector<int> steps;
};

// With frames of 1.5, the first takes 1 and keeps 0.5, the second has 2.0 and takes 2, the third
// takes 1 again. In the jitter row a frame of 0.95 already takes its step.
const Case cases[] = {
    {"a step a frame", 4, {1.0, 1.0, 1.0}, {1, 1, 1}},
    {"two frames a step", 4, {0.5, 0.5, 0.5, 0.5}, {0, 1, 0, 1}},
    {"a step and a half a frame", 4, {1.5, 1.5, 1.5}, {1, 2, 1}},
    {"frames jittering round the step", 4, {0.95, 1.05, 0.97, 1.03, 1.0}, {1, 1, 1, 1, 1}},
    {"a stall is cut to the cap and the rest dropped", 4, {1000.0, 1.0, 0.5}, {4, 1, 0}},
    {"a fraction left over by the cap is kept", 4, {4.5, 0.5}, {4, 1}},
    {"no time and time going back add nothing", 4, {0.0, -3.0, 0.5, -0.5, 0.5}, {0, 0, 0, 0, 1}},
    {"a lower cap", 2, {10.0, 3.0, 1.0}, {2, 2, 1}},
    {"a broken clock adds nothing", 4, {infinity, notANumber, -infinity, 1.0}, {0, 0, 0, 1}},
};

TEST(FixedStepTest, RealFrameTimesBecomeWholeSteps) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock for each case, so no leftover time carries over.
        Engine::FixedStep clock(step, c.mostSteps);
        std::vector<int> taken;
        for (const double frame : c.frames) {
            taken.push_back(clock.Advance(frame * step));
        }
        EXPECT_EQ(taken, c.steps);
    }
}

}  // namespace
