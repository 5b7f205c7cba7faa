#include "game/ui/LaserButton.h"

namespace UI::Buttons {

void LaserButton::OnPointerDown(const Engine::UI::PointerEvent& event) {
    MyButton::OnPointerDown(event);
    if (eventClick) {
        eventClick(true);
    }
}

void LaserButton::OnPointerUp(const Engine::UI::PointerEvent& event, bool over) {
    MyButton::OnPointerUp(event, over);
    if (eventClick) {
        eventClick(false);
    }
}

}  // namespace UI::Buttons
