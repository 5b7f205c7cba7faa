// The named phases of one frame, in the order `Runtime::Step` runs them.
#pragma once

#include <iterator>
#include <string_view>

namespace Engine {

enum class FramePhase {
    Input,            // the frame's queued input events are applied
    PointerDispatch,  // pointer events reach the widgets
    Start,            // first-frame hooks
    Update,           // every-frame hooks
    Physics,          // colliders synced, characters moved
    Routines,
    Tweens,      // tweens, then delayed calls
    LateUpdate,  // late hooks: a camera that follows what moved this frame
    Sweep,       // destroyed objects go
    Count
};

constexpr std::string_view framePhaseNames[] = {
    "Input", "PointerDispatch", "Start", "Update", "Physics", "Routines", "Tweens", "LateUpdate", "Sweep"};
static_assert(std::size(framePhaseNames) == static_cast<std::size_t>(FramePhase::Count),
              "every phase has its name");

constexpr std::string_view NameOf(FramePhase phase) {
    return framePhaseNames[static_cast<std::size_t>(phase)];
}

}  // namespace Engine
