/*
 * Pointer down and up only track the pressed state; the click signal comes separately.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerDown(const PointerEvent&) {
    pressed = true;
}

void Button::OnPointerUp(const PointerEvent&, bool) {
    pressed = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    onClick.Raise();
}

}  // namespace Engine::UI
