// Box colliders and character capsules on Bullet's collision world: placed when added, synced in the Physics
// phase, filtered by layer; the sweeps and overlap tests that move characters.
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"

namespace Engine {
namespace {

// What a world object stands for, in its user index.
constexpr int boxKind = 0;
constexpr int characterKind = 1;

// An overlap shallower than this is contact, not something to get out of.
constexpr float overlapTolerance = 1e-4f;
// Box faces this close to the deepest-lying one share the contact point: it is on their edge.
constexpr float edgeTolerance = 5e-3f;

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsLayer(int layer) {
    return layer >= 0 && layer < layerCount;
}

const Component& ComponentOf(const btCollisionObject& object) {
    return *static_cast<const Component*>(object.getUserPointer());
}

// What a query may touch: something switched on at the last sync, on a layer of the mask, not destroyed since
// then; for a character's query nothing on its own object or under it, for a ray nothing but boxes.
struct QueryFilter {
    std::uint32_t mask;
    const GameObject* self = nullptr;
    bool boxesOnly = false;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) {
            return false;
        }
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (boxesOnly && object.getUserIndex() != boxKind) {
            return false;
        }
        const Component& component = ComponentOf(object);
        if (!component.IsAlive()) {
            return false;
        }
        for (const GameObject* owner = self != nullptr ? &component.GetGameObject() : nullptr;
             owner != nullptr; owner = owner->GetParent()) {
            if (owner == self) {
                return false;
            }
        }
        return true;
    }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    QueryFilter filter;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestConvexResultCallback(from, to), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    QueryFilter filter;
};

// Keeps the deepest overlap of one capsule and the way out of it.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& capsule, QueryFilter filter)
        : capsule(&capsule), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth > overlapTolerance && depth > deepest) {
            deepest = depth;
            // The normal points from the second object towards the first.
            const glm::vec3 normal = FromBullet(point.m_normalWorldOnB);
            way = first->getCollisionObject() == capsule ? normal : -normal;
        }
        return 0.0f;
    }

    const btCollisionObject* capsule;
    QueryFilter filter;
    float deepest = 0.0f;
    glm::vec3 way{0.0f};
};

QueryFilter CharacterFilter(const Physics& physics, const CharacterController& character) {
    const GameObject& self = character.GetGameObject();
    return QueryFilter{physics.LayerCollisionMask(self.GetLayer()), &self};
}

// The face of a box at a point on its surface; on an edge or a corner the most upward of the faces there.
glm::vec3 SurfaceNormal(const btCollisionObject& object, glm::vec3 point, glm::vec3 contactNormal) {
    if (object.getUserIndex() != boxKind) {
        return contactNormal;
    }
    const btTransform& toWorld = object.getWorldTransform();
    const glm::vec3 local = FromBullet(toWorld.invXform(ToBullet(point)));
    const glm::vec3 halfExtents =
        FromBullet(static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin());
    const glm::vec3 depthBelowFace = halfExtents - glm::abs(local);
    const float nearest = std::min({depthBelowFace.x, depthBelowFace.y, depthBelowFace.z});
    glm::vec3 best = contactNormal;
    float bestUp = -2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (depthBelowFace[axis] > nearest + edgeTolerance) {
            continue;
        }
        glm::vec3 outward(0.0f);
        outward[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
        const glm::vec3 face = FromBullet(toWorld.getBasis() * ToBullet(outward));
        if (face.y > bestUp) {
            bestUp = face.y;
            best = face;
        }
    }
    return best;
}

}  // namespace

struct Physics::World {
    struct Body {
        BoxCollider* collider;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
        // Told since the last placing that the object moved or was switched (OnObjectChanged).
        bool stale = false;
        // The collider's own box at the last placing; plain fields, so they are compared rather than told.
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        // What the world holds now, so an unchanged collider costs no broadphase update.
        glm::vec3 halfExtents{0.5f};
        glm::vec3 origin{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint32_t group = 0;
        bool alive = true;
    };

