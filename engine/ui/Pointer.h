// Stateless pointer queries on the widgets: what lies under a canvas point, and the drawing order.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Widget;

class Pointer {
public:
    // The topmost widget that takes pointer hits at the canvas point, or null; `skipped` leaves out an
    // object and everything under it (what is being dragged).
    static Widget* HitTest(Runtime& runtime, glm::vec2 point, const GameObject* skipped = nullptr);
    // Widgets in drawing order (later ones on top), active ones only.
    static std::vector<Widget*> DrawOrder(Runtime& runtime);
    // Whether any widget that takes hits lies under the canvas point (the game ignores such presses).
    static bool IsOverWidget(Runtime& runtime, glm::vec2 point) { return HitTest(runtime, point) != nullptr; }
};

}  // namespace Engine::UI
