// Ray casts against box colliders: closest hit, layer masks, switched-off and destroyed colliders, colliders
// that follow their objects, distance limits.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Physics.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::allLayers;
using Engine::LayerBit;

// Boxes are placed at round distances along +Z, rays are cast at them, and the name of the object
// hit is compared with the expected one. Most tests run a table of cases in a loop on one fixture,
// so each case has to leave the scene as it found it or reset it. Changes to existing boxes reach
// the physics world through a frame's Physics phase or an explicit sync, which is why many tests
// step between a change and the next cast. A tolerance absorbs rounding in points and distances.
constexpr float tolerance = 1e-3f;
const glm::vec3 forward{0.0f, 0.0f, 1.0f};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::quat AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The hit object's name, so a table can say what a ray should find in one word.
std::string NameOf(const std::optional<Engine::RaycastHit>& hit) {
    return hit ? hit->gameObject->GetName() : "nothing";
}

class PhysicsTest : public Testing::RuntimeTest {
protected:
    // Places the object before adding the collider, so the box starts out where it belongs and a
    // cast in the same frame can find it. The position is local: under a parent it is an offset
    // from that parent.
    Engine::BoxCollider& Box(const std::string& name, glm::vec3 position,
                             Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = runtime.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object.AddComponent<Engine::BoxCollider>();
    }

    // The defaults suit a scene whose boxes all stand within 100 units and accept every layer, so
    // a test names only the limit it is about.
    std::optional<Engine::RaycastHit> Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 100.0f,
                                           std::uint32_t mask = allLayers) {
        return physics.Raycast(origin, direction, maxDistance, mask);
    }

    Engine::Physics& physics = Engine::Physics::Of(runtime);
};

// Two unit boxes on the +Z axis, one behind the other.
class TwoBoxesTest : public PhysicsTest {
protected:
    TwoBoxesTest() {
        near.SetLayer(3);
        // The top layer is the sign bit of Bullet's filter words.
        far.SetLayer(31);
        // Brings the physics world up to date with the layers just set, so tests can cast straight
        // away without stepping a frame.
        physics.SyncTransforms();
    }

    // Members are initialised in this order: the holder must exist before the near box is hung
    // under it, and both boxes before the references to their objects.
    Engine::GameObject& holder = runtime.CreateObject("Holder");
    Engine::BoxCollider& nearBox = Box("Near", {0.0f, 0.0f, 5.0f}, &holder);
    Engine::BoxCollider& farBox = Box("Far", {0.0f, 0.0f, 10.0f});
    Engine::GameObject& near = nearBox.GetGameObject();
    Engine::GameObject& far = farBox.GetGameObject();
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    const char* expected;
    glm::vec3 point;
    float distance;
};

TEST_F(TwoBoxesTest, RayHitsTheClosestBoxAndReportsWhere) {
    // The near box spans z 4.5 to 5.5 and the far one 9.5 to 10.5. From z 20 backwards the ray
    // meets the far box's back face at 10.5, after 9.5 units. A direction of length 7 still
    // reports 4.5, so the distance is in world units, not multiples of the direction. The slanted
    // ray reaches z 4.5 at x 0, after 4.5 * sqrt(2), about 6.36.
    const RayCase cases[] = {
        {"from the front", {0, 0, 0}, forward, "Near", {0, 0, 4.5f}, 4.5f},
        {"from behind", {0, 0, 20}, -forward, "Far", {0, 0, 10.5f}, 9.5f},
        {"a long direction", {0, 0, 0}, {0, 0, 7}, "Near", {0, 0, 4.5f}, 4.5f},
        {"from above", {0.2f, 3, 10}, {0, -1, 0}, "Far", {0.2f, 0.5f, 10}, 2.5f},
        {"slanted", {-4.5f, 0, 0}, {1, 0, 1}, "Near", {0, 0, 4.5f}, 4.5f * std::sqrt(2.0f)},
    };
    for (const RayCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto hit = Cast(test.origin, test.direction);
        // Has to be an assertion that stops the test: a miss gives "nothing" here, and the lines
        // below read through the hit.
        ASSERT_EQ(NameOf(hit), test.expected);
        EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<Engine::BoxCollider>());
        ExpectNear(hit->point, test.point);
        EXPECT_NEAR(hit->distance, test.distance, tolerance);
    }
}

struct MaskCase {
    const char* name;
    std::uint32_t mask;
    const char* expected;
};

