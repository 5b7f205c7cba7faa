/*
 * Queues pointer events as if they came from the window. Points are given in canvas units and
 * turned into window positions, because the dispatcher turns each queued position back into canvas
 * units.
 */
#include "engine/ui/ScriptedPointer.h"

#include <glm/common.hpp>

#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

void Push(Runtime& runtime, InputEventType type, int pointerId, glm::vec2 point) {
    // So that the events are dispatched even before a canvas has asked for it.
    PointerDispatcher::Of(runtime);
    Input::Of(runtime).Push({type, pointerId, CanvasScaler::Of(runtime).ToWindow(point)});
}

}  // namespace

void ScriptedPointer::Press(Runtime& runtime, glm::vec2 point, int pointerId) {
    Push(runtime, InputEventType::PointerDown, pointerId, point);
}

void ScriptedPointer::Move(Runtime& runtime, glm::vec2 point, int pointerId) {
    Push(runtime, InputEventType::PointerMove, pointerId, point);
}

void ScriptedPointer::Release(Runtime& runtime, glm::vec2 point, int pointerId) {
    Push(runtime, InputEventType::PointerUp, pointerId, point);
}

void ScriptedPointer::Click(Runtime& runtime, const Widget& widget, int pointerId) {
    const glm::vec2 centre = widget.GetCanvasRect().Center();
    Press(runtime, centre, pointerId);
    // Both events carry the same point, so the pointer does not move between them and no drag
    // begins.
    Release(runtime, centre, pointerId);
}

void ScriptedPointer::Drag(Runtime& runtime, glm::vec2 from, glm::vec2 to, int moves, int pointerId) {
    Press(runtime, from, pointerId);
    for (int i = 1; i <= moves; ++i) {
        // From (0, 0) to (100, 0) in 4 moves, the points are x = 25, 50, 75 and 100. With 0 moves
        // the loop is skipped and no drag begins, since only a move can begin one.
        Move(runtime, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(moves)), pointerId);
    }
    Release(runtime, to, pointerId);
}

}  // namespace Engine::UI
