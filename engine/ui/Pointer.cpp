#include "engine/ui/Pointer.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

std::map<int, Ref<PointerHandler>>& Pressed() {
    static std::map<int, Ref<PointerHandler>> pressed;
    return pressed;
}

void Collect(GameObject& object, std::vector<Widget*>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.GetComponents()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get());
            widget != nullptr && widget->IsActiveAndEnabled()) {
            out.push_back(widget);
        }
    }
    for (GameObject* child : object.GetChildren()) {
        Collect(*child, out);
    }
}

PointerHandler* HandlerFor(Widget& hit) {
    for (GameObject* object = &hit.GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (auto* handler = object->GetComponent<PointerHandler>()) {
            return handler;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<Widget*> Pointer::DrawOrder(Runtime& runtime) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* root : runtime.Roots()) {
        if (auto* canvas = root->GetComponent<Canvas>()) {
            canvases.emplace_back(canvas->sortingOrder, root);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Widget*> widgets;
    for (auto& [order, root] : canvases) {
        Collect(*root, widgets);
    }
    return widgets;
}

Widget* Pointer::HitTest(Runtime& runtime, glm::vec2 point) {
    const std::vector<Widget*> widgets = DrawOrder(runtime);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* widget = *it;
        if (widget->raycastTarget && widget->GroupsAllowPointer() &&
            widget->GetCanvasRect().Contains(point)) {
            return widget;
        }
    }
    return nullptr;
}

void Pointer::Down(Runtime& runtime, glm::vec2 point, int pointerId) {
    Widget* hit = HitTest(runtime, point);
    PointerHandler* handler = hit != nullptr ? HandlerFor(*hit) : nullptr;
    if (handler == nullptr || !handler->IsInteractable()) {
        Pressed().erase(pointerId);
        return;
    }
    Pressed()[pointerId] = handler;
    handler->OnPointerDown(point);
}

void Pointer::Move(Runtime&, glm::vec2 point, int pointerId) {
    auto found = Pressed().find(pointerId);
    if (found != Pressed().end() && found->second) {
        found->second->OnPointerDrag(point);
    }
}

void Pointer::Up(Runtime& runtime, glm::vec2 point, int pointerId) {
    auto found = Pressed().find(pointerId);
    if (found == Pressed().end()) {
        return;
    }
    const Ref<PointerHandler> handler = found->second;
    Pressed().erase(found);
    if (!handler) {
        return;
    }
    Widget* hit = HitTest(runtime, point);
    const bool over = hit != nullptr && HandlerFor(*hit) == handler.Get();
    handler->OnPointerUp(point, over);
}

void Pointer::Click(Runtime& runtime, const Widget& widget, int pointerId) {
    const glm::vec2 center = widget.GetCanvasRect().Center();
    Down(runtime, center, pointerId);
    Up(runtime, center, pointerId);
}

}  // namespace Engine::UI
