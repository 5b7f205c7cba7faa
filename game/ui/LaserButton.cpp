/*
 * Forwards press and release to MyButton first, so its handling is done before eventClick tells
 * the listeners.
 */
#include "game/ui/LaserButton.h"

namespace UI::Buttons {

void LaserButton::OnPointerDown(const Engine::UI::PointerEvent& event) {
    MyButton::OnPointerDown(event);
    eventClick.Raise(true);
}

void LaserButton::OnPointerUp(const Engine::UI::PointerEvent& event, bool over) {
    MyButton::OnPointerUp(event, over);
    eventClick.Raise(false);
}

}  // namespace UI::Buttons
