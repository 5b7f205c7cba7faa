#include "frontend/ResolutionChooser.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/RenderWorld.h"

namespace Frontend {
namespace {

// Raised again only well below the target, so that the scale does not swing between two steps.
constexpr double raiseBelow = 0.6;

}  // namespace

ResolutionChooser::ResolutionChooser(bool softwareRenderer)
    : software(softwareRenderer), automatic(softwareRenderer ? softwareStart : 1.0f) {}

float ResolutionChooser::Scale(float setting) const {
    if (setting != Engine::RenderWorld::automaticResolution) {
        return std::clamp(setting, Engine::RenderWorld::minResolutionScale,
                          Engine::RenderWorld::maxResolutionScale);
    }
    return automatic;
}

void ResolutionChooser::Observe(double workMs) {
    if (!software) {
        return;
    }
    since[static_cast<std::size_t>(framesSinceChange)] = workMs;
    if (++framesSinceChange < settleFrames) {
        return;
    }
    framesSinceChange = 0;
    const auto middle = since.begin() + settleFrames / 2;
    std::nth_element(since.begin(), middle, since.end());
    if (*middle > targetMs) {
        automatic = std::max(automatic - step, Engine::RenderWorld::minResolutionScale);
    } else if (*middle < targetMs * raiseBelow) {
        automatic = std::min(automatic + step, Engine::RenderWorld::maxResolutionScale);
    }
}

}  // namespace Frontend
