/*
 * Turns the frame's queued pointer events into handler calls. DispatchFrame maps each position to
 * the canvas and passes it to Press, Move or Release, which share one PointerState per pointer id.
 * Each updates the pointer's position and its hover; a press also records the handler it landed
 * on, and later moves, drags and the release go to that handler wherever the pointer is by then.
 * Handlers are held through refs, since a call may destroy its component or others.
 */
#include "engine/ui/PointerDispatcher.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DropTarget.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

// The first enabled handler on the hit widget's object or above.
Component* HandlerOf(Widget* hit) {
    for (GameObject* object = hit != nullptr ? &hit->GetGameObject() : nullptr; object != nullptr;
         object = object->GetParent()) {
        for (const auto& component : object->GetComponents()) {
            if (component->IsAlive() && component->IsEnabled() &&
                dynamic_cast<PointerHandler*>(component.get()) != nullptr) {
                // The search stops here even if this handler is not interactable, so a handler
                // further up never gets the pointer in its place.
                return component.get();
            }
        }
    }
    return nullptr;
}

// The handler that takes the pointer at the point; a switched-off one swallows it.
Component* InteractableAt(Runtime& runtime, glm::vec2 point) {
    Component* handler = HandlerOf(Pointer::HitTest(runtime, point));
    return handler != nullptr && dynamic_cast<PointerHandler&>(*handler).IsInteractable() ? handler : nullptr;
}

// Calls the handler if it is still there.
template <class Call>
void Send(const Ref<Component>& target, const char* hook, Call&& call) {
    if (Component* component = target.Get()) {
        // The cast to a reference holds because the refs sent to are filled only from
        // InteractableAt, which returns nothing but components implementing PointerHandler.
        Guard(*component, hook, [&] { call(dynamic_cast<PointerHandler&>(*component)); });
    }
}

}  // namespace

PointerDispatcher::PointerDispatcher(Runtime& runtime) : runtime(runtime) {
    hook = runtime.HookPhase(FramePhase::PointerDispatch, "Engine.UI.PointerDispatcher",
                             [this] { DispatchFrame(); });
}

PointerDispatcher::~PointerDispatcher() {
    // The hooked callback captures this object, so it must not outlive it.
    runtime.UnhookPhase(hook);
}

void PointerDispatcher::DispatchFrame() {
    const CanvasScaler& scaler = CanvasScaler::Of(runtime);
    for (const InputEvent& event : Input::Of(runtime).PointerEvents()) {
        const glm::vec2 point = scaler.ToCanvas(event.position);
        switch (event.type) {
            case InputEventType::PointerDown:
                Press(event.code, point);
                break;
            case InputEventType::PointerMove:
                Move(event.code, point);
                break;
            case InputEventType::PointerUp:
                Release(event.code, point);
                break;
            default:
                break;
        }
    }
}

PointerDispatcher::PointerState& PointerDispatcher::StateOf(int pointerId, glm::vec2 point) {
    // An id already known keeps its state; only a new one gets a fresh entry.
    auto [found, added] = pointers.try_emplace(pointerId);
    if (added) {
        found->second.lastPosition = point;
    }
    return found->second;
}

PointerEvent PointerDispatcher::Advance(int pointerId, PointerState& state, glm::vec2 point) {
    // The event is built before the last position is overwritten: from (10, 10) to (13, 14) the
    // delta is (3, 4), while the other order would always give zero.
    const PointerEvent event{pointerId, point, point - state.lastPosition};
    state.lastPosition = point;
    return event;
}

void PointerDispatcher::Hover(PointerState& state, Component* under, const PointerEvent& event) {
    if (state.hovered.Get() == under) {
        return;
    }
    const Ref<Component> left = state.hovered;
    // Changed before either call, with the old handler kept in a copy, so the exit is sent first
    // and the state already names the new one. Send skips a null on either side.
    state.hovered = under;
    Send(left, "OnPointerExit", [&](PointerHandler& handler) { handler.OnPointerExit(event); });
    Send(state.hovered, "OnPointerEnter", [&](PointerHandler& handler) { handler.OnPointerEnter(event); });
}

