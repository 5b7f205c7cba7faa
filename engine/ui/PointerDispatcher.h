// Pointer events reach the widgets: each frame's presses, moves and releases, in order, are mapped onto the
// canvas, hit-tested and handed to the handlers they concern, pointer by pointer.
#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvent.h"

namespace Engine::UI {

// Each handler call is guarded: one that throws is logged with its class, and the frame's next events are
// still dispatched.
class PointerDispatcher final : public RuntimeService {
public:
    // The mouse's pointer id; fingers have the others.
    static constexpr int mousePointerId = 0;

    explicit PointerDispatcher(Runtime& runtime);
    ~PointerDispatcher() override;
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    static PointerDispatcher& Of(Runtime& runtime) { return runtime.GetService<PointerDispatcher>(); }

    // Canvas units a pressed pointer moves before a handler that wants drags begins one.
    float dragThreshold = 10.0f;

private:
    struct PointerState {
        bool down = false;
        bool dragging = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Ref<Component> pressed;
        Ref<Component> hovered;
    };

    void DispatchFrame();
    void Press(int pointerId, glm::vec2 point);
    void Move(int pointerId, glm::vec2 point);
    void Release(int pointerId, glm::vec2 point);
    // A pointer seen for the first time starts where it is, so its first event has moved nowhere.
    PointerState& StateOf(int pointerId, glm::vec2 point);
    // The event at `point`, its move counted from the pointer's last position, which becomes `point`.
    PointerEvent Advance(int pointerId, PointerState& state, glm::vec2 point);
    void Hover(PointerState& state, Component* under, const PointerEvent& event);
    void Drop(GameObject& dragged, glm::vec2 point);

    Runtime& runtime;
    PhaseHookId hook;
    std::map<int, PointerState> pointers;
};

}  // namespace Engine::UI
