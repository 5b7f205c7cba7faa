#include "engine/ui/RowLayout.h"

#include "engine/ui/Widget.h"

namespace Engine::UI {

void RowLayout::Arrange(const Rect& rect, const Rect& content, const std::vector<Widget*>& children) {
    const bool horizontal = direction == Direction::Horizontal;
    // Along is x for a row, y for a column; the sizes are taken before anything moves.
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    std::vector<glm::vec2> sizes;
    float run = 0.0f;
    for (const Widget* child : children) {
        sizes.push_back(child->SizeIn(rect));
        run += sizes.back()[along];
    }
    if (!children.empty()) {
        run += spacing * static_cast<float>(children.size() - 1);
    }
    const glm::vec2 space = content.Size();
    // A row runs from its left end, a column from its top end.
    float cursor = horizontal ? content.min.x + alignment.x * (space.x - run)
                              : content.max.y - (1.0f - alignment.y) * (space.y - run);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 size = sizes[i];
        glm::vec2 min;
        min[across] = content.min[across] + alignment[across] * (space[across] - size[across]);
        if (horizontal) {
            min[along] = cursor;
            cursor += size[along] + spacing;
        } else {
            min[along] = cursor - size[along];
            cursor -= size[along] + spacing;
        }
        children[i]->SetRectIn(rect, {min, min + size});
    }
}

}  // namespace Engine::UI
