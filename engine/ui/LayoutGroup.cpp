/*
 * Gathers the widget's rect, the padded area inside it and the children that take part, then
 * passes them to the subclass's Arrange, which does the placing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

void LayoutGroup::Rebuild() {
    const Widget* container = GetComponent<Widget>();
    if (container == nullptr) {
        // Once: the layout runs every frame.
        if (!reportedNoWidget) {
            reportedNoWidget = true;
            Log::Error(GetClass().FullName() + " on " + GetGameObject().GetName() +
                       " has no widget to lay out in");
        }
        return;
    }
    const Rect rect = container->GetPlacement().rect;
    // With y running up, the bottom padding raises min and the top padding lowers max: (0, 0) to
    // (200, 100) with 10 on each side leaves (10, 10) to (190, 90).
    const Rect content{rect.min + glm::vec2(padding.left, padding.bottom),
                       rect.max - glm::vec2(padding.right, padding.top)};
    std::vector<Widget*> children;
    for (const GameObject* child : GetGameObject().GetChildren()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (Widget* widget = child->GetComponent<Widget>(); widget != nullptr && widget->IsEnabled()) {
            children.push_back(widget);
        }
    }
    Arrange(rect, content, children);
}

}  // namespace Engine::UI
