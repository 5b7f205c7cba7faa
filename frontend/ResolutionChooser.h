// How much of the window's resolution the 3D world is drawn at: the player's choice, or, left to the game,
// full on a graphics card and on a software renderer whatever keeps the frames cheap, since there every
// pixel is the processor's work.
#pragma once

#include <array>

namespace Frontend {

class ResolutionChooser {
public:
    // The automatic scale keeps a frame's work under this on a software renderer: a quarter of a 60 Hz
    // frame, which leaves the rest of the processor to the game and to frames that cost more.
    static constexpr double targetMs = 16.667 / 4.0;
    // How far one change moves the scale, and the frames it is given to show its effect before the next:
    // their median decides, so a slow frame or two (a save, a window opening) is not a slow machine.
    static constexpr float step = 0.1f;
    static constexpr int settleFrames = 20;
    // A software renderer first tries full resolution and the lowest in turn, frame by frame, so both meet
    // the same moments of the game; the lower is kept only when it makes the frames at least a tenth
    // cheaper, since where the frame's cost lies elsewhere it would only blur.
    static constexpr double worthwhile = 0.9;
    // Frames left alone first, at the lowest scale: the loader's and the first of the game's are no measure
    // of the game.
    static constexpr int warmUpFrames = 120;

    explicit ResolutionChooser(bool softwareRenderer);

    // The scale of the next frame, for the player's `setting` (the render world's automatic value or a
    // scale of their own).
    float Scale(float setting) const;
    // A frame's work in milliseconds, which steers the automatic scale on a software renderer. True for the
    // frame whose trial settled the scale it starts from.
    bool Observe(double workMs);

private:
    static double MedianOf(std::array<double, settleFrames>& frames);

    // Full resolution and the lowest are measured in turn; then the scale is steered, or held at full.
    enum class Stage { WarmingUp, Trying, Steering, Held };

    Stage stage;
    float automatic;
    std::array<double, settleFrames> since{};
    std::array<double, settleFrames> sinceAtLowest{};
    int framesSinceChange = 0;
    int warmedUp = 0;
};

}  // namespace Frontend
