// Space kept free inside a layout's rect, in canvas units.
#pragma once

namespace Engine::UI {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace Engine::UI
