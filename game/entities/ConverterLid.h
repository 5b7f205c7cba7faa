// The converter station's lid: each frame it turns towards open or closed, as its animator's "Open" says.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"

namespace Entities::Converters {

class ConverterLid final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Animator> animator;
    // Turns about its own x axis from the turn it has at its first frame, which is closed; the lid lies
    // along its +z.
    Engine::Ref<Engine::GameObject> hinge;
    // Degrees the lid's front edge rises from closed to open, and the time that takes.
    float openAngle = 100.0f;
    float openSeconds = 0.2f;

    // 0 closed, 1 open.
    float GetOpenness() const { return openness; }

protected:
    void Start() override;
    void Update() override;

private:
    float openness = 0.0f;
    glm::quat closed{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Entities::Converters
