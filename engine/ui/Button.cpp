#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerDown(glm::vec2) {
    pressed = interactable;
}

void Button::OnPointerUp(glm::vec2, bool over) {
    const bool click = pressed && over && interactable;
    pressed = false;
    if (click) {
        onClick.Raise();
    }
}

}  // namespace Engine::UI
