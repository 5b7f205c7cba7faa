// Pointer events pushed at canvas points, for scripted players and tests: they go through the same input
// queue as the front end's, so they take effect in the next frame's pointer dispatch.
#pragma once

#include <glm/vec2.hpp>

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class Widget;

class ScriptedPointer {
public:
    static void Press(Runtime& runtime, glm::vec2 point, int pointerId = 0);
    static void Move(Runtime& runtime, glm::vec2 point, int pointerId = 0);
    static void Release(Runtime& runtime, glm::vec2 point, int pointerId = 0);
    // A press and a release at the widget's centre as it is laid out now.
    static void Click(Runtime& runtime, const Widget& widget, int pointerId = 0);
    // A press at `from`, `moves` even steps to `to` and a release there.
    static void Drag(Runtime& runtime, glm::vec2 from, glm::vec2 to, int moves = 4, int pointerId = 0);
};

}  // namespace Engine::UI
