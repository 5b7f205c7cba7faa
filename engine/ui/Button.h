// A pressable image that raises its click signal when released over itself.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class Button : public Image, public PointerHandler {
public:
    Callbacks<> onClick;
    bool interactable = true;
    // A gamepad's focus is on it (`Focus` sets it); it is drawn marked.
    bool focused = false;

    bool IsInteractable() const override { return interactable; }
    bool IsPressed() const { return pressed; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool pressed = false;
};

}  // namespace Engine::UI
