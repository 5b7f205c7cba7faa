// Walks a character by an input direction relative to where its body faces, and jumps it, on the
// character controller of the same object.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class CharacterController;

class MovementController final : public Component {
public:
    // Units a second at full input.
    float speed = 4.5f;
    // Upward speed of a jump; about v²/2g high.
    float jumpSpeed = 5.0f;

    // This frame's input: x to the right, y forward, each in -1..1 (a longer vector is cut to length 1).
    // Without a call in a frame the character stands.
    void Move(glm::vec3 input);
    bool Jump();

protected:
    void Awake() override;
    // After the frame's move, so a frame without input stands still.
    void LateUpdate() override;

private:
    CharacterController* Character() const;
};

}  // namespace Engine
