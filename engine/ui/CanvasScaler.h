// Maps the window onto the canvas so that the 1920×1080 reference stays fully visible on any window: a
// wider window gets a wider canvas, a taller one a taller canvas.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

class CanvasScaler final : public RuntimeService {
public:
    static constexpr float referenceWidth = 1920.0f;
    static constexpr float referenceHeight = 1080.0f;

    explicit CanvasScaler(Runtime& runtime) : runtime(runtime) {}

    static CanvasScaler& Of(Runtime& runtime) { return runtime.GetService<CanvasScaler>(); }

    // Window pixels per canvas unit: the fit of the reference, times the player's interface scale.
    float Scale() const;
    // Above 1 everything on the canvas is drawn larger and the canvas holds fewer units.
    void SetInterfaceScale(float value) { interfaceScale = value; }
    float InterfaceScale() const { return interfaceScale; }
    glm::vec2 CanvasSize() const;
    Rect CanvasRect() const { return {glm::vec2(0.0f), CanvasSize()}; }
    // Window pixels count y down from the top left, canvas points y up from the bottom left.
    glm::vec2 ToCanvas(glm::vec2 windowPixel) const;
    glm::vec2 ToWindow(glm::vec2 canvasPoint) const;

private:
    Runtime& runtime;
    float interfaceScale = 1.0f;
};

}  // namespace Engine::UI
