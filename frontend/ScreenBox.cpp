// Widgets' rects from the canvas onto the window.
#include "frontend/ScreenBox.h"

namespace Frontend {

ScreenBox ScreenBox::Of(const Engine::UI::CanvasScaler& scaler, const Engine::UI::Rect& rect) {
    return {scaler.ToWindow({rect.min.x, rect.max.y}), scaler.ToWindow({rect.max.x, rect.min.y})};
}

}  // namespace Frontend
