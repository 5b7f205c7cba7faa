// Pointer events (mouse or touch) hit-tested against the widgets, so presses work with or without a window.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class PointerHandler;
class Widget;

class Pointer {
public:
    // Positions are canvas coordinates; each finger or the mouse has its own id.
    static void Down(Runtime& runtime, glm::vec2 point, int pointerId = 0);
    static void Move(Runtime& runtime, glm::vec2 point, int pointerId = 0);
    static void Up(Runtime& runtime, glm::vec2 point, int pointerId = 0);

    // Presses and releases at the widget's centre: a click if nothing lies on top of it.
    static void Click(Runtime& runtime, const Widget& widget, int pointerId = 0);

    // The topmost widget that takes pointer hits at the point, or null.
    static Widget* HitTest(Runtime& runtime, glm::vec2 point);
    // Widgets in drawing order (later ones on top), active ones only.
    static std::vector<Widget*> DrawOrder(Runtime& runtime);
    // Whether any widget that takes hits lies under the point (the game ignores such presses).
    static bool IsOverWidget(Runtime& runtime, glm::vec2 point) { return HitTest(runtime, point) != nullptr; }
};

}  // namespace Engine::UI
