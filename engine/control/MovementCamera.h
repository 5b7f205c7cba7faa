// The camera part of the movement controller: a look vector turns the body about the vertical (yaw) and
// tilts the camera (pitch), kept within ±maxPitch.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

class MovementCamera final : public Component {
public:
    // What turns about the vertical; the camera's own object only tilts.
    Ref<GameObject> body;
    // Degrees per unit of look input.
    float sensitivity = 2.0f;
    // Whether looking up comes from moving down.
    bool invertY = false;
    float maxPitch = 80.0f;

    // x turns right, y looks up.
    void Turn(glm::vec3 look);

    float GetYaw() const { return yaw; }
    float GetPitch() const { return pitch; }

protected:
    void Awake() override;

private:
    void Apply();

    float yaw = 0.0f;
    float pitch = 0.0f;
};

}  // namespace Engine
