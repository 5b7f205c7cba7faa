// A pressable image that raises its click signal when released over itself.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class Button : public PointerHandler {
public:
    Callbacks<> onClick;
    bool interactable = true;

    bool IsInteractable() const override { return interactable; }
    bool IsPressed() const { return pressed; }
    void OnPointerDown(glm::vec2 point) override;
    void OnPointerUp(glm::vec2 point, bool over) override;

private:
    bool pressed = false;
};

}  // namespace Engine::UI
