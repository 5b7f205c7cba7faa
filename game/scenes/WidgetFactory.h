// Makes widgets from their layouts, for the scene builders.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameContent.h"

namespace Scenes {

// A root object with a canvas; roots with a higher order are drawn on top.
Engine::GameObject& MakeCanvas(Engine::Runtime& runtime, const std::string& name, int sortingOrder);

template <class T>
T& MakeWidget(Engine::Runtime& runtime, Engine::GameObject& parent, const std::string& name,
              const WidgetLayout& layout) {
    Engine::GameObject& object = runtime.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({layout.position.x, layout.position.y, 0.0f});
    T& widget = object.AddComponent<T>();
    widget.size = layout.size;
    if constexpr (std::is_base_of_v<Engine::UI::Image, T>) {
        widget.color = layout.color;
        widget.sprite = layout.sprite;
    }
    if constexpr (std::is_same_v<Engine::UI::Text, T>) {
        widget.color = layout.color;
        widget.fontSize = layout.fontSize;
        widget.SetText(layout.text);
    }
    return widget;
}

}  // namespace Scenes
