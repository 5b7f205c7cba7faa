// A kinematic capsule that walks among the box colliders: sweep-tested moves that slide, step up ledges,
// fall, jump and keep to the ground.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace Engine {

// Where the capsule touched something during a move; a set of bits.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

// Moved by sweeps, never by a solver. It collides with switched-on box colliders (and other characters) on
// the layers its own layer collides with, never with those on its own object or its children, and is not
// hit by ray casts. Disabled or inactive, it neither moves nor blocks.
class CharacterController final : public Component {
public:
    float radius = 0.4f;
    float height = 1.8f;                 // in all, caps included
    glm::vec3 center{0.0f, 0.9f, 0.0f};  // in the object's space: the object's origin is at the feet
    float stepOffset = 0.35f;            // highest ledge it steps up, farthest drop it keeps to the ground
    float slopeLimit = 45.0f;            // degrees: steeper surfaces are walls
    float skinWidth = 0.02f;             // the gap it keeps to what it touches
    float gravity = -9.81f;              // along y

    // Moves now by `displacement`: slides along what it meets, steps up ledges up to `stepOffset`, never
    // ends inside a collider. Sets the object's world position.
    CollisionFlags Move(glm::vec3 displacement);

    // The walk the Physics phase makes every frame, in units a second across the ground; kept until changed.
    void SetWalkVelocity(glm::vec3 velocity);
    glm::vec3 WalkVelocity() const { return walkVelocity; }
    // Leaves the ground at `speed` upwards; only from the ground.
    bool Jump(float speed);

    // The last move met something below that can be walked on.
    bool IsGrounded() const { return grounded; }
    // How fast it actually went in the last Physics phase.
    glm::vec3 Velocity() const { return velocity; }
    CollisionFlags GetCollisionFlags() const { return collisionFlags; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics;

    // Where one sweep-tested pass ended and what it met.
    struct Pass;

    // One Physics phase: walk, gravity, jump and keeping to the ground.
    void Simulate(float dt);
    glm::vec3 WorldCenter() const;
    void Place(glm::vec3 worldCenter);
    glm::vec3 Recover(glm::vec3 at);
    Pass Slide(glm::vec3 from, glm::vec3 motion, bool vertical);
    std::optional<Pass> StepUp(glm::vec3 from, glm::vec3 horizontal);
    void SnapDown();
    bool Walkable(const Physics::SweepHit& hit) const;
    bool Ridable(const Physics::SweepHit& hit) const;

    Physics* physics = nullptr;  // set while it is in the world
    std::size_t slot = 0;        // place of its capsule in the physics world
    glm::vec3 walkVelocity{0.0f};
    float verticalSpeed = 0.0f;
    bool grounded = false;
    glm::vec3 velocity{0.0f};
    CollisionFlags collisionFlags = CollisionFlags::None;
    // The world's count of changes as the last phase left it: standing still in a world that has not
    // changed since, the character stays exactly where it is.
    std::uint64_t worldAtRest = 0;
};

}  // namespace Engine
