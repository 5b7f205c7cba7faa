// The root of a widget tree; canvases with a higher order are drawn and hit on top.
#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {

class Canvas final : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace Engine::UI
