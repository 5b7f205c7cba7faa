// Box colliders on 32 layers and closest-hit ray casts on a layer mask.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Engine {

class BoxCollider;
class GameObject;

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
};

class Physics final : public RuntimeService {
public:
    explicit Physics(Runtime& runtime);
    ~Physics() override;

    static Physics& Of(Runtime& runtime) { return runtime.GetService<Physics>(); }

    // The closest collider on a layer of the mask along the ray, within `maxDistance`.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask);

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    int ColliderCount() const;

private:
    // Puts every collider where its object is now; done before each cast, so nothing can be stale.
    void Sync();

    struct World;
    std::unique_ptr<World> world;
};

}  // namespace Engine
