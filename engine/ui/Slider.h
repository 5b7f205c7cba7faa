// A value between a minimum and a maximum, clamped.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

class Slider final : public Widget {
public:
    float GetValue() const { return value; }
    void SetValue(float next);
    float GetNormalizedValue() const {
        return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    Callbacks<float> onValueChanged;

private:
    float value = 0.0f;
};

}  // namespace Engine::UI
