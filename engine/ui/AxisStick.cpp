/*
 * Sums one or two axis pairs into a direction and raises the press signal when it leaves zero.
 */
#include "engine/ui/AxisStick.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace Engine::UI {

glm::vec2 AxisStick::Direction() const {
    const Input& input = Input::Of(GetRuntime());
    const auto read = [&](const std::string& horizontal, const std::string& vertical) {
        if (smoothed) {
            return glm::vec2(input.GetAxis(horizontal), input.GetAxis(vertical));
        }
        return glm::vec2(input.GetAxisRaw(horizontal), input.GetAxisRaw(vertical));
    };
    glm::vec2 direction = read(horizontalAxis, verticalAxis);
    if (!secondHorizontalAxis.empty()) {
        // Opposite pushes on the two pairs can cancel out, which counts as released.
        direction += read(secondHorizontalAxis, secondVerticalAxis);
    }
    return direction;
}

void AxisStick::Update() {
    if (Direction() == glm::vec2(0.0f)) {
        return;
    }
    const long long frame = GetRuntime().FrameCount();
    // Last held in frame 10, frame 11 continues the hold, while frame 12 takes it afresh.
    const bool taken = heldFrame < frame - 1;
    heldFrame = frame;
    if (taken) {
        onPress.Raise();
    }
}

}  // namespace Engine::UI
