#include "engine/core/FixedStep.h"

#include <cmath>

namespace Engine {
namespace {

// Owed time this close to a whole step pays for one: a display's frames jitter around the step, and each
// of them should still take exactly one step rather than none and then two.
constexpr double slackShare = 0.125;

}  // namespace

FixedStep::FixedStep(double step, int mostSteps) : step(step), mostSteps(mostSteps) {}

int FixedStep::Advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) {
        owed += seconds;
    }
    const double due = step * (1.0 - slackShare);
    int steps = 0;
    while (steps < mostSteps && owed >= due) {
        owed -= step;
        ++steps;
    }
    if (owed >= due) {
        owed = 0.0;
    }
    return steps;
}

}  // namespace Engine
