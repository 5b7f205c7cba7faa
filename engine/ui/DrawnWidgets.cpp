#include "engine/ui/DrawnWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

constexpr std::size_t fewSiblings = 64;

const GameObject& RootOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    return *root;
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* above = object.GetParent(); above != nullptr; above = above->GetParent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void DrawnWidgets::Add(Widget& widget) {
    widget.drawSlot = widgets.size();
    widgets.push_back(&widget);
}

// The last one takes the freed slot, so leaving costs the same at any size.
void DrawnWidgets::Remove(Widget& widget) {
    Widget* last = widgets.back();
    widgets[widget.drawSlot] = last;
    last->drawSlot = widget.drawSlot;
    widgets.pop_back();
}

std::vector<Widget*> DrawnWidgets::InWorld() const {
    std::vector<Widget*> shown;
    // The widgets of one root mostly come together: its canvas is looked up once for them.
    const GameObject* lastRoot = nullptr;
    bool lastInWorld = false;
    for (Widget* widget : widgets) {
        if (!widget->IsAlive() || !widget->IsEnabled() || !widget->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        const GameObject& root = RootOf(widget->GetGameObject());
        if (&root != lastRoot) {
            lastRoot = &root;
            lastInWorld = !root.IsHidden() && root.GetComponent<Canvas>() == nullptr;
        }
        if (lastInWorld) {
            shown.push_back(widget);
        }
    }
    return shown;
}

DrawnWidgets::Order::Standing DrawnWidgets::Order::StandingOf(const Component& component) {
    const GameObject& object = component.GetGameObject();
    const auto& components = object.GetComponents();
    const auto slot = std::find_if(components.begin(), components.end(),
                                   [&](const auto& held) { return held.get() == &component; });
    const GameObject* parent = object.GetParent();
    std::size_t place = 0;
    // Among a few siblings a look along them is quicker than learning their places.
    if (parent != nullptr && parent->GetChildren().size() <= fewSiblings) {
        const auto& siblings = parent->GetChildren();
        place =
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
    } else {
        place = PlaceOf(object);
    }
    return {&component, parent, place, static_cast<std::size_t>(slot - components.begin())};
}

bool DrawnWidgets::Order::operator()(const Standing& a, const Standing& b) {
    if (a.parent != b.parent) {
        return Before(a.component->GetGameObject(), b.component->GetGameObject());
    }
    return a.place != b.place ? a.place < b.place : a.slot < b.slot;
}

bool DrawnWidgets::Order::Before(const GameObject& a, const GameObject& b) {
    const GameObject* x = &a;
    const GameObject* y = &b;
    // Up to the same depth: where one object holds the other, the holder's components come first.
    int xDepth = DepthOf(*x);
    int yDepth = DepthOf(*y);
    for (; xDepth > yDepth; --xDepth) {
        if (x->GetParent() == y) {
            return false;
        }
        x = x->GetParent();
    }
    for (; yDepth > xDepth; --yDepth) {
        if (y->GetParent() == x) {
            return true;
        }
        y = y->GetParent();
    }
    // Then up together to the children of one parent, or to two roots.
    while (x->GetParent() != y->GetParent()) {
        x = x->GetParent();
        y = y->GetParent();
    }
    return PlaceOf(*x) < PlaceOf(*y);
}

std::size_t DrawnWidgets::Order::PlaceOf(const GameObject& object) {
    if (const auto found = places.find(&object); found != places.end()) {
        return found->second;
    }
    // Learns the places of all its siblings at once: a sort asks about them in turn.
    const std::vector<GameObject*> siblings =
        object.GetParent() != nullptr ? object.GetParent()->GetChildren() : object.GetRuntime().Roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        places.emplace(siblings[i], i);
    }
    return places.at(&object);
}

}  // namespace Engine::UI