TEST_F(TwoBoxesTest, MaskSkipsBoxesOnOtherLayers) {
    // Both boxes lie on the ray, so masking out the near one does not end it; it goes on to the
    // far one. The inverted mask keeps bit 31 set, which is why the far box still counts.
    const MaskCase cases[] = {
        {"every layer", allLayers, "Near"},
        {"the near box's layer", LayerBit(3), "Near"},
        {"the far box's layer", LayerBit(31), "Far"},
        {"all but the near box's layer", ~LayerBit(3), "Far"},
        {"neither layer", LayerBit(0) | LayerBit(4), "nothing"},
        {"no layer", 0u, "nothing"},
    };
    for (const MaskCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, 100.0f, test.mask)), test.expected);
    }
}

TEST_F(TwoBoxesTest, LayerChangeIsSeenFromTheNextFrame) {
    // Shows that layer 3 finds the box first, so the later "nothing" can only come from the layer
    // change.
    ASSERT_EQ(NameOf(Cast({0, 0, 0}, forward, 100.0f, LayerBit(3))), "Near");
    near.SetLayer(4);
    Step();
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, 100.0f, LayerBit(3))), "nothing");
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, 100.0f, LayerBit(4))), "Near");
}

struct SwitchCase {
    const char* name;
    std::function<void(Engine::BoxCollider&, bool on)> turn;
};

TEST_F(TwoBoxesTest, SwitchedOffBoxIsPassedUntilSwitchedBackOn) {
    // Three levels at which a box can be switched off. Only the near box hangs under the holder,
    // so the parent case leaves the far box standing to be hit.
    const SwitchCase cases[] = {
        {"collider disabled", [](Engine::BoxCollider& box, bool on) { box.SetEnabled(on); }},
        {"object inactive", [](Engine::BoxCollider& box, bool on) { box.GetGameObject().SetActive(on); }},
        {"parent inactive",
         [](Engine::BoxCollider& box, bool on) { box.GetGameObject().GetParent()->SetActive(on); }},
    };
    for (const SwitchCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Also confirms that the case before this one really brought the box back.
        ASSERT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
        test.turn(nearBox, false);
        Step();
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Far");
        // Frames in between must not bring it back.
        Step(2);
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Far");
        test.turn(nearBox, true);
        Step();
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
    }
}

TEST_F(TwoBoxesTest, BoxAddedToAnInactiveObjectCountsFromActivation) {
    Engine::GameObject& wall = runtime.CreateObject("Wall");
    wall.SetActive(false);
    wall.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    wall.AddComponent<Engine::BoxCollider>();
    // The collider was added while its object was inactive, so the ray passes through z 2 and
    // reaches the near box.
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
    wall.SetActive(true);
    // No Step in between: activation puts the box in the ray's way at once.
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Wall");
}

TEST_F(PhysicsTest, BoxSizedJustAfterItIsAddedIsHitAtThatSizeInTheSameFrame) {
    Engine::BoxCollider& box = Box("Wide", {0.0f, 0.0f, 5.0f});
    box.size = {10.0f, 1.0f, 1.0f};
    box.center = {0.0f, 0.0f, 1.0f};
    // At x 4 the ray meets the box only if the width of 10, reaching to x 5, is already in force.
    // The offset centre lies at z 6, which puts the front face at 5.5.
    const auto hit = Cast({4.0f, 0.0f, 0.0f}, forward);
    ASSERT_EQ(NameOf(hit), "Wide");
    ExpectNear(hit->point, {4.0f, 0.0f, 5.5f});
}

struct DestroyCase {
    const char* name;
    std::function<void(Engine::Runtime&, Engine::BoxCollider&)> destroy;
};

TEST_F(TwoBoxesTest, DestroyedBoxIsPassedAtOnceAndCountedOutAtTheSweep) {
    // Only the second case takes the holder away as well; the other two leave it behind for the
    // clean-up at the end of the loop.
    const DestroyCase cases[] = {
        {"its object", [](Engine::Runtime& r, Engine::BoxCollider& box) { r.Destroy(box.GetGameObject()); }},
        {"its parent",
         [](Engine::Runtime& r, Engine::BoxCollider& box) { r.Destroy(*box.GetGameObject().GetParent()); }},
        {"the collider alone", [](Engine::Runtime& r, Engine::BoxCollider& box) { r.Destroy(box); }},
    };
    for (const DestroyCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A weak handle: one case destroys the holder itself.
        const Engine::Ref<Engine::GameObject> holder = &runtime.CreateObject("ShieldHolder");
        Engine::BoxCollider& box = Box("Shield", {0.0f, 0.0f, 2.0f}, holder.Get());
        // Includes the shield just added: with the near and far boxes that makes three, and two
        // are left after the sweep.
        const int before = physics.ColliderCount();
        ASSERT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Shield");

        test.destroy(runtime, box);
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
        // Rays pass the box from the Destroy call on, but its collider is still counted until the
        // Step below sweeps it.
        EXPECT_EQ(physics.ColliderCount(), before);
        Step();
        EXPECT_EQ(physics.ColliderCount(), before - 1);
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
        // Empty when the case destroyed the holder itself. Otherwise the leftover holder is
        // removed, so the next case starts from the same scene.
        if (holder) {
            runtime.Destroy(*holder);
            Step();
        }
    }
}

