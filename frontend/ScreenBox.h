// A widget's rect in window pixels, by its top left and bottom right corners, as drawing wants it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Rect.h"

namespace Frontend {

struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // The canvas counts y up from the bottom, the window down from the top: the rect's top edge becomes the
    // box's first corner.
    static ScreenBox Of(const Engine::UI::CanvasScaler& scaler, const Engine::UI::Rect& rect);

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    ScreenBox Grown(float by) const { return {min - by, max + by}; }
};

}  // namespace Frontend
