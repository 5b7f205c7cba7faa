// Base of the layout components, which place the active child widgets inside their own widget's rect.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Padding.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

class Widget;

// They arrange once everything has moved in a frame, and whenever asked, so slots added in a frame are in
// place before it is drawn and before the next pointer dispatch.
class LayoutGroup : public Component {
public:
    Padding padding;

    void Rebuild();

protected:
    // Also as it first wakes, so a panel shown in a frame is laid out before the next pointer dispatch.
    void Awake() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
    // `rect` is the layout widget's own, in the units its children lay out in; `content` is that less the
    // padding.
    virtual void Arrange(const Rect& rect, const Rect& content, const std::vector<Widget*>& children) = 0;

private:
    bool reportedNoWidget = false;
};

}  // namespace Engine::UI
