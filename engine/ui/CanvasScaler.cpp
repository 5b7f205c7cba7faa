#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace Engine::UI {

float CanvasScaler::Scale() const {
    // The window's size is read each time, so a resize counts from the frame whose input applied it.
    const glm::vec2 window = Input::Of(runtime).ScreenSize();
    return std::min(window.x / referenceWidth, window.y / referenceHeight) * interfaceScale;
}

glm::vec2 CanvasScaler::CanvasSize() const {
    return Input::Of(runtime).ScreenSize() / Scale();
}

glm::vec2 CanvasScaler::ToCanvas(glm::vec2 windowPixel) const {
    const float scale = Scale();
    const glm::vec2 canvas = windowPixel / scale;
    return {canvas.x, CanvasSize().y - canvas.y};
}

glm::vec2 CanvasScaler::ToWindow(glm::vec2 canvasPoint) const {
    const float scale = Scale();
    return glm::vec2(canvasPoint.x, CanvasSize().y - canvasPoint.y) * scale;
}

}  // namespace Engine::UI
