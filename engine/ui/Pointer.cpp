#include "engine/ui/Pointer.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

Widget* AsShownWidget(Component& component) {
    auto* widget = dynamic_cast<Widget*>(&component);
    return widget != nullptr && widget->IsAlive() && widget->IsEnabled() ? widget : nullptr;
}

void Collect(const GameObject& object, std::vector<Widget*>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.GetComponents()) {
        if (Widget* widget = AsShownWidget(*component)) {
            out.push_back(widget);
        }
    }
    for (const GameObject* child : object.GetChildren()) {
        Collect(*child, out);
    }
}

// What one object holds that the layout and the hits depend on, found in one pass over its components:
// this runs for every object at every pointer event.
struct Holdings {
    const CanvasGroup* group = nullptr;
    bool canvas = false;
    // The first widget lays out the children; objects with more than one are rare.
    Widget* first = nullptr;
    bool more = false;
};

Holdings Survey(const GameObject& object) {
    Holdings holdings;
    for (const auto& component : object.GetComponents()) {
        if (!component->IsAlive()) {
            continue;
        }
        const Component& held = *component;
        if (auto* widget = dynamic_cast<Widget*>(component.get())) {
            if (holdings.first == nullptr) {
                holdings.first = widget;
            } else {
                holdings.more = true;
            }
        } else if (typeid(held) == typeid(CanvasGroup)) {
            // Both classes are final, so the exact class finds them, for less than a cast costs.
            if (holdings.group == nullptr) {
                holdings.group = static_cast<const CanvasGroup*>(component.get());
            }
        } else if (typeid(held) == typeid(Canvas)) {
            holdings.canvas = true;
        }
    }
    return holdings;
}

bool TakesHitAt(Widget& widget, const Widget::Placement& placed, glm::vec2 point) {
    return widget.IsEnabled() && widget.raycastTarget && placed.CanvasRect().Contains(point);
}

// The drawing order backwards, topmost first, so the search ends at the first hit; laid out from the top
// down, so each rect costs one step from its parent's instead of a walk up.
Widget* FindHit(const GameObject& object, const Widget::Placement& parent, glm::vec2 carried,
                const Widget::Placement& canvas, glm::vec2 point, const GameObject* skipped) {
    if (!object.ActiveSelf() || &object == skipped) {
        return nullptr;
    }
    const Holdings holdings = Survey(object);
    // Nothing under a group that lets hits through takes one.
    if (holdings.group != nullptr && (!holdings.group->blocksRaycasts || !holdings.group->interactable)) {
        return nullptr;
    }
    Widget::Placement firstPlaced;
    Widget::Placement children = parent;
    glm::vec2 childCarried = carried + glm::vec2(object.GetTransform().GetLocalPosition());
    if (holdings.first != nullptr) {
        firstPlaced = holdings.first->PlaceIn(parent, carried);
        children = firstPlaced;
        childCarried = glm::vec2(0.0f);
    }
    // A canvas lays its children out over the whole canvas, whatever widgets it carries itself.
    if (holdings.canvas) {
        children = canvas;
        childCarried = glm::vec2(0.0f);
    }
    const auto& below = object.GetChildren();
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        if (Widget* hit = FindHit(**it, children, childCarried, canvas, point, skipped)) {
            return hit;
        }
    }
    if (!holdings.more) {
        return holdings.first != nullptr && TakesHitAt(*holdings.first, firstPlaced, point) ? holdings.first
                                                                                            : nullptr;
    }
    const auto& components = object.GetComponents();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (Widget* widget = AsShownWidget(**it);
            widget != nullptr && TakesHitAt(*widget, widget->PlaceIn(parent, carried), point)) {
            return widget;
        }
    }
    return nullptr;
}

std::vector<GameObject*> CanvasesInOrder(Runtime& runtime) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* root : runtime.Roots()) {
        if (const auto* canvas = root->GetComponent<Canvas>()) {
            canvases.emplace_back(canvas->sortingOrder, root);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> roots;
    for (const auto& [order, root] : canvases) {
        roots.push_back(root);
    }
    return roots;
}

}  // namespace

std::vector<Widget*> Pointer::DrawOrder(Runtime& runtime) {
    std::vector<Widget*> widgets;
    for (const GameObject* root : CanvasesInOrder(runtime)) {
        Collect(*root, widgets);
    }
    return widgets;
}

Widget* Pointer::HitTest(Runtime& runtime, glm::vec2 point, const GameObject* skipped) {
    const Widget::Placement canvas{CanvasScaler::Of(runtime).CanvasRect()};
    const std::vector<GameObject*> roots = CanvasesInOrder(runtime);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (Widget* hit = FindHit(**it, canvas, glm::vec2(0.0f), canvas, point, skipped)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace Engine::UI
