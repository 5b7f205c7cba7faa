// Box colliders on Bullet's collision world: placed when added, synced in the Physics phase, filtered by
// layer.
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsLayer(int layer) {
    return layer >= 0 && layer < layerCount;
}

// What a query may touch: a collider on a layer of the mask that has not been destroyed since the last sync.
bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t mask) {
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) {
        return false;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const Component*>(object->getUserPointer())->IsAlive();
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask); }

    std::uint32_t mask;
};

}  // namespace

struct Physics::World {
    struct Body {
        BoxCollider* collider;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
        // What the world holds now, so an unchanged collider costs no broadphase update.
        glm::vec3 halfExtents{0.5f};
        glm::vec3 origin{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint32_t group = 0;
    };

    World() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {}

    void Place(Body& body, bool force);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<Body> bodies;
};

void Physics::World::Place(Body& body, bool force) {
    const BoxCollider& collider = *body.collider;
    const Transform& transform = collider.GetTransform();
    const glm::mat4 toWorld = transform.LocalToWorld();
    const glm::vec3 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                          glm::length(glm::vec3(toWorld[2])));
    const glm::vec3 halfExtents = glm::max(collider.size * scale * 0.5f, glm::vec3(1e-4f));
    const glm::quat rotation = transform.GetRotation();
    const glm::vec3 origin = glm::vec3(toWorld * glm::vec4(collider.center, 1.0f));
    // A switched-off collider belongs to no layer, so no mask finds it.
    const std::uint32_t group =
        collider.IsActiveAndEnabled() ? LayerBit(collider.GetGameObject().GetLayer()) : 0u;
    if (!force && halfExtents == body.halfExtents && origin == body.origin && rotation == body.rotation &&
        group == body.group) {
        return;
    }
    if (halfExtents != body.halfExtents) {
        body.halfExtents = halfExtents;
        body.shape->setLocalScaling(ToBullet(halfExtents / 0.5f));
    }
    body.origin = origin;
    body.rotation = rotation;
    body.group = group;
    body.object->setWorldTransform(
        btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(origin)));
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = static_cast<int>(group);
    // Colliders never pair with each other; only queries look at them.
    proxy->m_collisionFilterMask = 0;
    world.updateSingleAabb(body.object.get());
}

void BoxCollider::Awake() {
    Physics::Of(GetRuntime()).Add(*this);
}

void BoxCollider::OnDestroy() {
    Physics::Of(GetRuntime()).Remove(*this);
}

Physics::Physics(Runtime& runtime) : runtime(runtime), world(std::make_unique<World>()) {
    layerCollisions.fill(allLayers);
    phaseHook = runtime.HookPhase(FramePhase::Physics, "Engine.Physics", [this] { SyncTransforms(); });
}

Physics::~Physics() {
    runtime.UnhookPhase(phaseHook);
    for (World::Body& body : world->bodies) {
        world->world.removeCollisionObject(body.object.get());
    }
}

void Physics::Add(BoxCollider& collider) {
    World::Body body{&collider, std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                     std::make_unique<btCollisionObject>()};
    // Ray casts want the box exactly as large as it is; the margin only matters for contact solving.
    body.shape->setMargin(0.0f);
    body.object->setCollisionShape(body.shape.get());
    body.object->setUserPointer(static_cast<Component*>(&collider));
    world->world.addCollisionObject(body.object.get(), 0, 0);
    collider.slot = world->bodies.size();
    world->bodies.push_back(std::move(body));
    // Placed at once, so a ray in the frame of its creation finds it.
    world->Place(world->bodies.back(), true);
}

void Physics::Remove(BoxCollider& collider) {
    std::vector<World::Body>& bodies = world->bodies;
    const std::size_t slot = collider.slot;
    if (slot >= bodies.size() || bodies[slot].collider != &collider) {
        return;
    }
    world->world.removeCollisionObject(bodies[slot].object.get());
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot].collider->slot = slot;
    }
    bodies.pop_back();
}

int Physics::ColliderCount() const {
    return static_cast<int>(world->bodies.size());
}

void Physics::SyncTransforms() {
    for (World::Body& body : world->bodies) {
        world->Place(body, false);
    }
}

void Physics::SetLayerCollisions(int layer, std::uint32_t mask) {
    if (!IsLayer(layer)) {
        Log::Error("Physics: no layer " + std::to_string(layer) + " to set collisions for");
        return;
    }
    layerCollisions[static_cast<std::size_t>(layer)] = mask;
}

std::uint32_t Physics::LayerCollisionMask(int layer) const {
    return IsLayer(layer) ? layerCollisions[static_cast<std::size_t>(layer)] : allLayers;
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f || !std::isfinite(maxDistance)) {
        return std::nullopt;
    }
    const glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
    RayCallback result(ToBullet(origin), ToBullet(to), layerMask);
    world->world.rayTest(ToBullet(origin), ToBullet(to), result);
    if (!result.hasHit() || result.m_collisionObject == nullptr) {
        return std::nullopt;
    }
    auto* collider =
        static_cast<BoxCollider*>(static_cast<Component*>(result.m_collisionObject->getUserPointer()));
    const glm::vec3 point = FromBullet(result.m_hitPointWorld);
    return RaycastHit{&collider->GetGameObject(), collider, point, glm::length(point - origin)};
}

}  // namespace Engine
