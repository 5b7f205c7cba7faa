#include "game/entities/ConverterLid.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"

namespace Entities::Converters {

void ConverterLid::Start() {
    if (hinge) {
        closed = hinge->GetTransform().GetLocalRotation();
    }
}

void ConverterLid::Update() {
    const float target = animator && animator->GetBool("Open") ? 1.0f : 0.0f;
    if (openness == target) {
        return;
    }
    const auto step = static_cast<float>(GetRuntime().DeltaTime()) / std::max(openSeconds, 1e-3f);
    openness = target > openness ? std::min(openness + step, target) : std::max(openness - step, target);
    if (!hinge) {
        return;
    }
    // Eased at both ends, like a lid on a spring; turning about -x lifts the front edge, which lies along +z.
    const float eased = openness * openness * (3.0f - 2.0f * openness);
    hinge->GetTransform().SetLocalRotation(
        closed * glm::angleAxis(glm::radians(-openAngle * eased), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace Entities::Converters