    struct Character {
        CharacterController* controller;
        std::unique_ptr<btCapsuleShape> shape;
        std::unique_ptr<btCollisionObject> object;
        float radius = 0.0f;
        float height = 0.0f;
    };

    World()
        : configuration(Pools()),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &configuration) {
        // Nothing here pairs with anything (queries walk the tree), so a box that is added or moved need not
        // be collided with the rest at once: on a field of thousands that was most of the cost of placing.
        broadphase.m_deferedcollide = true;
    }

    // Queries take their contact algorithms from these pools, a few at a time; the default thousands of each
    // would be allocated and threaded through at every start, for nothing.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 64;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return pools;
    }

    void Place(Body& body, bool force);
    // Colliders added since the last sync are placed again before a ray cast or a move, since their size and
    // centre are usually set just after they are added.
    void PlaceFresh();
    // Makes the capsule as large as the controller says now.
    void Shape(Character& character);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<Body> bodies;
    std::vector<Character> characters;
    std::vector<BoxCollider*> fresh;
    std::uint64_t changes = 0;

    // The last rays cast and what they met, while `changes` stays what it was when they were cast: the eye,
    // the laser and the crosshair ask for the same ray in one frame.
    struct Cast {
        glm::vec3 origin;
        glm::vec3 to;
        std::uint32_t layerMask;
        std::optional<RaycastHit> hit;
    };
    static constexpr std::size_t castsKept = 4;
    std::array<Cast, castsKept> casts{};
    std::size_t castsHeld = 0;
    std::size_t nextCast = 0;
    std::uint64_t castsChanges = 0;
};

void Physics::World::Place(Body& body, bool force) {
    const BoxCollider& collider = *body.collider;
    const Transform& transform = collider.GetTransform();
    // A switched-off collider belongs to no layer, so no mask finds it.
    const std::uint32_t group =
        collider.IsActiveAndEnabled() ? LayerBit(collider.GetGameObject().GetLayer()) : 0u;
    // Reading the world views leaves them clean, so the object's next move tells the collider again.
    const glm::mat4 toWorld = transform.LocalToWorld();
    body.stale = false;
    body.center = collider.center;
    body.size = collider.size;
    const glm::vec3 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                          glm::length(glm::vec3(toWorld[2])));
    const glm::vec3 halfExtents = glm::max(collider.size * scale * 0.5f, glm::vec3(1e-4f));
    const glm::quat rotation = transform.GetRotation();
    const glm::vec3 origin = glm::vec3(toWorld * glm::vec4(collider.center, 1.0f));
    if (!force && halfExtents == body.halfExtents && origin == body.origin && rotation == body.rotation &&
        group == body.group) {
        return;
    }
    ++changes;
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
    // World objects never pair with each other; only queries look at them.
    proxy->m_collisionFilterMask = 0;
    world.updateSingleAabb(body.object.get());
}

void Physics::World::PlaceFresh() {
    for (BoxCollider* collider : fresh) {
        Place(bodies[collider->slot], false);
    }
}

void Physics::World::Shape(Character& character) {
    const CharacterController& controller = *character.controller;
    const float radius = std::max(controller.radius, 1e-3f);
    const float height = std::max(controller.height, 2.0f * radius);
    if (character.shape && radius == character.radius && height == character.height) {
        return;
    }
    ++changes;
    character.radius = radius;
    character.height = height;
    // Bullet's capsule height is the part between the caps.
    character.shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
    character.object->setCollisionShape(character.shape.get());
}

void BoxCollider::Awake() {
    Physics::Of(GetRuntime()).Add(*this);
}

void BoxCollider::OnDestroy() {
    Physics::Of(GetRuntime()).Remove(*this);
}

void BoxCollider::OnObjectChanged() {
    if (physics != nullptr) {
        physics->world->bodies[slot].stale = true;
    }
}

Physics::Physics(Runtime& runtime) : runtime(runtime), world(std::make_unique<World>()) {
    layerCollisions.fill(allLayers);
    phaseHook = runtime.HookPhase(FramePhase::Physics, "Engine.Physics", [this] { RunPhase(); });
}