void PointerDispatcher::Press(int pointerId, glm::vec2 point) {
    // A press whose release never came ends before the new one begins.
    if (const auto found = pointers.find(pointerId); found != pointers.end() && found->second.down) {
        Release(pointerId, point);
    }
    // Looked up only after the release above, which erases a finger's state; a reference taken
    // earlier would dangle.
    PointerState& state = StateOf(pointerId, point);
    Component* under = InteractableAt(runtime, point);
    state.down = true;
    state.dragging = false;
    state.pressPosition = point;
    const PointerEvent event = Advance(pointerId, state, point);
    // A finger may have sent no move before its press, so this is where its handler hears the
    // enter, ahead of the press itself.
    Hover(state, under, event);
    state.pressed = under;
    Send(state.pressed, "OnPointerDown", [&](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void PointerDispatcher::Move(int pointerId, glm::vec2 point) {
    PointerState& state = StateOf(pointerId, point);
    const PointerEvent event = Advance(pointerId, state, point);
    Hover(state, InteractableAt(runtime, point), event);
    const auto* handler = dynamic_cast<const PointerHandler*>(state.pressed.Get());
    // Hover has been updated by now; the rest is only for a press that landed on a handler. One
    // that stops being interactable midway gets no more moves, but `dragging` stays set, so its
    // release still ends the drag.
    if (!state.down || handler == nullptr || !handler->IsInteractable()) {
        return;
    }
    Send(state.pressed, "OnPointerMove", [&](PointerHandler& target) { target.OnPointerMove(event); });
    // The call may have destroyed the pressed component, and `handler` is a plain pointer to it,
    // so the ref is checked before it is used again.
    if (!state.pressed) {
        return;
    }
    // Measured straight from the press, not along the path: with a threshold of 10, a move from
    // (0, 0) to (6, 8) is just enough. The move that begins the drag also sends the first OnDrag.
    if (!state.dragging && handler->WantsDrag() &&
        glm::distance(point, state.pressPosition) >= dragThreshold) {
        state.dragging = true;
        Send(state.pressed, "OnBeginDrag", [&](PointerHandler& target) { target.OnBeginDrag(event); });
    }
    if (state.dragging) {
        Send(state.pressed, "OnDrag", [&](PointerHandler& target) { target.OnDrag(event); });
    }
}

void PointerDispatcher::Release(int pointerId, glm::vec2 point) {
    PointerState& state = StateOf(pointerId, point);
    const PointerEvent event = Advance(pointerId, state, point);
    if (state.down) {
        // Handler and drag flag are copied and the state cleared before any call, so the press is
        // already over for whatever the handlers do.
        const Ref<Component> pressed = state.pressed;
        const bool dragged = state.dragging;
        state.down = false;
        state.dragging = false;
        state.pressed = nullptr;
        // Without the check on `pressed`, a press on nothing released over nothing would compare
        // null with null and count as over. It is settled before OnPointerUp, so what that call
        // changes does not alter it.
        const bool over = pressed && InteractableAt(runtime, point) == pressed.Get();
        Send(pressed, "OnPointerUp", [&](PointerHandler& handler) { handler.OnPointerUp(event, over); });
        if (dragged) {
            // The target hears of the drop before the dragged thing ends its drag, so it may take it first.
            if (pressed) {
                Drop(pressed->GetGameObject(), point);
            }
            Send(pressed, "OnEndDrag", [&](PointerHandler& handler) { handler.OnEndDrag(event); });
        } else if (over) {
            Send(pressed, "OnPointerClick", [&](PointerHandler& handler) { handler.OnPointerClick(event); });
        }
    }
    // A finger leaves the screen as it lifts; the mouse stays where it is, over whatever is there now.
    if (pointerId != mousePointerId) {
        Hover(state, nullptr, event);
        // The next event with this id then starts a new state, with no movement carried over from
        // where the finger lifted.
        pointers.erase(pointerId);
        return;
    }
    // Tested again because the calls above may have moved, hidden or removed what was under the
    // mouse.
    Hover(state, InteractableAt(runtime, point), event);
}

void PointerDispatcher::Drop(GameObject& dragged, glm::vec2 point) {
    // Looked for beneath the dragged subtree, which often follows the pointer.
    Widget* hit = Pointer::HitTest(runtime, point, &dragged);
    for (GameObject* object = hit != nullptr ? &hit->GetGameObject() : nullptr; object != nullptr;
         object = object->GetParent()) {
        if (DropTarget* target = object->GetComponent<DropTarget>();
            target != nullptr && target->IsEnabled()) {
            // Only the nearest enabled target hears of the drop; a disabled one is passed over for
            // those above it.
            Guard(*target, "onDrop", [&] { target->onDrop.Raise(dragged); });
            return;
        }
    }
}

}  // namespace Engine::UI
