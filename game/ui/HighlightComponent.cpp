/*
 * Pulses an image by looping a fade of its alpha, and hides it when switched off. Init finds the
 * image, from Start or from an earlier EnableHighlight; without one, neither switch does anything.
 */
#include "game/ui/HighlightComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace UI {

HighlightComponent* HighlightComponent::Find(Engine::GameObject& control) {
    if (auto* own = control.GetComponent<HighlightComponent>()) {
        return own;
    }
    // The search goes depth first in child order, and an inactive child is skipped with everything
    // below it.
    for (Engine::GameObject* child : control.GetChildren()) {
        if (child->ActiveSelf()) {
            if (HighlightComponent* found = Find(*child)) {
                return found;
            }
        }
    }
    return nullptr;
}

void HighlightComponent::Init() {
    Engine::GameObject* first = GetGameObject().GetChild(0);
    image = first != nullptr ? first->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) {
        Engine::Log::Error("Not have image in highlight component");
    }
    isInit = true;
}

void HighlightComponent::EnableHighlight() {
    if (!isInit) {
        Init();
    }
    if (!image) {
        return;
    }
    image->GetGameObject().SetActive(true);
    // A pulse already running is replaced, so two never fight over the alpha.
    tweenAnim.Kill();
    image->SetAlpha(0.3f);
    // The fade starts from the alpha just set, and -1 repeats it until it is killed.
    tweenAnim = GetRuntime()
                    .GetTweens()
                    .Fade(*image, 1.0f, 0.5)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetEase(Engine::Ease::Linear);
}

void HighlightComponent::DisableHighlight() {
    if (!image) {
        return;
    }
    image->GetGameObject().SetActive(false);
    tweenAnim.Complete();
    tweenAnim.Kill();
    // The pulse can stop at a low alpha, so the image is put back to full.
    image->SetAlpha(1.0f);
}

}  // namespace UI
