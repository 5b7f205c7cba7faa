/*
 * Turns each child's index into a column and row and hands it that cell's rectangle.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace Engine::UI {

void GridLayout::Arrange(const Rect& rect, const Rect& content, const std::vector<Widget*>& children) {
    const std::size_t perRow = static_cast<std::size_t>(std::max(columns, 1));
    const glm::vec2 step = cellSize + spacing;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float column = static_cast<float>(i % perRow);
        const float row = static_cast<float>(i / perRow);
        // Y grows upward, so rows step down from the top edge: with 3 columns, index 4 lands in
        // column 1, row 1.
        const glm::vec2 min(content.min.x + column * step.x, content.max.y - row * step.y - cellSize.y);
        children[i]->SetRectIn(rect, {min, min + cellSize});
    }
}

}  // namespace Engine::UI
