// An axis-aligned rectangle in canvas units: (0, 0) at the bottom left, y up.
#pragma once

#include <glm/vec2.hpp>

namespace Engine::UI {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
};

}  // namespace Engine::UI
