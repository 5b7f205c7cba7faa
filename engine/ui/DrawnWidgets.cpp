#include "engine/ui/DrawnWidgets.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

float CanvasGroupAlpha(const GameObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group != nullptr ? group->alpha : 1.0f;
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* above = object.GetParent(); above != nullptr; above = above->GetParent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void DrawnWidgets::Add(Image& image) {
    Enter(image, nullptr);
}

void DrawnWidgets::Add(Text& text) {
    Enter(text, &text);
}

void DrawnWidgets::Enter(Widget& widget, Text* text) {
    widget.drawSlot = widgets.size();
    widgets.push_back(&widget);
    texts.push_back(text);
}

// The last one takes the freed slot, so leaving costs the same at any size.
void DrawnWidgets::Remove(Widget& widget) {
    Widget* last = widgets.back();
    widgets[widget.drawSlot] = last;
    texts[widget.drawSlot] = texts.back();
    last->drawSlot = widget.drawSlot;
    widgets.pop_back();
    texts.pop_back();
}

std::vector<std::size_t> DrawnWidgets::InWorldSlots() const {
    std::vector<std::size_t> shown;
    // The widgets of one parent mostly come together, and those of one root: the way up is walked once for
    // a parent, and a root's canvas looked up once.
    const GameObject* lastParent = nullptr;
    const GameObject* lastRoot = nullptr;
    bool lastInWorld = false;
    for (std::size_t slot = 0; slot < widgets.size(); ++slot) {
        const Widget* widget = widgets[slot];
        if (!widget->IsAlive() || !widget->IsEnabled() || !widget->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        const GameObject* parent = widget->GetGameObject().GetParent();
        if (parent == nullptr || parent != lastParent) {
            lastParent = parent;
            const GameObject& root = RootOf(widget->GetGameObject());
            if (&root != lastRoot) {
                lastRoot = &root;
                lastInWorld = !root.IsHidden() && root.GetComponent<Canvas>() == nullptr;
            }
        }
        if (lastInWorld) {
            shown.push_back(slot);
        }
    }
    return shown;
}

std::vector<DrawnWidgets::Hanging> DrawnWidgets::InWorldByPoint() const {
    std::vector<Hanging> hangings;
    std::unordered_map<const GameObject*, std::size_t> found;
    // The marks of one gauge mostly come one after another, siblings under their point: what a parent is
    // is found once for them.
    const GameObject* lastParent = nullptr;
    std::size_t lastIndex = 0;
    for (const std::size_t slot : InWorldSlots()) {
        Widget* widget = widgets[slot];
        Text* text = texts[slot];
        // Only images and texts are listed.
        Image* image = text == nullptr ? static_cast<Image*>(widget) : nullptr;
        Hanging::Part part{widget,
                           image,
                           text,
                           glm::vec2(widget->GetTransform().GetLocalPosition()),
                           widget->size * glm::vec2(widget->GetTransform().GetLocalScale()),
                           CanvasGroupAlpha(widget->GetGameObject())};
        const GameObject* parent = widget->GetGameObject().GetParent();
        if (parent != nullptr && parent == lastParent) {
            hangings[lastIndex].parts.push_back(part);
            continue;
        }
        const GameObject* anchor = parent;
        while (anchor != nullptr && anchor->GetComponent<Widget>() != nullptr) {
            const glm::vec2 scale(anchor->GetTransform().GetLocalScale());
            part.offset = glm::vec2(anchor->GetTransform().GetLocalPosition()) + scale * part.offset;
            part.size *= scale;
            part.alpha *= CanvasGroupAlpha(*anchor);
            anchor = anchor->GetParent();
        }
        const GameObject* point = anchor;
        if (point == nullptr) {
            point = &widget->GetGameObject();
            part.alpha = 1.0f;
        }
        const auto [at, added] = found.emplace(point, hangings.size());
        if (added) {
            float alpha = 1.0f;
            for (const GameObject* above = point; above != nullptr; above = above->GetParent()) {
                alpha *= CanvasGroupAlpha(*above);
            }
            hangings.push_back({point, alpha, {}});
        }
        hangings[at->second].parts.push_back(part);
        // Only a parent that is the point itself says the same for its next widget.
        lastParent = anchor == parent ? parent : nullptr;
        lastIndex = at->second;
    }
    Order order;
    std::vector<std::pair<Order::Standing, Hanging::Part>> keyed;
    for (Hanging& hanging : hangings) {
        if (hanging.parts.size() < 2) {
            continue;
        }
        keyed.clear();
        for (const Hanging::Part& part : hanging.parts) {
            keyed.emplace_back(order.StandingOf(*part.widget), part);
        }
        std::sort(keyed.begin(), keyed.end(),
                  [&order](const auto& a, const auto& b) { return order(a.first, b.first); });
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            hanging.parts[i] = keyed[i].second;
        }
    }
    return hangings;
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

bool DrawnWidgets::Order::operator()(const GameObject& a, const GameObject& b) {
    return &a != &b && Before(a, b);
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
