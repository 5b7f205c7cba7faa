// A stick driven by input axes instead of a finger: the movement keys or the mouse, and a gamepad's stick,
// stand in for the phone's joystick. Taking it is the axes leaving (0, 0), which raises the press signal.
#pragma once

#include <string>

#include "engine/ui/Stick.h"

namespace Engine::UI {

class AxisStick final : public Stick {
public:
    // The input's axis names ("Horizontal" and "Vertical", or "Mouse X" and "Mouse Y").
    std::string horizontalAxis;
    std::string verticalAxis;
    // A second pair read as well and added to the first (a gamepad's stick); none while empty.
    std::string secondHorizontalAxis;
    std::string secondVerticalAxis;
    // The smoothed values rather than the raw ones (for the mouse).
    bool smoothed = false;

    glm::vec2 Direction() const override;

protected:
    void Update() override;

private:
    // The last frame in which the stick was held; a stick hidden meanwhile is taken afresh when shown.
    long long heldFrame = -2;
};

}  // namespace Engine::UI