Physics::~Physics() {
    runtime.UnhookPhase(phaseHook);
    for (World::Body& body : world->bodies) {
        world->world.removeCollisionObject(body.object.get());
        body.collider->physics = nullptr;
    }
    for (World::Character& character : world->characters) {
        world->world.removeCollisionObject(character.object.get());
        character.controller->physics = nullptr;
    }
}

void Physics::Add(BoxCollider& collider) {
    World::Body body{&collider, std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                     std::make_unique<btCollisionObject>()};
    // Ray casts want the box exactly as large as it is; the margin only matters for contact solving.
    body.shape->setMargin(0.0f);
    body.object->setCollisionShape(body.shape.get());
    body.object->setUserPointer(static_cast<Component*>(&collider));
    body.object->setUserIndex(boxKind);
    world->world.addCollisionObject(body.object.get(), 0, 0);
    collider.slot = world->bodies.size();
    collider.physics = this;
    collider.WatchTransform(true);
    world->bodies.push_back(std::move(body));
    // Placed at once, so a ray in the frame of its creation finds it.
    world->Place(world->bodies.back(), true);
    world->fresh.push_back(&collider);
}

void Physics::Remove(BoxCollider& collider) {
    std::vector<World::Body>& bodies = world->bodies;
    const std::size_t slot = collider.slot;
    if (slot >= bodies.size() || bodies[slot].collider != &collider) {
        return;
    }
    world->world.removeCollisionObject(bodies[slot].object.get());
    ++world->changes;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot].collider->slot = slot;
    }
    bodies.pop_back();
    std::erase(world->fresh, &collider);
    collider.physics = nullptr;
    collider.WatchTransform(false);
}

int Physics::ColliderCount() const {
    return static_cast<int>(world->bodies.size());
}

void Physics::AddCharacter(CharacterController& character) {
    World::Character added{&character, nullptr, std::make_unique<btCollisionObject>()};
    added.object->setUserPointer(static_cast<Component*>(&character));
    added.object->setUserIndex(characterKind);
    world->Shape(added);
    world->world.addCollisionObject(added.object.get(), 0, 0);
    character.slot = world->characters.size();
    character.physics = this;
    world->characters.push_back(std::move(added));
    PlaceCharacter(character, character.WorldCenter());
}

void Physics::RemoveCharacter(CharacterController& character) {
    std::vector<World::Character>& characters = world->characters;
    const std::size_t slot = character.slot;
    if (slot >= characters.size() || characters[slot].controller != &character) {
        return;
    }
    world->world.removeCollisionObject(characters[slot].object.get());
    ++world->changes;
    if (slot + 1 != characters.size()) {
        characters[slot] = std::move(characters.back());
        characters[slot].controller->slot = slot;
    }
    characters.pop_back();
    character.physics = nullptr;
}

void Physics::PlaceCharacter(CharacterController& character, glm::vec3 center) {
    World::Character& placed = world->characters[character.slot];
    const std::uint64_t before = world->changes;
    world->Shape(placed);
    const int group =
        character.IsActiveAndEnabled() ? static_cast<int>(LayerBit(character.GetGameObject().GetLayer())) : 0;
    btBroadphaseProxy* proxy = placed.object->getBroadphaseHandle();
    if (world->changes == before && placed.object->getWorldTransform().getOrigin() == ToBullet(center) &&
        proxy->m_collisionFilterGroup == group) {
        return;
    }
    world->changes = before + 1;
    placed.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = 0;
    world->world.updateSingleAabb(placed.object.get());
}

