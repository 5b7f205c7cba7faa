#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine::UI {

void Slider::SetValue(float next) {
    next = std::clamp(next, minValue, maxValue);
    if (next == value) {
        return;
    }
    value = next;
    onValueChanged.Raise(value);
}

}  // namespace Engine::UI
