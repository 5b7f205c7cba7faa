#include "engine/ui/Pointer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

struct Placed {
    Widget* widget;
    Rect rect;
    bool takesHits;
};

// Lays the tree out from the top, so each rect costs one step from its parent's instead of a walk up.
void Collect(const GameObject& object, const Widget::Placement& parent, glm::vec2 carried, bool hitsAllowed,
             const Widget::Placement& canvas, std::vector<Placed>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        hitsAllowed = hitsAllowed && group->blocksRaycasts && group->interactable;
    }
    Widget::Placement children = parent;
    glm::vec2 childCarried = carried + glm::vec2(object.GetTransform().GetLocalPosition());
    bool laidOut = false;
    for (const auto& component : object.GetComponents()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (widget == nullptr || !widget->IsAlive()) {
            continue;
        }
        const Widget::Placement placed = widget->PlaceIn(parent, carried);
        if (!laidOut) {
            children = placed;
            childCarried = glm::vec2(0.0f);
            laidOut = true;
        }
        if (widget->IsEnabled()) {
            out.push_back({widget, placed.CanvasRect(), hitsAllowed && widget->raycastTarget});
        }
    }
    // A canvas lays its children out over the whole canvas, whatever widgets it carries itself.
    if (object.GetComponent<Canvas>() != nullptr) {
        children = canvas;
        childCarried = glm::vec2(0.0f);
    }
    for (const GameObject* child : object.GetChildren()) {
        Collect(*child, children, childCarried, hitsAllowed, canvas, out);
    }
}

std::vector<Placed> Layout(Runtime& runtime) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* root : runtime.Roots()) {
        if (const auto* canvas = root->GetComponent<Canvas>()) {
            canvases.emplace_back(canvas->sortingOrder, root);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Widget::Placement canvas{CanvasScaler::Of(runtime).CanvasRect()};
    std::vector<Placed> placed;
    for (const auto& [order, root] : canvases) {
        Collect(*root, canvas, glm::vec2(0.0f), true, canvas, placed);
    }
    return placed;
}

bool IsUnder(const GameObject& object, const GameObject& top) {
    for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (at == &top) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Widget*> Pointer::DrawOrder(Runtime& runtime) {
    std::vector<Widget*> widgets;
    for (const Placed& placed : Layout(runtime)) {
        widgets.push_back(placed.widget);
    }
    return widgets;
}

Widget* Pointer::HitTest(Runtime& runtime, glm::vec2 point, const GameObject* skipped) {
    const std::vector<Placed> placed = Layout(runtime);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->takesHits && it->rect.Contains(point) &&
            (skipped == nullptr || !IsUnder(it->widget->GetGameObject(), *skipped))) {
            return it->widget;
        }
    }
    return nullptr;
}

}  // namespace Engine::UI
