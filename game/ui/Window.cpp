#include "game/ui/Window.h"

#include "engine/core/GameObject.h"

namespace UI::Windows {

void Window::OnInitialize() {
    background = GetGameObject().GetChild(0);
}

}  // namespace UI::Windows
