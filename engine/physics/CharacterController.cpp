// The capsule's moves: slide, step up, fall, jump and keep to the ground, all by sweeps in the physics world.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

constexpr int maxSlides = 4;
constexpr int maxRecoveries = 4;
// Motion shorter than this is no motion.
constexpr float minMove = 1e-5f;
// A contact normal this close to level is a wall's, not a floor's or a ceiling's.
constexpr float levelNormal = 0.05f;
// A contact normal this close to the surface's is on the face, not on one of its edges.
constexpr float faceContact = 0.999f;
constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};

CollisionFlags FlagOf(glm::vec3 normal) {
    if (normal.y > levelNormal) {
        return CollisionFlags::Below;
    }
    return normal.y < -levelNormal ? CollisionFlags::Above : CollisionFlags::Sides;
}

// A wall's normal turned level, so sliding along it never lifts the character.
glm::vec3 Level(glm::vec3 normal) {
    const glm::vec3 level(normal.x, 0.0f, normal.z);
    const float length = glm::length(level);
    return length > 1e-4f ? level / length : normal;
}

}  // namespace

struct CharacterController::Pass {
    glm::vec3 end;
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool blocked = false;  // something it cannot walk up took some of the motion
};

void CharacterController::Awake() {
    Physics::Of(GetRuntime()).AddCharacter(*this);
}

void CharacterController::OnDestroy() {
    if (physics != nullptr) {
        physics->RemoveCharacter(*this);
    }
}

void CharacterController::SetWalkVelocity(glm::vec3 value) {
    walkVelocity = {value.x, 0.0f, value.z};
}

bool CharacterController::Jump(float speed) {
    if (!grounded || !IsActiveAndEnabled()) {
        return false;
    }
    verticalSpeed = speed;
    grounded = false;
    return true;
}

glm::vec3 CharacterController::WorldCenter() const {
    return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(center, 1.0f));
}

void CharacterController::Place(glm::vec3 worldCenter) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + (worldCenter - WorldCenter()));
    physics->PlaceCharacter(*this, worldCenter);
}

bool CharacterController::Walkable(const Physics::SweepHit& hit) const {
    const float steepest = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    return hit.normal.y > levelNormal && hit.surfaceNormal.y >= steepest;
}

bool CharacterController::Ridable(const Physics::SweepHit& hit) const {
    // Only a face is slid up; an edge, however low, is a ledge, and ledges are for stepping.
    return Walkable(hit) && glm::dot(hit.normal, hit.surfaceNormal) >= faceContact;
}

CollisionFlags CharacterController::Move(glm::vec3 displacement) {
    if (physics == nullptr || !IsActiveAndEnabled()) {
        return CollisionFlags::None;
    }
    glm::vec3 at = Recover(WorldCenter());
    CollisionFlags flags = CollisionFlags::None;
    bool onGround = false;
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    if (glm::length(horizontal) >= minMove) {
        Pass pass = Slide(at, horizontal, false);
        if (pass.blocked && grounded && stepOffset > 0.0f) {
            const glm::vec3 direction = glm::normalize(horizontal);
            const auto stepped = StepUp(at, horizontal);
            if (stepped &&
                glm::dot(stepped->end - at, direction) > glm::dot(pass.end - at, direction) + minMove) {
                pass = *stepped;
            }
        }
        at = pass.end;
        flags |= pass.flags;
        onGround = pass.grounded;
    }
    if (std::abs(displacement.y) >= minMove) {
        const Pass pass = Slide(at, up * displacement.y, true);
        at = pass.end;
        flags |= pass.flags;
        onGround = onGround || pass.grounded;
    }
    Place(at);
    grounded = onGround;
    collisionFlags = flags;
    return flags;
}

glm::vec3 CharacterController::Recover(glm::vec3 at) {
    for (int i = 0; i < maxRecoveries; ++i) {
        const auto way = physics->PushOut(*this, at);
        if (!way) {
            break;
        }
        at += *way;
    }
    return at;
}

