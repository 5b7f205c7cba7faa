#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine::UI {

void Slider::SetValue(float next) {
    next = std::clamp(next, minValue, maxValue);
    // The fill is set even when the value stays, so a fill bound after the value still shows it.
    if (Widget* fill = fillRect.Get()) {
        fill->anchorMax.x = maxValue > minValue ? (next - minValue) / (maxValue - minValue) : 0.0f;
    }
    if (next == value) {
        return;
    }
    value = next;
    onValueChanged.Raise(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnPointerMove(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 point) {
    const Rect rect = GetCanvasRect();
    const float width = rect.Size().x;
    if (width <= 0.0f) {
        return;
    }
    const float across = std::clamp((point.x - rect.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue + across * (maxValue - minValue));
}

}  // namespace Engine::UI
