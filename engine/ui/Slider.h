// A value between a minimum and a maximum, clamped; its fill shows it, a pointer pressed or dragged on it
// sets it, and a gamepad's focus on it steps it sideways.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

class Slider final : public Widget, public PointerHandler {
public:
    float GetValue() const { return value; }
    // Clamped; the fill follows at once, and the listeners hear of a change.
    void SetValue(float next);
    float GetNormalizedValue() const {
        return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Stretched over the slider from its left edge: its right anchor is set to the normalised value.
    Ref<Widget> fillRect;
    bool interactable = true;
    // A gamepad's focus is on it (`Focus` sets it); it is drawn marked.
    bool focused = false;
    Callbacks<float> onValueChanged;

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event) override;

private:
    // The pointer's x across the slider's rect.
    void SetFromPointer(glm::vec2 point);

    float value = 0.0f;
};

}  // namespace Engine::UI
