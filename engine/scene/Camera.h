// A perspective camera looking along its object's forward axis, with the screen's aspect; the render
// world picks the main one among them.
#pragma once

#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Ray.h"

namespace Engine {

class Camera final : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    // Among the active, enabled cameras the one with the highest depth is the main one.
    float depth = 0.0f;

    // Width over height of the window (Input's screen size).
    float Aspect() const;
    // World to the camera's own space, which keeps the world's axes: +X right, +Y up, +Z forward.
    glm::mat4 ViewMatrix() const;
    // The camera's space to OpenGL clip space: a point on the near plane has depth -1, on the far plane
    // +1, and w is its distance along forward.
    glm::mat4 ProjectionMatrix() const;

    // Window pixels (y down from the top) and the distance along forward. Only a point of positive depth
    // is in front of the camera; the pixel of any other means nothing.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The ray through a window pixel, starting on the near plane.
    Ray ScreenPointToRay(glm::vec2 pixel) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;

    glm::vec2 ScreenSize() const;

    std::size_t renderSlot = 0;                // place in the render world's list
    unsigned long long registrationOrder = 0;  // breaks ties of depth: the later camera wins
};

}  // namespace Engine
