// Places the active child widgets in a row, left to right, or in a column, top to bottom.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// The children keep their sizes.
class RowLayout final : public LayoutGroup {
public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    // Between neighbours, in canvas units.
    float spacing = 0.0f;
    // Fractions of the free space inside the padding: along the row it places the whole run, across it
    // each child; (0, 1) is the top left, (0.5, 0.5) the centre.
    glm::vec2 alignment{0.0f, 1.0f};

protected:
    void Arrange(const Rect& rect, const Rect& content, const std::vector<Widget*>& children) override;
};

}  // namespace Engine::UI
