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
    : software(softwareRenderer), stage(softwareRenderer ? Stage::WarmingUp : Stage::Held) {}

float ResolutionChooser::Scale(float setting) const {
    if (setting != Engine::RenderWorld::automaticResolution) {
        return std::clamp(setting, Engine::RenderWorld::minResolutionScale,
                          Engine::RenderWorld::maxResolutionScale);
    }
    return automatic;
}

void ResolutionChooser::Observe(double workMs) {
    if (stage == Stage::Held) {
        return;
    }
    if (stage == Stage::WarmingUp) {
        if (++warmedUp >= warmUpFrames) {
            stage = Stage::TryingFull;
        }
        return;
    }
    since[static_cast<std::size_t>(framesSinceChange)] = workMs;
    if (++framesSinceChange < settleFrames) {
        return;
    }
    framesSinceChange = 0;
    const auto middle = since.begin() + settleFrames / 2;
    std::nth_element(since.begin(), middle, since.end());
    const double median = *middle;
    switch (stage) {
        case Stage::TryingFull:
            fullMs = median;
            automatic = Engine::RenderWorld::minResolutionScale;
            stage = Stage::TryingLowest;
            break;
        case Stage::TryingLowest:
            if (median < fullMs * worthwhile) {
                stage = Stage::Steering;
            } else {
                automatic = 1.0f;
                stage = Stage::Held;
            }
            break;
        case Stage::Steering:
            if (median > targetMs) {
                automatic = std::max(automatic - step, Engine::RenderWorld::minResolutionScale);
            } else if (median < targetMs * raiseBelow) {
                automatic = std::min(automatic + step, Engine::RenderWorld::maxResolutionScale);
            }
            break;
        case Stage::WarmingUp:
        case Stage::Held:
            break;
    }
}

}  // namespace Frontend
