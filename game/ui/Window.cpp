/*
 * Finds a window's parts by their place in the object tree and says its captions again from their
 * keys. The background must stay the first child, and the canvas group must sit on the
 * background's first child. Before OnInitialize, IsShown is false.
 */
#include "game/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/services/Localizator.h"

namespace UI::Windows {

void Window::OnInitialize() {
    background = GetGameObject().GetChild(0);
    Engine::GameObject* first = background ? background->GetChild(0) : nullptr;
    substrate = first != nullptr ? first->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
}

void Window::Relabel() {
    for (const Caption& caption : captions) {
        if (caption.text) {
            caption.text->SetText(Localization::Localizator::GetTextUI(caption.key));
        }
    }
}

bool Window::IsShown() const {
    return background && background->ActiveSelf();
}

}  // namespace UI::Windows
