/*
 * Turns input into a walk velocity that lasts one frame: Move sets it and LateUpdate clears it.
 * The character controller is looked up at each use; without one, Awake logs an error and the
 * other calls do nothing.
 */
#include "engine/control/MovementController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"

namespace Engine {

void MovementController::Awake() {
    if (Character() == nullptr) {
        Log::Error(GetGameObject().GetName() + ": a movement controller needs a character controller");
    }
}

CharacterController* MovementController::Character() const {
    return GetComponent<CharacterController>();
}

void MovementController::Move(glm::vec3 input) {
    CharacterController* character = Character();
    if (character == nullptr) {
        return;
    }
    glm::vec2 planar(input.x, input.y);
    // Input (1, 1) becomes about (0.71, 0.71), so diagonals are no faster, while a half-pushed
    // stick keeps its slower pace.
    if (glm::length(planar) > 1.0f) {
        planar = glm::normalize(planar);
    }
    // Only the body's turn about the vertical counts: looking down does not slow the walk.
    glm::vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    // Facing straight up or down leaves nothing to normalize, so +Z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    // Facing +Z gives +X as right.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    character->SetWalkVelocity((right * planar.x + forward * planar.y) * speed);
}

bool MovementController::Jump() {
    CharacterController* character = Character();
    return character != nullptr && character->Jump(jumpSpeed);
}

void MovementController::LateUpdate() {
    if (CharacterController* character = Character()) {
        character->SetWalkVelocity(glm::vec3(0.0f));
    }
}

}  // namespace Engine