std::optional<Physics::SweepHit> Physics::SweepCharacter(CharacterController& character, glm::vec3 from,
                                                         glm::vec3 motion) {
    World::Character& swept = world->characters[character.slot];
    world->Shape(swept);
    const glm::vec3 to = from + motion;
    SweepCallback result(ToBullet(from), ToBullet(to), CharacterFilter(*this, character));
    world->world.convexSweepTest(swept.shape.get(), btTransform(btQuaternion::getIdentity(), ToBullet(from)),
                                 btTransform(btQuaternion::getIdentity(), ToBullet(to)), result);
    if (!result.hasHit() || result.m_hitCollisionObject == nullptr) {
        return std::nullopt;
    }
    glm::vec3 normal = FromBullet(result.m_hitNormalWorld);
    const float length = glm::length(normal);
    normal = length > 1e-6f ? normal / length : -glm::normalize(motion);
    if (glm::dot(normal, motion) > 0.0f) {
        normal = -normal;
    }
    const glm::vec3 point = FromBullet(result.m_hitPointWorld);
    return SweepHit{result.m_closestHitFraction * glm::length(motion), point, normal,
                    SurfaceNormal(*result.m_hitCollisionObject, point, normal)};
}

std::optional<glm::vec3> Physics::PushOut(CharacterController& character, glm::vec3 center) {
    world->PlaceFresh();
    PlaceCharacter(character, center);
    btCollisionObject& capsule = *world->characters[character.slot].object;
    OverlapCallback result(capsule, CharacterFilter(*this, character));
    world->world.contactTest(&capsule, result);
    if (result.deepest <= 0.0f) {
        return std::nullopt;
    }
    return result.way * result.deepest;
}

void Physics::SyncTransforms() {
    // Most of a level never moves: moves and switches are told, so a body that was not told of one and kept
    // its size and centre is where the world holds it, and costs no more than that comparison.
    for (World::Body& body : world->bodies) {
        const BoxCollider& collider = *body.collider;
        if (body.stale || collider.center != body.center || collider.size != body.size) {
            world->Place(body, false);
        }
        // A destroyed collider is passed from the call on, though it leaves the world only as the frame ends.
        if (body.alive && !collider.IsAlive()) {
            body.alive = false;
            ++world->changes;
        }
    }
    world->fresh.clear();
    for (World::Character& character : world->characters) {
        PlaceCharacter(*character.controller, character.controller->WorldCenter());
    }
}

void Physics::RunPhase() {
    SyncTransforms();
    const auto dt = static_cast<float>(runtime.DeltaTime());
    for (std::size_t i = 0; i < world->characters.size(); ++i) {
        CharacterController& character = *world->characters[i].controller;
        if (character.IsActiveAndEnabled()) {
            character.Simulate(dt);
        }
    }
}

void Physics::SetLayerCollisions(int layer, std::uint32_t mask) {
    if (!IsLayer(layer)) {
        Log::Error("Physics: no layer " + std::to_string(layer) + " to set collisions for");
        return;
    }
    layerCollisions[static_cast<std::size_t>(layer)] = mask;
    ++world->changes;
}

std::uint64_t Physics::Changes() const {
    return world->changes;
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
    world->PlaceFresh();
    if (world->castsChanges != world->changes) {
        world->castsHeld = 0;
        world->nextCast = 0;
        world->castsChanges = world->changes;
    }
    for (std::size_t i = 0; i < world->castsHeld; ++i) {
        const World::Cast& cast = world->casts[i];
        // A collider destroyed since is passed at once; only the one it met can have gone, and then the ray
        // is cast again.
        if (cast.origin == origin && cast.to == to && cast.layerMask == layerMask &&
            (!cast.hit || cast.hit->collider->IsAlive())) {
            return cast.hit;
        }
    }
    std::optional<RaycastHit> hit;
    RayCallback result(ToBullet(origin), ToBullet(to), QueryFilter{layerMask, nullptr, true});
    world->world.rayTest(ToBullet(origin), ToBullet(to), result);
    if (result.hasHit() && result.m_collisionObject != nullptr) {
        auto* collider =
            static_cast<BoxCollider*>(static_cast<Component*>(result.m_collisionObject->getUserPointer()));
        const glm::vec3 point = FromBullet(result.m_hitPointWorld);
        hit = RaycastHit{&collider->GetGameObject(), collider, point, glm::length(point - origin)};
    }
    world->casts[world->nextCast] = {origin, to, layerMask, hit};
    world->nextCast = (world->nextCast + 1) % World::castsKept;
    world->castsHeld = std::min(world->castsHeld + 1, World::castsKept);
    return hit;
}

}  // namespace Engine
