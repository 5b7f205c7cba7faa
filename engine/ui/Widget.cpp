#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine::UI {

Rect Widget::GetCanvasRect() const {
    glm::vec2 center(referenceWidth * 0.5f, referenceHeight * 0.5f);
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (object->GetComponent<Canvas>() != nullptr) {
            break;
        }
        const glm::vec3 local = object->GetTransform().GetLocalPosition();
        center += glm::vec2(local.x, local.y);
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

float Widget::GroupAlpha() const {
    float alpha = 1.0f;
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool Widget::GroupsAllowPointer() const {
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>();
            group != nullptr && (!group->blocksRaycasts || !group->interactable)) {
            return false;
        }
    }
    return true;
}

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

void Slider::SetValue(float next) {
    next = std::clamp(next, minValue, maxValue);
    if (next == value) {
        return;
    }
    value = next;
    onValueChanged.Raise(value);
}

}  // namespace Engine::UI
