// One pointer's event as a handler sees it, in canvas units.
#pragma once

#include <glm/vec2.hpp>

namespace Engine::UI {

struct PointerEvent {
    // 0 for the mouse, others for fingers.
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Moved since the pointer's previous event.
    glm::vec2 delta{0.0f};
};

}  // namespace Engine::UI
