#include "engine/ui/AxisStick.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace Engine::UI {

glm::vec2 AxisStick::Direction() const {
    const Input& input = Input::Of(GetRuntime());
    if (smoothed) {
        return {input.GetAxis(horizontalAxis), input.GetAxis(verticalAxis)};
    }
    return {input.GetAxisRaw(horizontalAxis), input.GetAxisRaw(verticalAxis)};
}

void AxisStick::Update() {
    if (Direction() == glm::vec2(0.0f)) {
        return;
    }
    const long long frame = GetRuntime().FrameCount();
    const bool taken = heldFrame < frame - 1;
    heldFrame = frame;
    if (taken) {
        onPress.Raise();
    }
}

}  // namespace Engine::UI
