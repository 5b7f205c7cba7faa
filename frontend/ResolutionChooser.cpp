#include "frontend/ResolutionChooser.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/RenderWorld.h"

namespace Frontend {
namespace {

// Raised again only well below the target, so that the scale does not swing between two steps.
constexpr double raiseBelow = 0.6;

}  // namespace

// A software renderer starts at the lowest: the first frames are its heaviest.
ResolutionChooser::ResolutionChooser(bool softwareRenderer)
    : stage(softwareRenderer ? Stage::WarmingUp : Stage::Held),
      automatic(softwareRenderer ? Engine::RenderWorld::minResolutionScale : 1.0f) {}

float ResolutionChooser::Scale(float setting) const {
    if (setting != Engine::RenderWorld::automaticResolution) {
        return std::clamp(setting, Engine::RenderWorld::minResolutionScale,
                          Engine::RenderWorld::maxResolutionScale);
    }
    return automatic;
}

double ResolutionChooser::MedianOf(std::array<double, settleFrames>& frames) {
    const auto middle = frames.begin() + settleFrames / 2;
    std::nth_element(frames.begin(), middle, frames.end());
    return *middle;
}

bool ResolutionChooser::Observe(double workMs) {
    if (stage == Stage::Held) {
        return false;
    }
    if (stage == Stage::WarmingUp) {
        if (++warmedUp >= warmUpFrames) {
            stage = Stage::Trying;
            automatic = 1.0f;
        }
        return false;
    }
    if (stage == Stage::Trying) {
        // The frame just drawn was at the scale this holds; the next is at the other.
        const bool atLowest = automatic != 1.0f;
        (atLowest ? sinceAtLowest : since)[static_cast<std::size_t>(framesSinceChange)] = workMs;
        if (atLowest && ++framesSinceChange == settleFrames) {
            framesSinceChange = 0;
            const bool keep = MedianOf(sinceAtLowest) < MedianOf(since) * worthwhile;
            automatic = keep ? Engine::RenderWorld::minResolutionScale : 1.0f;
            stage = keep ? Stage::Steering : Stage::Held;
            return true;
        }
        automatic = atLowest ? 1.0f : Engine::RenderWorld::minResolutionScale;
        return false;
    }
    since[static_cast<std::size_t>(framesSinceChange)] = workMs;
    if (++framesSinceChange < settleFrames) {
        return false;
    }
    framesSinceChange = 0;
    const double median = MedianOf(since);
    if (median > targetMs) {
        automatic = std::max(automatic - step, Engine::RenderWorld::minResolutionScale);
    } else if (median < targetMs * raiseBelow) {
        automatic = std::min(automatic + step, Engine::RenderWorld::maxResolutionScale);
    }
    return false;
}

}  // namespace Frontend
