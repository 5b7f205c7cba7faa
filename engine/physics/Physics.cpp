#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

struct Physics::World {
    struct Body {
        BoxCollider* collider;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
        glm::vec3 halfExtents{0.0f};
    };

    World() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {}

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<Body> bodies;
};

void BoxCollider::Awake() {
    Physics::Of(GetRuntime()).Add(*this);
}

void BoxCollider::OnDestroy() {
    Physics::Of(GetRuntime()).Remove(*this);
}

Physics::Physics(Runtime&) : world(std::make_unique<World>()) {}

Physics::~Physics() {
    for (World::Body& body : world->bodies) {
        world->world.removeCollisionObject(body.object.get());
    }
}

void Physics::Add(BoxCollider& collider) {
    World::Body body{&collider, std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                     std::make_unique<btCollisionObject>(), glm::vec3(0.5f)};
    // Ray casts want the box exactly as large as it is; the margin only matters for contact solving.
    body.shape->setMargin(0.0f);
    body.object->setCollisionShape(body.shape.get());
    body.object->setUserPointer(&collider);
    world->world.addCollisionObject(body.object.get(), 0, static_cast<int>(allLayers));
    world->bodies.push_back(std::move(body));
}

void Physics::Remove(BoxCollider& collider) {
    auto found = std::find_if(world->bodies.begin(), world->bodies.end(),
                              [&](const World::Body& body) { return body.collider == &collider; });
    if (found != world->bodies.end()) {
        world->world.removeCollisionObject(found->object.get());
        world->bodies.erase(found);
    }
}

int Physics::ColliderCount() const {
    return static_cast<int>(world->bodies.size());
}

void Physics::Sync() {
    for (World::Body& body : world->bodies) {
        BoxCollider& collider = *body.collider;
        const bool on = collider.IsActiveAndEnabled();
        const Transform& transform = collider.GetTransform();
        const glm::mat4 toWorld = transform.LocalToWorld();
        const glm::vec3 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                              glm::length(glm::vec3(toWorld[2])));
        const glm::vec3 halfExtents = glm::max(collider.size * scale * 0.5f, glm::vec3(1e-4f));
        if (halfExtents != body.halfExtents) {
            body.halfExtents = halfExtents;
            body.shape->setLocalScaling(ToBullet(halfExtents / 0.5f));
        }
        const glm::quat rotation = transform.GetRotation();
        const glm::vec3 origin = glm::vec3(toWorld * glm::vec4(collider.center, 1.0f));
        body.object->setWorldTransform(
            btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(origin)));
        // A switched-off collider belongs to no layer, so no mask finds it.
        btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
        proxy->m_collisionFilterGroup =
            on ? static_cast<int>(LayerBit(collider.GetGameObject().GetLayer())) : 0;
        proxy->m_collisionFilterMask = static_cast<int>(allLayers);
    }
    world->world.updateAabbs();
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f || !std::isfinite(maxDistance)) {
        return std::nullopt;
    }
    Sync();
    const glm::vec3 to = origin + glm::normalize(direction) * maxDistance;
    btCollisionWorld::ClosestRayResultCallback result(ToBullet(origin), ToBullet(to));
    result.m_collisionFilterGroup = static_cast<int>(allLayers);
    result.m_collisionFilterMask = static_cast<int>(layerMask);
    world->world.rayTest(ToBullet(origin), ToBullet(to), result);
    if (!result.hasHit() || result.m_collisionObject == nullptr) {
        return std::nullopt;
    }
    auto* collider = static_cast<BoxCollider*>(result.m_collisionObject->getUserPointer());
    const glm::vec3 point = FromBullet(result.m_hitPointWorld);
    return RaycastHit{&collider->GetGameObject(), collider, point, glm::length(point - origin)};
}

}  // namespace Engine
