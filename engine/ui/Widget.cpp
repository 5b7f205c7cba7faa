/*
 * Works out where a widget lies on the canvas from its anchors, pivot, size and local transform.
 * GetCanvasRect asks GetPlacement, which collects the objects up to the canvas and then runs
 * PlaceIn from the outermost one down, each result being the space the next is placed in. Nothing
 * is cached, so a changed anchor or transform shows in the next call, and every call walks the
 * parents again. SetRectIn goes the other way, from a wanted rect to size and local position.
 */
#include "engine/ui/Widget.h"

#include <vector>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine::UI {

Rect Widget::Placement::CanvasRect() const {
    // A negative scale mirrors the rect; its corners swap but it stays a rect.
    const glm::vec2 a = offset + scale * rect.min;
    const glm::vec2 b = offset + scale * rect.max;
    return {glm::min(a, b), glm::max(a, b)};
}

Rect Widget::GetCanvasRect() const {
    return GetPlacement().CanvasRect();
}

Widget::Placement Widget::GetPlacement() const {
    // The objects between this one and its canvas, nearest first; they are laid out from the canvas down.
    std::vector<const GameObject*> above;
    for (const GameObject* object = GetGameObject().GetParent();
         object != nullptr && object->GetComponent<Canvas>() == nullptr; object = object->GetParent()) {
        above.push_back(object);
    }
    // The canvas itself is the outermost space, with scale 1 and offset 0, so its units are the
    // canvas units.
    Placement space{CanvasScaler::Of(GetRuntime()).CanvasRect()};
    glm::vec2 carried(0.0f);
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        if (const Widget* widget = (*it)->GetComponent<Widget>()) {
            space = widget->PlaceIn(space, carried);
            // PlaceIn has already worked this offset into the widget's rect; keeping it would
            // shift the children twice.
            carried = glm::vec2(0.0f);
        } else {
            // Only the position is passed on: the scale of an object without a widget does not
            // reach its children.
            carried += glm::vec2((*it)->GetTransform().GetLocalPosition());
        }
    }
    return PlaceIn(space, carried);
}

Rect Widget::AnchorsIn(const Rect& parentRect) const {
    const glm::vec2 span = parentRect.Size();
    return {parentRect.min + anchorMin * span, parentRect.min + anchorMax * span};
}

Widget::Placement Widget::PlaceIn(const Placement& parent, glm::vec2 carried) const {
    const Rect anchors = AnchorsIn(parent.rect);
    // A negative size insets a stretched widget: in a parent 800 wide, anchors 0.25 and 0.75 span
    // 400, and a size of -20 leaves 380.
    const glm::vec2 extent = anchors.Size() + size;
    const glm::vec2 pivotPoint =
        glm::mix(anchors.min, anchors.max, pivot) + carried + glm::vec2(GetTransform().GetLocalPosition());
    const glm::vec2 scale(GetTransform().GetLocalScale());
    Placement placed;
    placed.rect.min = pivotPoint - pivot * extent;
    placed.rect.max = placed.rect.min + extent;
    // Scaling about the pivot, then by the scales above: canvas = parent(pivot + scale * (x - pivot)).
    placed.scale = parent.scale * scale;
    // This keeps the pivot still while the rest scales. With an unscaled parent, a pivot at 100
    // and a scale of 2, the offset is -100: 100 maps to 100 and 150 maps to 200.
    placed.offset = parent.offset + parent.scale * pivotPoint * (1.0f - scale);
    return placed;
}

glm::vec2 Widget::SizeIn(const Rect& parentRect) const {
    return AnchorsIn(parentRect).Size() + size;
}

void Widget::SetRectIn(const Rect& parentRect, const Rect& target) {
    const Rect anchors = AnchorsIn(parentRect);
    size = target.Size() - anchors.Size();
    // PlaceIn solved for the local position, with nothing carried and the widget's own scale left
    // out. The depth is kept as it was.
    const glm::vec2 position = target.min + pivot * target.Size() - glm::mix(anchors.min, anchors.max, pivot);
    Transform& transform = GetTransform();
    transform.SetLocalPosition({position.x, position.y, transform.GetLocalPosition().z});
}

float Widget::GroupAlpha() const {
    float alpha = 1.0f;
    // Unlike GetPlacement, this walk does not stop at the canvas but goes on to the root, so
    // groups on or above the canvas count too.
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace Engine::UI