CharacterController::Pass CharacterController::Slide(glm::vec3 from, glm::vec3 motion, bool vertical) {
    Pass pass{from};
    glm::vec3 remaining = motion;
    for (int i = 0; i < maxSlides; ++i) {
        const float length = glm::length(remaining);
        if (length < minMove) {
            break;
        }
        const glm::vec3 direction = remaining / length;
        // Looking a skin further finds what it already touches, so resting on something counts as contact.
        const auto hit = physics->SweepCharacter(*this, pass.end, direction * (length + skinWidth));
        if (!hit) {
            pass.end += remaining;
            break;
        }
        const float travel = std::clamp(hit->distance - skinWidth, 0.0f, length);
        pass.end += direction * travel;
        pass.flags |= FlagOf(hit->normal);
        remaining = direction * (length - travel);
        if (vertical && direction.y < 0.0f && Walkable(*hit)) {
            // Standing: no sliding down what can be walked on.
            pass.grounded = true;
            break;
        }
        const bool ridable = Ridable(*hit);
        pass.grounded = pass.grounded || ridable;
        pass.blocked = pass.blocked || !ridable;
        const glm::vec3 plane = vertical || ridable ? hit->normal : Level(hit->normal);
        const glm::vec3 along = remaining - plane * glm::dot(remaining, plane);
        // Never back against the motion asked for: that is how corners start to jitter.
        if (glm::dot(along, motion) <= 0.0f) {
            break;
        }
        remaining = along;
    }
    return pass;
}

std::optional<CharacterController::Pass> CharacterController::StepUp(glm::vec3 from, glm::vec3 horizontal) {
    const auto ceiling = physics->SweepCharacter(*this, from, up * (stepOffset + skinWidth));
    const float rise = ceiling ? std::clamp(ceiling->distance - skinWidth, 0.0f, stepOffset) : stepOffset;
    if (rise < minMove) {
        return std::nullopt;
    }
    Pass pass = Slide(from + up * rise, horizontal, false);
    // Down again by as much as it rose, and a little beyond, to find the ground it started on.
    const auto floor = physics->SweepCharacter(*this, pass.end, -up * (rise + 2.0f * skinWidth));
    if (!floor) {
        pass.end -= up * rise;
        return pass;
    }
    // Landing on the edge of something higher than a step would climb it in two.
    const float feet = from.y - 0.5f * std::max(height, 2.0f * radius);
    if (!Walkable(*floor) || floor->point.y - feet > stepOffset) {
        return std::nullopt;
    }
    pass.end -= up * std::clamp(floor->distance - skinWidth, 0.0f, rise);
    pass.flags |= CollisionFlags::Below;
    pass.grounded = true;
    return pass;
}

void CharacterController::SnapDown() {
    const glm::vec3 at = WorldCenter();
    const auto floor = physics->SweepCharacter(*this, at, -up * (stepOffset + skinWidth));
    if (!floor || !Walkable(*floor)) {
        return;
    }
    Place(at - up * std::clamp(floor->distance - skinWidth, 0.0f, stepOffset));
    grounded = true;
    collisionFlags |= CollisionFlags::Below;
}

void CharacterController::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // Most frames find the player standing on the ground; the sweeps would only find the same ground again.
    if (grounded && verticalSpeed == 0.0f && walkVelocity == glm::vec3(0.0f) &&
        physics->Changes() == worldAtRest) {
        velocity = glm::vec3(0.0f);
        return;
    }
    const bool wasGrounded = grounded;
    // The exact fall of a frame under constant gravity, so a jump peaks where the formula says.
    const float rise = (verticalSpeed + 0.5f * gravity * dt) * dt;
    verticalSpeed += gravity * dt;
    const glm::vec3 start = WorldCenter();
    Move(walkVelocity * dt + up * rise);
    if (wasGrounded && !grounded && verticalSpeed <= 0.0f) {
        SnapDown();
    }
    if (grounded && verticalSpeed < 0.0f) {
        verticalSpeed = 0.0f;
    }
    if (HasFlag(collisionFlags, CollisionFlags::Above) && verticalSpeed > 0.0f) {
        verticalSpeed = 0.0f;
    }
    velocity = (WorldCenter() - start) / dt;
    worldAtRest = physics->Changes();
}

}  // namespace Engine
