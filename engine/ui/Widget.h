// Base of the interface widgets: a rectangle anchored in its parent's rectangle and placed by its pivot.
#pragma once

#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

// The anchors are fractions of the parent's rect: equal anchors pin a point, apart ones stretch over the
// span between them. The pivot is a fraction of the widget's own rect; the object's local position (x, y)
// is the pivot's offset from the anchors' point, and its local scale (x, y) scales the rect and everything
// under it about the pivot. A widget right under a canvas anchors to the whole canvas; an object without a
// widget passes its local position on to its children. The first widget on an object lays out its
// children.
class Widget : public Component {
public:
    // Where a widget lies: its rect in the units its parent lays out in, and how those units map to the
    // canvas (the scales of this widget and of the widgets above it).
    struct Placement {
        Rect rect;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};

        Rect CanvasRect() const;
    };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    // Added to the span between the anchors: the whole size when they meet.
    glm::vec2 size{100.0f, 100.0f};
    // Whether the widget takes pointer hits.
    bool raycastTarget = true;

    Rect GetCanvasRect() const;
    Placement GetPlacement() const;
    // Placed in a parent that lays out as `parent`; `carried` adds the local positions of the objects
    // without widgets in between.
    Placement PlaceIn(const Placement& parent, glm::vec2 carried) const;
    // The rect's size inside a parent's rect (stretched anchors take their share of it).
    glm::vec2 SizeIn(const Rect& parentRect) const;
    // Sets the size and the local position so that the rect becomes `target`, in the parent's units.
    void SetRectIn(const Rect& parentRect, const Rect& target);
    // The product of the canvas groups above, this object's own included.
    float GroupAlpha() const;

private:
    friend class DrawnWidgets;

    // The anchors' corners in the parent's rect.
    Rect AnchorsIn(const Rect& parentRect) const;

    std::size_t drawSlot = 0;  // place in the runtime's list of drawn widgets, while an image or text
};

}  // namespace Engine::UI
