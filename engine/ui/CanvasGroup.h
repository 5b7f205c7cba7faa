// Alpha and pointer behaviour for a whole subtree of widgets.
#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {

class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    float alpha = 1.0f;
    // Either one off lets pointer hits pass through the subtree to what lies beneath.
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine::UI
