/*
 * Turns the holding pointer's canvas position into a direction of length 1 at most and moves the
 * handle to show it. A press stores the pointer's id, which moves and releases must match to
 * count. Direction and handle change together in SetDirection.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Engine::UI {

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (holder) {
        return;
    }
    holder = event.pointerId;
    // Before the signal, so a listener that reads the direction already gets the one of this
    // press.
    Follow(event.position);
    onPress.Raise();
}

void Joystick::OnPointerMove(const PointerEvent& event) {
    if (holder == event.pointerId) {
        Follow(event.position);
    }
}

void Joystick::OnPointerUp(const PointerEvent& event, bool) {
    if (holder == event.pointerId) {
        holder.reset();
        SetDirection(glm::vec2(0.0f));
    }
}

void Joystick::Follow(glm::vec2 point) {
    if (radius <= 0.0f) {
        SetDirection(glm::vec2(0.0f));
        return;
    }
    const glm::vec2 offset = (point - GetCanvasRect().Center()) / radius;
    const float length = glm::length(offset);
    // With a radius of 100, a pointer 30 right and 40 up gives (0.3, 0.4), kept as it is; 300
    // right and 400 up gives (3, 4), length 5, cut to (0.6, 0.8).
    SetDirection(length > 1.0f ? offset / length : offset);
}

void Joystick::SetDirection(glm::vec2 value) {
    direction = value;
    Widget* knob = handle.Get();
    if (knob == nullptr) {
        return;
    }
    // The handle's position counts in the stick's own units, which its scale stretches on the canvas; a
    // stick scaled to nothing shows nothing either way.
    const glm::vec2 scale = GetPlacement().scale;
    const glm::vec2 local =
        scale.x != 0.0f && scale.y != 0.0f ? direction * radius / scale : direction * radius;
    Transform& transform = knob->GetTransform();
    transform.SetLocalPosition({local.x, local.y, transform.GetLocalPosition().z});
}

}  // namespace Engine::UI
