// Transforms: local and world views under a moved, rotated and scaled parent, re-parenting, look-at.
#include <gmock/gmock.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Testing::ExpectNear;
using Testing::tolerance;

// Same rotation, whichever sign the quaternion came out with.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // A quaternion and its negative describe the same rotation, so the dot product of two equal
    // unit rotations may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

glm::quat AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Gives each test a child at rest under a parent that is moved, turned and unevenly scaled. The
// parent has to be declared before the child, because members are initialised in that order and
// the child's initialiser uses it.
class TransformTest : public Testing::RuntimeTest {
protected:
    TransformTest() {
        // A quarter turn about Y takes local +X to world -Z and local +Z to world +X.
        parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent.GetTransform().SetLocalRotation(AboutY(90.0f));
        // A different scale on each axis makes a scale applied to the wrong axis, or after the
        // rotation, show up in the results.
        parent.GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});
    }

    Engine::GameObject& parent = runtime.CreateObject("Parent");
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
};

struct PositionCase {
    glm::vec3 local;
    glm::vec3 world;
};

TEST_F(TransformTest, LocalAndWorldPositionsMapBothWays) {
    // The order is scale, rotate, move. Local (1, 2, 3) scales to (2, 6, 12), turns to (12, 6, -2)
    // and moves by 10 along X to (22, 6, -2).
    const PositionCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}}, {{1, 0, 0}, {10, 0, -2}}, {{0, 1, 0}, {10, 3, 0}},
        {{0, 0, 1}, {14, 0, 0}}, {{1, 2, 3}, {22, 6, -2}},
    };
    for (const PositionCase& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "local " << test.local.x << " " << test.local.y << " " << test.local.z);
        child.GetTransform().SetLocalPosition(test.local);
        ExpectNear(child.GetTransform().GetPosition(), test.world);

        // The child is first put somewhere unrelated, so the local position checked below can only
        // come from the world position just set.
        child.GetTransform().SetLocalPosition({-50.0f, 7.0f, 1.0f});
        child.GetTransform().SetPosition(test.world);
        ExpectNear(child.GetTransform().GetLocalPosition(), test.local);
    }
}

TEST_F(TransformTest, PositionsComposeDownAChain) {
    Engine::GameObject& grandchild = runtime.CreateObject("Grandchild", &child);
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    child.GetTransform().SetLocalRotation(AboutY(-90.0f));
    grandchild.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});

    // By hand: the child maps (0, 0, 2) to (-1, 0, 0) in the parent's space, which lands at (10, 0, 2).
    ExpectNear(grandchild.GetTransform().GetPosition(), {10.0f, 0.0f, 2.0f});
    // The child's -90 degrees cancel the parent's 90, so the grandchild faces world +Z again.
    ExpectNear(grandchild.GetTransform().Forward(), {0.0f, 0.0f, 1.0f});
    // Setting a world position has to undo both levels above, including the uneven scale.
    grandchild.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(grandchild.GetTransform().GetPosition(), {0.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, WorldRotationComposesAndRoundTrips) {
    child.GetTransform().SetLocalRotation(AboutY(30.0f));
    // Turns about the same axis add up: 90 from the parent and 30 from the child.
    ExpectSameRotation(child.GetTransform().GetRotation(), AboutY(120.0f));
    ExpectNear(child.GetTransform().Forward(), AboutY(120.0f) * glm::vec3(0.0f, 0.0f, 1.0f));

    child.GetTransform().SetRotation(AboutY(45.0f));
    // The local rotation is what remains after the parent's share: 45 - 90 = -45 degrees.
    ExpectSameRotation(child.GetTransform().GetLocalRotation(), AboutY(-45.0f));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
    Engine::GameObject& loose = runtime.CreateObject("Loose");
    loose.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    loose.GetTransform().SetLocalRotation(AboutY(10.0f));

    loose.SetParent(&child);
    EXPECT_EQ(loose.GetParent(), &child);
    // The new ancestors are moved, turned and scaled, so the local values have to be worked out
    // anew for the world placement to stay.
    ExpectNear(loose.GetTransform().GetPosition(), {3.0f, 4.0f, 5.0f});
    ExpectSameRotation(loose.GetTransform().GetRotation(), AboutY(10.0f));

    loose.SetParent(nullptr);
    // Without a parent local and world are the same, so the local position must show the original
    // numbers again.
    ExpectNear(loose.GetTransform().GetLocalPosition(), {3.0f, 4.0f, 5.0f});
    EXPECT_THAT(child.GetChildren(), testing::IsEmpty());
}

// World views are cached; every kind of change above an object must reach it, however deep.
TEST_F(TransformTest, CachedWorldViewsFollowEveryChangeAbove) {
    Engine::GameObject& grandchild = runtime.CreateObject("Grandchild", &child);
    grandchild.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    Engine::GameObject& other = runtime.CreateObject("Other");
    other.GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    Engine::Transform& seen = grandchild.GetTransform();
    // This first read fills the cache. Without it the later checks could pass on values computed
    // for the first time.
    ExpectNear(seen.GetPosition(), {14.0f, 0.0f, 0.0f});

    parent.GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    ExpectNear(seen.GetPosition(), {24.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // With the scale down from 4 to 1, the local step along Z adds 1 instead of 4 to the parent's
    // 20.
    ExpectNear(seen.GetPosition(), {21.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalRotation(AboutY(0.0f));
    // With the quarter turn gone, the grandchild's local Z offset points along world Z instead of
    // X.
    ExpectNear(seen.GetPosition(), {20.0f, 0.0f, 1.0f});
    ExpectSameRotation(seen.GetRotation(), AboutY(0.0f));
    child.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(seen.GetPosition(), {0.0f, 0.0f, 1.0f});
    child.SetParent(&other);
    // Re-parenting kept the child at the world origin, 100 below its new parent. Lowering that
    // parent to 50 therefore takes the grandchild to -50, which also proves that the new link
    // passes changes down.
    other.GetTransform().SetLocalPosition({0.0f, 50.0f, 0.0f});
    ExpectNear(seen.GetPosition(), {0.0f, -50.0f, 1.0f});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    child.GetTransform().SetPosition({1.0f, 1.0f, 1.0f});
    // Seen from (1, 1, 1) these lie along (5, 0, 0), (0, 0, -5), (3, 4, 0) and (-3, -4, 12). None
    // is straight up or down, where a level right-hand direction would not be determined.
    const glm::vec3 targets[] = {{6, 1, 1}, {1, 1, -4}, {4, 5, 1}, {-2, -3, 13}};
    for (const glm::vec3 target : targets) {
        child.GetTransform().LookAt(target);
        ExpectNear(child.GetTransform().Forward(), glm::normalize(target - glm::vec3(1.0f)));
        // The right axis stays horizontal even for targets above or below, although the parent is
        // itself turned and unevenly scaled.
        EXPECT_NEAR(child.GetTransform().Right().y, 0.0f, tolerance) << "the look-at must not roll";
    }
}

}  // namespace
