// The movement controller and its camera part: walking relative to the body's facing, jumping, yaw on the
// body and pitch on the camera within their limits, inverted look.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/core/Template.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

// A walker and a look camera are driven with plain input vectors, and the resulting transforms are
// compared with hand-worked directions and angles. The walking fixture puts a character on a floor
// and feeds input once a frame; the camera fixture builds body and eye from a template and turns
// the look directly, without stepping. In both, yaw 0 faces +Z and a positive yaw turns towards
// +X. This speed is given to the controller and also scales the expected distances.
constexpr float speed = 3.0f;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Drops the height, so a small vertical settling does not count as walking.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// A walker standing on a floor 40 by 40 whose top is at y = 0.
class MovementControllerTest : public Testing::RuntimeTest {
protected:
    MovementControllerTest() {
        Engine::GameObject& floor = runtime.CreateObject("Floor");
        // A box one high centred at -0.5 has its top at 0, the height the tests expect the walker
        // to stand at.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
        body.AddComponent<Engine::CharacterController>();
        walk.speed = speed;
        // Lets the character come to rest on the floor before a test measures anything.
        Step(10);
    }

    // Feeds the same input every frame for `seconds`; the walk from where it began.
    glm::vec3 WalkFor(glm::vec3 input, double seconds) {
        const glm::vec3 start = body.GetTransform().GetPosition();
        // Rounded, not cut off, since the quotient may land just under a whole number and lose a
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / Testing::frameTime));
        for (int i = 0; i < frames; ++i) {
            // Input has to be given again for each frame; a frame without it leaves the walker
            // standing.
            walk.Move(input);
            Step();
        }
        return body.GetTransform().GetPosition() - start;
    }

    Engine::GameObject& body = runtime.CreateObject("Walker");
    Engine::MovementController& walk = body.AddComponent<Engine::MovementController>();
};

