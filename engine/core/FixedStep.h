// Real frame times turned into fixed game steps: the time a frame took is owed and paid a whole step at a
// time, at most a few steps a frame, so a window steps the game exactly as a headless run does.
#pragma once

namespace Engine {

class FixedStep {
public:
    // Steps of `step` seconds, at most `mostSteps` of them in one frame.
    FixedStep(double step, int mostSteps);

    // The steps due after a frame of `seconds` real time. What the cap leaves over is dropped, so after a
    // stall the game goes on from where it stood instead of racing to catch up, which would make the next
    // frames slower still. A frame time that is not finite and above 0 adds nothing.
    int Advance(double seconds);

    double Step() const { return step; }

private:
    double step;
    int mostSteps;
    // Real time not yet paid in steps; a little below 0 after a step taken just short of its time.
    double owed = 0.0;
};

}  // namespace Engine