// The same ray twice in a frame, a box that has stood for frames destroyed in between.
TEST_F(TwoBoxesTest, BoxDestroyedBetweenTwoCastsOfOneRayIsPassedByTheSecond) {
    Step();
    ASSERT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Near");
    // No Step follows, so an answer kept from the first cast would still name the near box.
    runtime.Destroy(nearBox.GetGameObject());
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "Far");
}

TEST_F(PhysicsTest, BoxesDestroyedInAnyOrderLeaveTheOthersHit) {
    // Destroying from the front takes bodies out of the middle of the world's list as well as its end.
    const char* names[] = {"A", "B", "C", "D"};
    std::vector<Engine::BoxCollider*> boxes;
    for (int i = 0; i < 4; ++i) {
        // The boxes stand at z 2, 4, 6 and 8, so the ray meets them in the order of their names.
        boxes.push_back(&Box(names[i], {0.0f, 0.0f, 2.0f * static_cast<float>(i + 1)}));
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(NameOf(Cast({0, 0, 0}, forward)), names[i]);
        // Each pointer is used for the last time here, before the Step that sweeps its box.
        runtime.Destroy(boxes[static_cast<std::size_t>(i)]->GetGameObject());
        Step();
        // Four boxes less the i + 1 destroyed so far: 3 after the first round, 0 after the last.
        EXPECT_EQ(physics.ColliderCount(), 3 - i);
    }
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward)), "nothing");
}

// A box four long in X under a holder at the origin, five ahead on +Z.
class MovingBoxTest : public PhysicsTest {
protected:
    MovingBoxTest() { box.size = {4.0f, 1.0f, 1.0f}; }

    // Undoes whatever a case changed on the holder, the mover or the box's centre. The size is
    // left alone because no case touches it; a new case that changes it would have to restore it
    // here.
    void Reset() {
        holder.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        holder.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        holder.GetTransform().SetLocalScale(glm::vec3(1.0f));
        mover.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        mover.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mover.GetTransform().SetLocalScale(glm::vec3(1.0f));
        box.center = glm::vec3(0.0f);
    }

    Engine::GameObject& holder = runtime.CreateObject("Holder");
    Engine::BoxCollider& box = Box("Mover", {0.0f, 0.0f, 5.0f}, &holder);
    Engine::GameObject& mover = box.GetGameObject();
};

Engine::Transform& Own(Engine::BoxCollider& box) {
    return box.GetTransform();
}
// Needs a box whose object has a parent, as the mover has in its holder.
Engine::Transform& Parent(Engine::BoxCollider& box) {
    return *box.GetTransform().GetParent();
}

// The ray always runs along +Z, so a case gives just its origin and the point where it should meet
// the changed box.
struct MoveCase {
    const char* name;
    std::function<void(Engine::BoxCollider&)> change;
    glm::vec3 origin;
    glm::vec3 point;
};

