// Box colliders on 32 layers, closest-hit ray casts on a layer mask, the table of which layers collide and
// the sweeps that move characters; the world follows the scene once a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Engine {

class BoxCollider;
class CharacterController;
class GameObject;
class Physics;

constexpr int layerCount = 32;

// The bit of a layer in a mask.
constexpr std::uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
constexpr std::uint32_t allLayers = 0xffffffffu;

struct RaycastHit {
    GameObject* gameObject;
    BoxCollider* collider;
    glm::vec3 point;
    float distance;
};

// A box in the object's space; switched off, or on an inactive object, it is never hit.
class BoxCollider final : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnObjectChanged() override;

private:
    friend class Physics;
    Physics* physics = nullptr;  // the world that holds its body, from its creation hook to its sweep
    std::size_t slot = 0;        // place of its body in the physics world
};

class Physics final : public RuntimeService {
public:
    explicit Physics(Runtime& runtime);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics& Of(Runtime& runtime) { return runtime.GetService<Physics>(); }

    // The closest collider on a layer of the mask along the ray, within `maxDistance`, as the world stood at
    // the last sync; a destroyed collider is passed at once.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask);

    // Puts every collider and character where its object is now, with its size, layer and switch. The
    // Physics phase does it once a frame, then walks the characters; code that moved things and must cast in
    // the same frame asks for it.
    void SyncTransforms();

    // Which layers a character on `layer` collides with; every layer with every layer until set.
    void SetLayerCollisions(int layer, std::uint32_t mask);
    std::uint32_t LayerCollisionMask(int layer) const;

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    int ColliderCount() const;

private:
    friend class BoxCollider;
    friend class CharacterController;

    // The first thing a character's capsule meets on a sweep. `normal` is the contact's, facing the capsule;
    // `surfaceNormal` is the face of the box there (on an edge, the most upward one), which says whether
    // the thing can be walked on.
    struct SweepHit {
        float distance;
        glm::vec3 point;
        glm::vec3 normal;
        glm::vec3 surfaceNormal;
    };

    void AddCharacter(CharacterController& character);
    void RemoveCharacter(CharacterController& character);
    // Puts the character's capsule with its centre at `center`, so other characters meet it there.
    void PlaceCharacter(CharacterController& character, glm::vec3 center);
    std::optional<SweepHit> SweepCharacter(CharacterController& character, glm::vec3 from, glm::vec3 motion);
    // Counts the changes to what a sweep or a cast can meet: a collider or a character placed otherwise,
    // resized or switched, one added, destroyed or taken away, a layer's collisions set. Equal counts, the
    // same world.
    std::uint64_t Changes() const;
    // The shortest way out of the deepest overlap of the capsule centred at `center`, if it overlaps. Every
    // move starts here, so colliders added since the last sync are placed first.
    std::optional<glm::vec3> PushOut(CharacterController& character, glm::vec3 center);
    void RunPhase();

    struct World;

    Runtime& runtime;
    PhaseHookId phaseHook;
    std::array<std::uint32_t, layerCount> layerCollisions;
    std::unique_ptr<World> world;
};

}  // namespace Engine
