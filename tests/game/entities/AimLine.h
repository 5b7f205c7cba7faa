// Test helper: what the line beside the crosshair shows.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Crosshair.h"

namespace Testing {

inline Engine::GameObject& AimLineObject(const Engine::Runtime& runtime) {
    return *runtime.FindComponent<UI::Crosshair>()->GetGameObject().FindChild("Aim");
}

// "" while the line is hidden, else its icon and its text, as "icon_iron Iron deposit".
inline std::string AimLineSays(const Engine::Runtime& runtime) {
    const Engine::GameObject& line = AimLineObject(runtime);
    if (!line.ActiveInHierarchy()) {
        return "";
    }
    const Engine::GameObject& icon = *line.FindChild("Icon");
    const std::string& text = line.FindChild("Text")->GetComponent<Engine::UI::Text>()->GetText();
    return icon.ActiveSelf() ? icon.GetComponent<Engine::UI::Image>()->sprite + " " + text : text;
}

}  // namespace Testing
