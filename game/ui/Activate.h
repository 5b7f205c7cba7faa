// Switching the scene object of a widget or an object held by a handle that may be empty.
#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace UI {

template <class T>
void SetActive(const Engine::Ref<T>& target, bool value) {
    if (!target) {
        return;
    }
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        target->SetActive(value);
    } else {
        target->GetGameObject().SetActive(value);
    }
}

}  // namespace UI