TEST_F(MovementControllerTest, WalksRelativeToWhereTheBodyFaces) {
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        float yaw;
        glm::vec3 input;
        glm::vec3 direction;  // in the world
    };
    // Input x is sideways and y is forward. At yaw 90 forward is +X and sideways is -Z. An input
    // of 0.5 keeps its length, so at yaw -90 a second's walk covers 0.5 * 3 = 1.5 along -X. The
    // full diagonal gives about 0.707 * 3 = 2.12 on each axis.
    const Case cases[] = {
        {0.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {0.0f, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {0.0f, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {90.0f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {90.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {180.0f, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        // A diagonal is cut to length one, not faster than straight on.
        {0.0f, {1.0f, 1.0f, 0.0f}, {diagonal, 0.0f, diagonal}},
        {-90.0f, {0.0f, 0.5f, 0.0f}, {-0.5f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Every case starts from the middle, so the walks do not add up and carry the body towards
        // the floor's edge.
        body.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        body.GetTransform().SetRotation(Yaw(c.yaw));
        Step();
        const glm::vec3 moved = WalkFor(c.input, 1.0);
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", input " << c.input.x << ", " << c.input.y);
        EXPECT_NEAR(moved.x, c.direction.x * speed, 0.05f);
        EXPECT_NEAR(moved.y, 0.0f, 0.03f);
        EXPECT_NEAR(moved.z, c.direction.z * speed, 0.05f);
    }
}

TEST_F(MovementControllerTest, StandsInAFrameWithoutInput) {
    // Half a second at speed 3 is about 1.5, so this proves the body was really moving before the
    // test asks whether it stopped.
    ASSERT_GT(glm::length(WalkFor({0.0f, 1.0f, 0.0f}, 0.5)), 1.0f);
    const glm::vec3 stopped = body.GetTransform().GetPosition();
    Step(30);
    EXPECT_NEAR(glm::length(Flat(body.GetTransform().GetPosition() - stopped)), 0.0f, 1e-4f);
}

TEST_F(MovementControllerTest, JumpsOnlyFromTheGround) {
    ASSERT_TRUE(walk.Jump());
    Step(6);
    const float risen = body.GetTransform().GetPosition().y;
    EXPECT_GT(risen, 0.2f);
    EXPECT_FALSE(walk.Jump()) << "in the air";
    // Long enough for the jump to be over and the body to have landed.
    Step(120);
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.0f, 0.03f) << "back on the ground";
}

TEST(MovementControllerAloneTest, WithoutACharacterSaysSoAndIgnoresInput) {
    // Declared before the runtime, so it is already capturing when the component is added and
    // outlives the runtime at the end.
    Engine::LogCapture log;
    Engine::Runtime runtime;
    Engine::GameObject& body = runtime.CreateObject("Ghost");
    auto& walk = body.AddComponent<Engine::MovementController>();
    EXPECT_EQ(log.Count("Ghost: a movement controller needs a character controller"), 1);
    walk.Move({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(walk.Jump());
    runtime.Step(Testing::frameTime);
    Testing::ExpectNear(body.GetTransform().GetPosition(), glm::vec3(0.0f));
}

// A body that turns about the vertical with a camera on it that only tilts, built as a template builds it:
// the look knows its body before it wakes.
class MovementCameraTest : public Testing::RuntimeTest {
protected:
    // Builds the rig and points body and eye at the new instance, so a test has to call it before
    // using either. The template itself is local and gone on return; the instance lives on in the
    // runtime. With a sensitivity of 2, one unit of input turns by two degrees.
    Engine::MovementCamera& Look(float bodyYaw = 0.0f) {
        const Engine::Template rig("Body", [](Engine::GameObject& root) {
            Engine::GameObject& camera = root.GetRuntime().CreateObject("Eye", &root);
            auto& look = camera.AddComponent<Engine::MovementCamera>();
            look.body = &root;
            look.sensitivity = 2.0f;
            look.maxPitch = 80.0f;
        });
        body = &rig.Instantiate(runtime, nullptr, glm::vec3(0.0f), Yaw(bodyYaw));
        eye = body->FindChild("Eye");
        return *eye->GetComponent<Engine::MovementCamera>();
    }

    // The camera's pitch in degrees as the world sees it, up positive.
    float WorldPitch() const { return glm::degrees(std::asin(eye->GetTransform().Forward().y)); }

    Engine::GameObject* body = nullptr;
    Engine::GameObject* eye = nullptr;
};

TEST_F(MovementCameraTest, YawTurnsTheBodyAndPitchTiltsOnlyTheCamera) {
    auto& look = Look();
    look.Turn({45.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(look.GetYaw(), 90.0f);
    EXPECT_FLOAT_EQ(look.GetPitch(), 20.0f);
    Testing::ExpectNear(body->GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(WorldPitch(), 20.0f, 1e-3f);
    const glm::vec3 view = eye->GetTransform().Forward();
    // Taking x before z measures the heading from +Z towards +X, the same sense as the yaw.
    EXPECT_NEAR(std::atan2(view.x, view.z), glm::radians(90.0f), 1e-4f)
        << "the camera looks where the body faces";
    EXPECT_GT(view.y, 0.0f) << "a positive y looks up";
}

TEST_F(MovementCameraTest, PitchStopsAtItsLimitBothWaysAndComesBackAtOnce) {
    auto& look = Look();
    // Asks for 200 degrees and stops at 80. The next turn of -10 has to give 70 at once; had the
    // surplus been kept, the pitch would still be at its limit.
    look.Turn({0.0f, 100.0f, 0.0f});
    EXPECT_FLOAT_EQ(look.GetPitch(), 80.0f);
    EXPECT_NEAR(WorldPitch(), 80.0f, 1e-3f);
    look.Turn({0.0f, -5.0f, 0.0f});
    EXPECT_FLOAT_EQ(look.GetPitch(), 70.0f) << "no wind-up stored past the limit";
    look.Turn({0.0f, -200.0f, 0.0f});
    EXPECT_FLOAT_EQ(look.GetPitch(), -80.0f);
    EXPECT_NEAR(WorldPitch(), -80.0f, 1e-3f);
    Testing::ExpectNear(body->GetTransform().Up(), {0.0f, 1.0f, 0.0f});
}

TEST_F(MovementCameraTest, InvertedYLooksDownForAnUpwardInput) {
    auto& look = Look();
    look.invertY = true;
    look.Turn({0.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(look.GetPitch(), -20.0f);
    EXPECT_NEAR(WorldPitch(), -20.0f, 1e-3f);
}

TEST_F(MovementCameraTest, StartsFromTheBodysFacing) {
    auto& look = Look(-90.0f);
    EXPECT_NEAR(look.GetYaw(), -90.0f, 1e-3f);
    // Adds 10 degrees to the body's -90. A look that began at zero would swing the body round to
    // 10 instead.
    look.Turn({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(look.GetYaw(), -80.0f, 1e-3f);
    const glm::vec3 facing = body->GetTransform().Forward();
    EXPECT_NEAR(std::atan2(facing.x, facing.z), glm::radians(-80.0f), 1e-4f);
}

TEST_F(MovementCameraTest, ANonFiniteLookIsIgnored) {
    auto& look = Look();
    look.Turn({10.0f, 5.0f, 0.0f});
    // One bad component discards the whole turn: the valid y here would otherwise raise the pitch
    // to 12, and the valid x below the yaw to 22.
    look.Turn({std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f});
    look.Turn({1.0f, std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_FLOAT_EQ(look.GetYaw(), 20.0f);
    EXPECT_FLOAT_EQ(look.GetPitch(), 10.0f);
}

}  // namespace
