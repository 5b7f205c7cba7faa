// The phone's on-screen stick: a two-axis direction from where the pointer holds it, and a press signal.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Stick.h"

namespace Engine::UI {

// The pointer that presses the stick drives it until that pointer lifts; others pressing it meanwhile are
// ignored, so two sticks work at once under two fingers.
class Joystick final : public Stick, public PointerHandler {
public:
    // Canvas units from the centre at which the direction reaches length 1.
    float radius = 100.0f;
    // Shows the stick's offset: moved from the centre by the direction times the radius.
    Ref<Widget> handle;
    // The holding pointer's offset from the centre over the radius, at most length 1; (0, 0) when released.
    glm::vec2 Direction() const override { return direction; }
    bool IsHeld() const { return holder.has_value(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;

private:
    void Follow(glm::vec2 point);
    void SetDirection(glm::vec2 value);

    std::optional<int> holder;
    glm::vec2 direction{0.0f};
};

}  // namespace Engine::UI