TEST_F(MovingBoxTest, BoxFollowsItsObjectAfterCreation) {
    const MoveCase cases[] = {
        {"object moved",
         [](Engine::BoxCollider& box) {
             Own(box).SetLocalPosition({0, 0, 8});
         },
         {0, 0, 0},
         {0, 0, 7.5f}},
        {"parent moved",
         [](Engine::BoxCollider& box) {
             // The holder's 3 and the mover's own 5 put the centre at 8 and the front face at 7.5,
             // the same place as moving the object itself.
             Parent(box).SetLocalPosition({0, 0, 3});
         },
         {0, 0, 0},
         {0, 0, 7.5f}},
        {"object scaled",
         [](Engine::BoxCollider& box) {
             // A depth of 1 times 4 reaches 2 to either side of z 5, so the face comes forward to
             // 3.
             Own(box).SetLocalScale({1, 1, 4});
         },
         {0, 0, 0},
         {0, 0, 3}},
        {"parent scaled",
         [](Engine::BoxCollider& box) {
             // The parent's scale doubles the offset as well as the box: the centre goes to 10,
             // half the depth is 1, and the face is at 9.
             Parent(box).SetLocalScale({2, 2, 2});
         },
         {0, 0, 0},
         {0, 0, 9}},
        // Turned a quarter, the long side lies along the ray.
        {"object rotated",
         [](Engine::BoxCollider& box) { Own(box).SetLocalRotation(AboutY(90)); },
         {0, 0, 0},
         {0, 0, 3}},
        // The holder's quarter turn carries the box to +X and turns it with it.
        {"parent rotated",
         [](Engine::BoxCollider& box) { Parent(box).SetLocalRotation(AboutY(90)); },
         {5, 0, -10},
         {5, 0, -2}},
        // The box's centre is in the object's space, so it turns and scales with the object.
        {"offset centre under a rotated, scaled object",
         [](Engine::BoxCollider& box) {
             // Scaled by 2 and turned half round, the offset of 1 becomes -2, which moves the
             // centre from 5 to 3. Half the depth is then 1, so the face is at 2.
             box.center = {0, 0, 1};
             Own(box).SetLocalRotation(AboutY(180));
             Own(box).SetLocalScale({1, 1, 2});
         },
         {0, 0, 0},
         {0, 0, 2}},
    };
    for (const MoveCase& test : cases) {
        SCOPED_TRACE(test.name);
        Reset();
        // Carries the reset into the physics world, so the check below sees the starting pose and
        // not the last case's.
        physics.SyncTransforms();
        const auto start = Cast({0, 0, 0}, forward);
        ASSERT_EQ(NameOf(start), "Mover");
        ExpectNear(start->point, {0, 0, 4.5f});

        test.change(box);
        Step();
        const auto hit = Cast(test.origin, forward);
        ASSERT_EQ(NameOf(hit), "Mover");
        ExpectNear(hit->point, test.point);
    }
}

// The world lags behind the transforms until something syncs them. Frame 1 moves the box to z 8 in
// Update: the first look still sees 4.5, and after the explicit sync both later looks see 7.5.
// LateUpdate then moves it to 20, too late for that frame's Physics phase, so frame 2 sees 7.5 in
// Update and 19.5 in LateUpdate.
TEST_F(MovingBoxTest, MoveIsSeenFromTheNextPhysicsPhaseOrAnEarlierSync) {
    physics.SyncTransforms();
    std::vector<float> seen;
    auto look = [&] {
        const auto hit = Cast({0, 0, 0}, forward);
        // A miss is recorded as -1, which no face in this test can have, so the list keeps one
        // entry per look.
        seen.push_back(hit ? hit->point.z : -1.0f);
    };
    // The hooks hold references to this test's locals, so frames may be stepped only while the
    // test body is running.
    runtime.HookPhase(Engine::FramePhase::Update, "Test", [&] {
        // Limits the move and the sync to the first frame; the second only looks.
        if (runtime.FrameCount() == 1) {
            mover.GetTransform().SetLocalPosition({0.0f, 0.0f, 8.0f});
            look();
            physics.SyncTransforms();
        }
        look();
    });
    runtime.HookPhase(Engine::FramePhase::LateUpdate, "Test", [&] {
        look();
        if (runtime.FrameCount() == 1) {
            mover.GetTransform().SetLocalPosition({0.0f, 0.0f, 20.0f});
        }
    });
    Step();
    // Until a sync the world holds where things stood at the last one.
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(tolerance), {4.5f, 7.5f, 7.5f}));
    seen.clear();
    Step();
    // Moved after the last Physics phase: still there in Update, seen once this frame's phase has run.
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(tolerance), {7.5f, 19.5f}));
}

struct DistanceCase {
    const char* name;
    float maxDistance;
    const char* expected;
};

TEST_F(TwoBoxesTest, NothingIsHitBeyondTheDistanceLimit) {
    // The near face is at 4.5, so 4.4 and 4.6 lie on either side of it. The far face at 9.5 is
    // tried the same way at the end, with 9.4 and 9.6.
    const DistanceCase cases[] = {
        {"short of the near face", 4.4f, "nothing"},
        {"just past the near face", 4.6f, "Near"},
        {"zero", 0.0f, "nothing"},
        {"negative", -10.0f, "nothing"},
    };
    for (const DistanceCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, test.maxDistance)), test.expected);
    }
    // With the near box masked out, the limit applies to the far one.
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, 9.4f, ~LayerBit(3))), "nothing");
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, forward, 9.6f, ~LayerBit(3))), "Far");
}

TEST_F(TwoBoxesTest, ZeroDirectionHitsNothing) {
    EXPECT_EQ(NameOf(Cast({0, 0, 0}, glm::vec3(0.0f))), "nothing");
    // From z 4 the origin is half a unit short of the near box, and with no direction to follow
    // even that box is not reached.
    EXPECT_EQ(NameOf(Cast({0, 0, 4}, glm::vec3(0.0f))), "nothing");
}

}  // namespace
