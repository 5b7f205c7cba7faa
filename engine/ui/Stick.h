// A two-axis control with a press signal: the phone's on-screen joystick, or what stands in for it on a
// desktop (the movement keys, the mouse), so the game reads and teaches either the same way.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Callbacks.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

class Stick : public Widget {
public:
    // Raised as the stick is taken; a listener may clear it.
    Callbacks<> onPress;

    // Where it is held this frame; (0, 0) when let go.
    virtual glm::vec2 Direction() const = 0;
};

}  // namespace Engine::UI
