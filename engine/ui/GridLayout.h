// Places the active child widgets in cells of one size, row by row from the top left.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// Each child is given its cell's size.
class GridLayout final : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    // Cells in a row; fewer than one counts as one.
    int columns = 1;

protected:
    void Arrange(const Rect& rect, const Rect& content, const std::vector<Widget*>& children) override;
};

}  // namespace Engine::UI
