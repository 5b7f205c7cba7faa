// The root of a widget tree; canvases with a higher order are drawn and hit on top.
#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {

class Canvas final : public Component {
public:
    int sortingOrder = 0;

protected:
    // A canvas in the scene is what has the runtime dispatch pointer events to widgets.
    void Awake() override;
};

}  // namespace Engine::UI
