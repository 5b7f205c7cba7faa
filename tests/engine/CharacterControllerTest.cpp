// The kinematic character: standing, falling, walls, ledges, slopes, jumps, what it collides with, getting
// out of an overlap, and the flags of a move.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::CollisionFlags;
using Engine::HasFlag;
using Engine::LayerBit;

// Where a character rests against something: its skin away, and a sweep's last millimetre.
constexpr float restTolerance = 0.03f;
// Expected falls are computed with this value, so it has to equal the gravity the controller
// applies. A fall from rest for 0.5 s, for example, is 0.5 * 9.81 * 0.25 = 1.226.
constexpr float gravity = 9.81f;
// Character() sets neither the radius nor the skin, so these two must match the controller's
// defaults. The literal 1.8 in the ceiling checks stands for the default height in the same way.
constexpr float radius = 0.4f;
constexpr float skin = 0.02f;

glm::quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// A level floor 40 by 40 with its top at y = 0.
class CharacterTest : public Testing::RuntimeTest {
protected:
    // `position` is the centre of the box, so a top face lies at position.y + size.y / 2. The size
    // is set after the component is added, so the box exists for a moment with its default size.
    Engine::BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        Engine::GameObject& object = runtime.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // Leaves the controller at its defaults; a test that needs another step offset or height sets
    // the field afterwards. The name matters only where two characters share a scene.
    Engine::CharacterController& Character(glm::vec3 feet, const std::string& name = "Walker") {
        Engine::GameObject& object = runtime.CreateObject(name);
        object.GetTransform().SetPosition(feet);
        return object.AddComponent<Engine::CharacterController>();
    }

    // The object's position is the bottom of the capsule on its axis, not its centre. Checks
    // against a wall therefore add the radius to z, and checks against a ceiling add the height to
    // y.
    static glm::vec3 Feet(const Engine::CharacterController& character) {
        return character.GetTransform().GetPosition();
    }

    // Walks for `seconds` at `velocity`; `each` sees the character after every frame.
    void Walk(Engine::CharacterController& character, glm::vec3 velocity, double seconds,
              const std::function<void()>& each = {}) {
        // The velocity stays set after Walk returns, so later steps go on walking. To let a
        // character stand or fall, call Walk with a zero velocity rather than only stepping.
        character.SetWalkVelocity(velocity);
        // Rounded, because a quotient that lands just under a whole number would lose a frame if
        // truncated, and the distance checks are fine enough to notice.
        const int frames = static_cast<int>(std::lround(seconds / Testing::frameTime));
        for (int i = 0; i < frames; ++i) {
            Step();
            if (each) {
                each();
            }
        }
    }

    Engine::Physics& physics = Engine::Physics::Of(runtime);
    // Centred at -0.5 and 1 thick, so the top is at 0. It is held as a member because some tests
    // destroy it or switch it off.
    Engine::BoxCollider& floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
};

TEST_F(CharacterTest, StandsStillOnTheGround) {
    auto& character = Character({2.0f, 0.0f, 3.0f});
    Step();
    ASSERT_TRUE(character.IsGrounded());
    const glm::vec3 start = Feet(character);
    EXPECT_NEAR(start.y, 0.0f, restTolerance);
    // Gathered over the frames and checked once, so a single airborne frame in the ten seconds
    // fails the test without one message per frame.
    bool alwaysGrounded = true;
    Walk(character, glm::vec3(0.0f), 10.0,
         [&] { alwaysGrounded = alwaysGrounded && character.IsGrounded(); });
    EXPECT_TRUE(alwaysGrounded);
    // Measured from the settled start rather than from the spawn point, so the skin gap drops out
    // and the tolerance can be far below restTolerance. Slow drift would show here.
    EXPECT_NEAR(Feet(character).x, start.x, 1e-4f);
    EXPECT_NEAR(Feet(character).y, start.y, 1e-3f);
    EXPECT_NEAR(Feet(character).z, start.z, 1e-4f);
    EXPECT_NEAR(glm::length(character.Velocity()), 0.0f, 1e-3f);
    EXPECT_TRUE(HasFlag(character.GetCollisionFlags(), CollisionFlags::Below));

    // Standing gathers no speed: with the ground gone it falls from rest.
    runtime.Destroy(floor.GetGameObject());
    Walk(character, glm::vec3(0.0f), 0.5);
    // From rest the drop is 1.226. Had ten seconds of gravity built up while standing, the speed
    // would be about 98 and the drop some 49 greater.
    EXPECT_NEAR(Feet(character).y, start.y - 0.5f * gravity * 0.25f, 1e-3f);
}

TEST_F(CharacterTest, FallsUnderGravityAndLandsOnTheGround) {
    auto& character = Character({0.0f, 5.0f, 0.0f});
    // Falling 5 takes sqrt(2 * 5 / 9.81), about 1.01 s. Half a second is thus still in the air,
    // and the further 1.5 s is enough to land.
    Walk(character, glm::vec3(0.0f), 0.5);
    EXPECT_FALSE(character.IsGrounded());
    // The tolerance demands that each frame moves by the mean of its start and end speeds. Moving
    // by the end speed alone would add half a frame's gravity to each frame's speed and miss by
    // centimetres.
    EXPECT_NEAR(Feet(character).y, 5.0f - 0.5f * gravity * 0.25f, 1e-3f);
    // The last frame's mean speed: the speed half a frame earlier.
    EXPECT_NEAR(character.Velocity().y, -gravity * (0.5f - 0.5f * static_cast<float>(Testing::frameTime)),
                1e-2f);

    Walk(character, glm::vec3(0.0f), 1.5);
    EXPECT_TRUE(character.IsGrounded());
    EXPECT_NEAR(Feet(character).y, 0.0f, restTolerance);
    // Strictly above zero: the capsule rests its skin away from the floor and never ends up
    // touching or inside it.
    EXPECT_GT(Feet(character).y, 0.0f);
    EXPECT_NEAR(character.Velocity().y, 0.0f, 1e-3f);
}

struct WallCase {
    const char* name;
    glm::vec3 velocity;
    float alongWall;  // x at the end and x speed: what sliding keeps of the walk
};

TEST_F(CharacterTest, WalkIntoAWallStopsAtItAndSlidesAlongIt) {
    // The wall's face is at z = 2.5.
    Box("Wall", {0.0f, 1.5f, 3.0f}, {30.0f, 3.0f, 1.0f});
    const WallCase cases[] = {
        {"head on", {0, 0, 4}, 0},
        {"at 45 degrees", {3, 0, 3}, 3},
        {"at a shallow angle", {-4, 0, 2}, -4},
    };
    for (const WallCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto& character = Character({0.0f, 0.0f, 0.0f});
        float farthest = 0.0f;
        // The farthest z over the whole walk is kept, because the end position alone would hide a
        // frame in which the capsule entered the wall and was pushed back out.
        Walk(character, test.velocity, 2.0, [&] { farthest = std::max(farthest, Feet(character).z); });
        EXPECT_LE(farthest, 2.5f - radius);
        // The capsule's axis stops at 2.5 - 0.4 - 0.02 = 2.08, while the check above only forbids
        // passing 2.1, where the capsule would touch the face.
        EXPECT_NEAR(Feet(character).z, 2.5f - radius - skin, restTolerance);
        // Two seconds at the x speed the wall leaves untouched: 3 gives 6 and -4 gives -8. The
        // wall reaches 15 to either side, so the slide doesn't run off its end.
        EXPECT_NEAR(Feet(character).x, test.alongWall * 2.0f, 0.05f);
        EXPECT_NEAR(character.Velocity().x, test.alongWall, 0.05f);
        EXPECT_NEAR(character.Velocity().z, 0.0f, 0.05f);
        EXPECT_TRUE(HasFlag(character.GetCollisionFlags(), CollisionFlags::Sides));
        EXPECT_TRUE(character.IsGrounded());
        // Characters stand in each other's way and the next case spawns at the same place, so this
        // one is removed and a frame run before the loop goes on.
        runtime.Destroy(character.GetGameObject());
        Step();
    }
}

// A ledge is climbed when `height` is no more than `stepOffset`. The rows differ in one or the
// other, so that neither a low height nor a large offset alone decides the result.
struct LedgeCase {
    const char* name;
    float height;
    float stepOffset;
    bool stepsUp;
};

TEST_F(CharacterTest, StepsUpALedgeNoHigherThanItsStepOffset) {
    const LedgeCase cases[] = {
        {"a 0.3 ledge", 0.3f, 0.35f, true},
        {"a 0.05 kerb", 0.05f, 0.35f, true},
        // Lower than the centre of the capsule's cap, so the cap alone would roll over it.
        {"a 0.38 ledge", 0.38f, 0.35f, false},
        {"a 0.3 ledge with a 0.2 step", 0.3f, 0.2f, false},
        {"a 0.05 kerb with no step", 0.05f, 0.0f, false},
        {"a 1.0 wall", 1.0f, 0.35f, false},
    };
    for (const LedgeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Its near face at z = 1.5, two deep.
        auto& ledge = Box("Ledge", {0.0f, test.height / 2.0f, 2.5f}, {4.0f, test.height, 2.0f});
        auto& character = Character({0.0f, 0.0f, 0.0f});
        character.stepOffset = test.stepOffset;
        // Unhindered, 2 * 1.5 s = 3 puts the character at z = 3, past the near face at 1.5 and
        // still on top of the ledge, which ends at 3.5.
        Walk(character, {0, 0, 2}, 1.5);
        if (test.stepsUp) {
            EXPECT_NEAR(Feet(character).y, test.height, restTolerance);
            // Climbing may cost no more than 0.1 of the walk, so a character that halts at the
            // ledge before getting up fails.
            EXPECT_NEAR(Feet(character).z, 3.0f, 0.1f);
        } else {
            EXPECT_NEAR(Feet(character).y, 0.0f, restTolerance);
            // Only an upper bound, as the stopping point depends on the height. A 0.05 kerb meets
            // the rounded cap low down, where it reaches sqrt(0.4² - 0.35²) = 0.19 from the axis,
            // so the axis gets closer than a full radius.
            EXPECT_LT(Feet(character).z, 1.5f);
        }
        EXPECT_TRUE(character.IsGrounded());
        runtime.Destroy(character.GetGameObject());
        runtime.Destroy(ledge.GetGameObject());
        Step();
    }
}

// `keepsToTheGround` asks for no airborne frame at all during the walk; either way the character
// must end lower than it began and on the ground.
struct DownCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 size;
    float tilt;  // degrees about x, falling towards +z
    glm::vec3 start;
    bool keepsToTheGround;
};

TEST_F(CharacterTest, WalkingDownAStepOrASlopeKeepsToTheGround) {
    const DownCase cases[] = {
        // Platforms whose far edge is at z = 0.5.
        {"off a 0.3 step", {0.0f, 0.15f, -1.25f}, {4.0f, 0.3f, 3.5f}, 0.0f, {0.0f, 0.3f, -1.0f}, true},
        {"off a 1.0 drop", {0.0f, 0.5f, -1.25f}, {4.0f, 1.0f, 3.5f}, 0.0f, {0.0f, 1.0f, -1.0f}, false},
        // A ramp that meets the floor near z = 0.8.
        {"down a 30 degree slope", {0.0f, 0.35f, 0.0f}, {4.0f, 0.2f, 8.0f}, 30.0f, {0.0f, 2.0f, -2.0f}, true},
    };
    for (const DownCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto& ground = Box("Ground", test.position, test.size);
        ground.GetTransform().SetRotation(AboutX(test.tilt));
        // The starts on the platforms are at their tops. The ramp's surface at z = -2 is near y =
        // 1.62, so that character begins above it and drops, which is why it needs time to settle
        // before the walk.
        auto& character = Character(test.start);
        // Settles on its start first.
        Walk(character, glm::vec3(0.0f), 1.0);
        ASSERT_TRUE(character.IsGrounded());
        const float startHeight = Feet(character).y;
        int airborneFrames = 0;
        // From z = -1 at speed 3 the edge at 0.5 is reached after half a second. The half second
        // left covers the 1.0 drop, which takes about 0.45 s, so that case too ends on the ground.
        Walk(character, {0, 0, 3}, 1.0, [&] { airborneFrames += character.IsGrounded() ? 0 : 1; });
        EXPECT_EQ(airborneFrames == 0, test.keepsToTheGround) << airborneFrames << " frames in the air";
        // Without this a character stuck on its platform would pass as never airborne. The margin
        // of 0.25 lies just under the smallest descent, the 0.3 step.
        EXPECT_LT(Feet(character).y, startHeight - 0.25f);
        EXPECT_TRUE(character.IsGrounded());
        runtime.Destroy(character.GetGameObject());
        runtime.Destroy(ground.GetGameObject());
        Step();
    }
}

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

// The cases bracket the default limit between 40 and 50 degrees without fixing its exact value.
TEST_F(CharacterTest, WalksUpSlopesUpToItsLimitOnly) {
    const SlopeCase cases[] = {
        {"30 degrees", 30.0f, true},
        {"40 degrees", 40.0f, true},
        {"50 degrees", 50.0f, false},
        {"60 degrees", 60.0f, false},
    };
    for (const SlopeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Rising towards +z out of the floor; its surface leaves the floor near z = 3.8.
        auto& ramp = Box("Ramp", {0.0f, 0.0f, 4.0f}, {4.0f, 0.2f, 8.0f});
        // Negative, so the end towards +z rises; the descending ramp of the previous test uses a
        // positive angle about the same axis.
        ramp.GetTransform().SetRotation(AboutX(-test.degrees));
        auto& character = Character({0.0f, 0.0f, 0.0f});
        // The free walk would reach z = 6, about two units beyond the foot of the ramp. At 30
        // degrees that is a rise of roughly 1.2, comfortably over the 0.5 asked of a climber.
        Walk(character, {0, 0, 2}, 3.0);
        if (test.climbs) {
            EXPECT_GT(Feet(character).y, 0.5f);
            EXPECT_TRUE(character.IsGrounded());
        } else {
            // A slope that is too steep has to act as a wall: the character may not creep up it
            // even a little, nor be left hanging on its face.
            EXPECT_NEAR(Feet(character).y, 0.0f, restTolerance);
            EXPECT_LT(Feet(character).z, 4.0f);
        }
        runtime.Destroy(character.GetGameObject());
        runtime.Destroy(ramp.GetGameObject());
        Step();
    }
}

TEST_F(CharacterTest, JumpsOnlyFromTheGroundAndPeaksAtSpeedSquaredOverTwoG) {
    auto& character = Character({0.0f, 0.0f, 0.0f});
    // The first frame finds the floor. Jump depends on the character being grounded, so the tests
    // that jump run this step first.
    Step();
    ASSERT_TRUE(character.IsGrounded());
    constexpr float speed = 5.0f;
    ASSERT_TRUE(character.Jump(speed));
    // No frame has run since the first jump, so refusing here can't rest on the character having
    // risen; an accepted jump itself has to use up the ground.
    EXPECT_FALSE(character.Jump(speed)) << "a second jump before leaving the ground";
    const float start = Feet(character).y;
    float peak = start;
    bool jumpedInTheAir = false;
    Walk(character, glm::vec3(0.0f), 2.0, [&] {
        peak = std::max(peak, Feet(character).y);
        if (!character.IsGrounded()) {
            // A jump is tried on the airborne frames until one is accepted. An accepted one would
            // also restart the rise and spoil the peak below.
            jumpedInTheAir = jumpedInTheAir || character.Jump(speed);
        }
    });
    EXPECT_FALSE(jumpedInTheAir);
    // 25 / 19.62 = 1.274. The flight lasts 2 * 5 / 9.81, about 1.02 s, so the two seconds above
    // cover both the peak and the landing.
    EXPECT_NEAR(peak - start, speed * speed / (2.0f * gravity), 0.01f);
    EXPECT_TRUE(character.IsGrounded());
    EXPECT_NEAR(Feet(character).y, start, restTolerance);
    EXPECT_TRUE(character.Jump(speed));
}

TEST_F(CharacterTest, HeadAgainstACeilingEndsTheJump) {
    // A ceiling 2.5 up: the head meets it with the feet 0.7 up.
    Box("Ceiling", {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    auto& character = Character({0.0f, 0.0f, 0.0f});
    Step();
    // In the open this jump would peak at 1.27, well above the 0.7 of headroom, so the ceiling is
    // certain to be met while still rising.
    ASSERT_TRUE(character.Jump(5.0f));
    float peak = 0.0f;
    int framesAgainstTheCeiling = 0;
    Walk(character, glm::vec3(0.0f), 2.0, [&] {
        peak = std::max(peak, Feet(character).y);
        framesAgainstTheCeiling += HasFlag(character.GetCollisionFlags(), CollisionFlags::Above) ? 1 : 0;
    });
    // It falls at once rather than pressing on upwards.
    EXPECT_EQ(framesAgainstTheCeiling, 1);
    EXPECT_NEAR(peak, 2.5f - 1.8f - skin, restTolerance);
    EXPECT_TRUE(character.IsGrounded());
}

// `set` runs after the wall and the walker are made but before a frame has passed, so the first
// move must already respect it.
struct BlockCase {
    const char* name;
    std::function<void(Engine::Physics&, Engine::BoxCollider& wall, Engine::CharacterController&)> set;
    bool blocked;
};

TEST_F(CharacterTest, IsBlockedOnlyBySwitchedOnBoxesOnLayersItCollidesWith) {
    // Constants, so the lambdas below can name them without a capture. The two layers differ so
    // that each one's row in the table can be changed separately.
    constexpr int walkerLayer = 5;
    constexpr int wallLayer = 7;
    const BlockCase cases[] = {
        {"a wall", [](auto&, auto&, auto&) {}, true},
        {"a layer the table leaves out",
         [](Engine::Physics& p, auto&, auto&) { p.SetLayerCollisions(walkerLayer, ~LayerBit(wallLayer)); },
         false},
        // The walker's own row is what counts.
        {"the wall's layer leaving the walker's out",
         [](Engine::Physics& p, auto&, auto&) { p.SetLayerCollisions(wallLayer, ~LayerBit(walkerLayer)); },
         true},
        {"a switched-off wall", [](auto&, Engine::BoxCollider& wall, auto&) { wall.SetEnabled(false); },
         false},
        {"a wall on an inactive object",
         [](auto&, Engine::BoxCollider& wall, auto&) { wall.GetGameObject().SetActive(false); }, false},
        {"a destroyed wall",
         [](auto&, Engine::BoxCollider& wall, auto&) { wall.GetRuntime().Destroy(wall.GetGameObject()); },
         false},
        // Boxes that go with the walker and overlap it are never in its way.
        {"a box on the walker's own object",
         [](auto&, auto&, Engine::CharacterController& walker) {
             // This box reaches 0.5 from the axis against the capsule's 0.4. If it took part in
             // the walk, the walker would be stuck in it or stop short of its usual place at the
             // wall.
             walker.GetGameObject().AddComponent<Engine::BoxCollider>().size = {1.0f, 2.0f, 1.0f};
         },
         true},
        {"a box on the walker's grandchild",
         [](auto&, auto&, Engine::CharacterController& walker) {
             // Two levels down, so a check of the object and its direct children alone would not
             // be enough. The centre at 1.0 puts the box round the middle of the capsule.
             Engine::Runtime& r = walker.GetRuntime();
             Engine::GameObject& child = r.CreateObject("Child", &walker.GetGameObject());
             r.CreateObject("Grandchild", &child).AddComponent<Engine::BoxCollider>().center = {0.0f, 1.0f,
                                                                                                0.0f};
         },
         true},
    };
    for (const BlockCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The table belongs to the physics object, which outlives a case, so the rows changed by
        // an earlier case are opened again here.
        physics.SetLayerCollisions(walkerLayer, Engine::allLayers);
        physics.SetLayerCollisions(wallLayer, Engine::allLayers);
        // Its face at z = 1.5.
        auto& wall = Box("Wall", {0.0f, 1.5f, 2.0f}, {4.0f, 3.0f, 1.0f});
        wall.GetGameObject().SetLayer(wallLayer);
        auto& walker = Character({0.0f, 0.0f, 0.0f});
        walker.GetGameObject().SetLayer(walkerLayer);
        test.set(physics, wall, walker);
        // Without a wall the walk ends at 3 * 1.5 s = 4.5, beyond the wall's far face at 2.5. A
        // blocked walker stops at 1.5 - 0.4 - 0.02 = 1.08.
        Walk(walker, {0, 0, 3}, 1.5);
        if (test.blocked) {
            EXPECT_NEAR(Feet(walker).z, 1.5f - radius - skin, restTolerance);
        } else {
            EXPECT_NEAR(Feet(walker).z, 4.5f, 0.05f);
        }
        // The floor must still carry the walker when the wall is left out, and a box of its own
        // must not push it upwards.
        EXPECT_NEAR(Feet(walker).y, 0.0f, restTolerance);
        runtime.Destroy(walker.GetGameObject());
        // Looked up by name because one case has already destroyed the wall, after which the
        // reference `wall` must not be used.
        if (auto* left = runtime.Find("Wall")) {
            runtime.Destroy(*left);
        }
        Step();
    }
}

TEST_F(CharacterTest, WallMovedIntoThePathIsMetInTheNextPhysicsPhase) {
    auto& wall = Box("Wall", {0.0f, 1.5f, 20.0f}, {4.0f, 3.0f, 1.0f});
    auto& character = Character({0.0f, 0.0f, 0.0f});
    Walk(character, {0, 0, 3}, 0.5);
    // Read while the character is already walking, so the wall is put in front of a body in motion
    // and not one that is starting out.
    const float z = Feet(character).z;
    // Its face half a metre ahead of the capsule; the walk covers that in ten frames.
    wall.GetTransform().SetPosition({0.0f, 1.5f, z + radius + 1.0f});
    Walk(character, {0, 0, 3}, 1.0);
    // The new face is at z + 0.4 + 1.0 - 0.5 = z + 0.9. The axis stops a radius and a skin before
    // it, at z + 0.48, though the second of walking would cover 3.
    EXPECT_NEAR(Feet(character).z, z + 0.5f - skin, restTolerance);
}

struct SwitchCase {
    const char* name;
    std::function<void(Engine::CharacterController&)> off;
};

TEST_F(CharacterTest, SwitchedOffCharacterNeitherMovesNorBlocks) {
    const SwitchCase cases[] = {
        {"disabled", [](Engine::CharacterController& c) { c.SetEnabled(false); }},
        {"inactive", [](Engine::CharacterController& c) { c.GetGameObject().SetActive(false); }},
    };
    for (const SwitchCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto& post = Character({0.0f, 0.0f, 2.0f}, "Post");
        auto& walker = Character({0.0f, 0.0f, 0.0f});
        // Shows first that the post does block, as otherwise walking through it later would prove
        // nothing. The walker stops at 2 - 0.8 - 0.02 = 1.18.
        Walk(walker, {0, 0, 3}, 1.0);
        // On, the post stops the walker a capsule's width away.
        EXPECT_NEAR(Feet(walker).z, 2.0f - 2.0f * radius - skin, restTolerance);

        test.off(post);
        const glm::vec3 postAt = Feet(post);
        // Both ways of moving are tried on the switched-off post: a walk velocity, which the
        // frames below would carry out, and a direct Move, which must report no contact.
        post.SetWalkVelocity({1, 0, 0});
        EXPECT_EQ(post.Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
        Walk(walker, {0, 0, 3}, 1.0);
        // The full 3 is added to 1.18, giving 4.18, so the walker passes straight through the post
        // at z = 2 without losing any distance.
        EXPECT_NEAR(Feet(walker).z, 2.0f - 2.0f * radius - skin + 3.0f, 0.05f);
        // Compared exactly: a character that is off must not have its position changed by even a
        // rounding error.
        EXPECT_EQ(Feet(post), postAt);
        runtime.Destroy(walker.GetGameObject());
        runtime.Destroy(post.GetGameObject());
        Step();
    }
}

TEST_F(CharacterTest, DestroyedCharacterIsRemovedAndNoLongerBlocks) {
    auto& post = Character({0.0f, 0.0f, 2.0f}, "Post");
    auto& walker = Character({0.0f, 0.0f, 0.0f});
    // Long enough to reach the post, at 1.18, so the post is destroyed while the walker is pressed
    // against it.
    Walk(walker, {0, 0, 3}, 0.5);
    runtime.Destroy(post.GetGameObject());
    Walk(walker, {0, 0, 3}, 1.0);
    EXPECT_GT(Feet(walker).z, 3.0f);
}

// `feet` is where the object's position should be one second after `change` was made to a
// character at rest.
struct RestCase {
    const char* name;
    std::function<void(Engine::Physics&, Engine::BoxCollider& floor, Engine::CharacterController&)> change;
    glm::vec3 feet;
};

// Standing still, the character is left where it stands while nothing changes round it; any change is met.
TEST_F(CharacterTest, AtRestItMeetsWhateverChangesRoundIt) {
    constexpr int walkerLayer = 5;
    const RestCase cases[] = {
        {"a box put where it stands",
         [](auto&, Engine::BoxCollider& floor, auto&) {
             // The object's centre is at y = -0.5, so an offset of 0.6 puts this box's centre at
             // 0.1 and its top at 0.2, the height the walker must be lifted to.
             auto& box = floor.GetGameObject().AddComponent<Engine::BoxCollider>();
             box.center = {0.0f, 0.6f, 0.0f};
             box.size = {2.0f, 0.2f, 2.0f};
         },
         {0.0f, 0.2f, 0.0f}},
        {"the floor lowered",
         [](auto&, Engine::BoxCollider& floor, auto&) {
             // Centre -1.5 plus half the thickness puts the top at -1.0. That fall takes about
             // 0.45 s, well inside the second allowed.
             floor.GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
         },
         {0.0f, -1.0f, 0.0f}},
        {"the floor switched off",
         [](auto&, Engine::BoxCollider& floor, auto&) { floor.SetEnabled(false); },
         {0.0f, -0.5f * gravity, 0.0f}},
        {"its layer set to miss the floor",
         [](Engine::Physics& p, auto&, auto&) { p.SetLayerCollisions(walkerLayer, 0u); },
         {0.0f, -0.5f * gravity, 0.0f}},
        {"itself lifted",
         [](auto&, auto&, Engine::CharacterController& c) {
             c.GetTransform().SetPosition({1.0f, 0.5f, 0.0f});
         },
         {1.0f, 0.0f, 0.0f}},
        // Its centre stays, so its feet rise by 0.4 and it drops that far.
        {"itself made shorter",
         [](auto&, auto&, Engine::CharacterController& c) { c.height = 1.0f; },
         {0.0f, -0.4f, 0.0f}},
    };
    for (const RestCase& test : cases) {
        SCOPED_TRACE(test.name);
        physics.SetLayerCollisions(walkerLayer, Engine::allLayers);
        auto& ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        // The fixture's floor has its top at the same height and would catch the walker when
        // `ground` is lowered or switched off. It is switched on again at the end of the case.
        floor.SetEnabled(false);
        auto& walker = Character({0.0f, 0.0f, 0.0f});
        walker.GetGameObject().SetLayer(walkerLayer);
        // The walker must have come to rest before the change, since the test is about a standing
        // character noticing it.
        Walk(walker, glm::vec3(0.0f), 1.0);
        ASSERT_TRUE(walker.IsGrounded());
        test.change(physics, ground, walker);
        Walk(walker, glm::vec3(0.0f), 1.0);
        EXPECT_NEAR(Feet(walker).x, test.feet.x, restTolerance);
        EXPECT_NEAR(Feet(walker).y, test.feet.y, restTolerance);
        EXPECT_NEAR(Feet(walker).z, test.feet.z, restTolerance);
        runtime.Destroy(walker.GetGameObject());
        runtime.Destroy(ground.GetGameObject());
        floor.SetEnabled(true);
        Step();
    }
}

// `out` is the nearest free place along one axis, leaving out the skin, which restTolerance
// covers.
struct OverlapCase {
    const char* name;
    glm::vec3 feet;
    glm::vec3 out;
};

TEST_F(CharacterTest, SpawnedInsideABoxIsPushedOutTheShortestWay) {
    // A block whose top is at 1.0 and whose side faces +x at x = 1.
    Box("Block", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    const OverlapCase cases[] = {
        {"sunk into the floor", {5.0f, -0.3f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {"sunk into the block's top", {0.0f, 0.8f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"into the block's side", {1.0f + radius - 0.15f, 0.0f, 0.0f}, {1.0f + radius, 0.0f, 0.0f}},
    };
    for (const OverlapCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto& character = Character(test.feet);
        // No walk velocity is set, so any sideways motion comes from resolving the overlap. The
        // side case overlaps by 0.15 in x and must move from 1.25 to 1.4 instead of climbing the
        // block.
        Step(3);
        EXPECT_NEAR(Feet(character).x, test.out.x, restTolerance);
        EXPECT_NEAR(Feet(character).y, test.out.y, restTolerance);
        EXPECT_NEAR(Feet(character).z, test.out.z, restTolerance);
        runtime.Destroy(character.GetGameObject());
        Step();
    }
}

// `flags` is compared for equality, so a contact reported in excess fails just as a missing one
// does.
struct FlagCase {
    const char* name;
    glm::vec3 displacement;
    CollisionFlags flags;
};

TEST_F(CharacterTest, MoveReportsWhereItTouchedAndSetsThePosition) {
    const FlagCase cases[] = {
        {"nothing in the way", {-0.2f, 0.0f, -0.2f}, CollisionFlags::None},
        {"down onto the floor", {0.0f, -0.5f, 0.0f}, CollisionFlags::Below},
        {"into the wall", {0.0f, 0.0f, 1.0f}, CollisionFlags::Sides},
        {"up into the ceiling", {0.0f, 2.0f, 0.0f}, CollisionFlags::Above},
        {"down and into the wall", {0.0f, -0.5f, 1.0f}, CollisionFlags::Sides | CollisionFlags::Below},
    };
    for (const FlagCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Made in the frame of the move, and beside the unit boxes they would be before their sizes count.
        auto& wall = Box("Wall", {0.0f, 1.5f, 1.5f}, {4.0f, 3.0f, 1.0f});
        auto& ceiling = Box("Ceiling", {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
        // At x = 1.5 the capsule is clear of a unit box, which ends at 0.5, but within the 4-wide
        // ones, which end at 2. Contacts are thus found only if the new sizes already count.
        // Starting 0.1 up keeps a level move off the floor.
        auto& character = Character({1.5f, 0.1f, 0.0f});
        const CollisionFlags flags = character.Move(test.displacement);
        EXPECT_EQ(flags, test.flags);
        EXPECT_EQ(character.GetCollisionFlags(), flags);
        // Being grounded follows from the last move's flags, even for a Move called outside the
        // frame loop.
        EXPECT_EQ(character.IsGrounded(), HasFlag(flags, CollisionFlags::Below));
        const glm::vec3 feet = Feet(character);
        // The wall's face is at z = 1, the ceiling 2.5 up.
        EXPECT_GE(feet.y, 0.0f);
        EXPECT_LE(feet.y + 1.8f, 2.5f);
        EXPECT_LE(feet.z + radius, 1.0f);
        if (test.flags == CollisionFlags::None) {
            // A free move adds exactly its displacement: 1.5 - 0.2 = 1.3 in x, and y stays at 0.1
            // because Move itself adds no gravity.
            EXPECT_NEAR(glm::length(feet - glm::vec3(1.3f, 0.1f, -0.2f)), 0.0f, 1e-4f);
        }
        runtime.Destroy(character.GetGameObject());
        runtime.Destroy(wall.GetGameObject());
        runtime.Destroy(ceiling.GetGameObject());
        Step();
    }
}

TEST_F(CharacterTest, MovedUnderAParentKeepsItsOffsetAndMovesInTheWorld) {
    Engine::GameObject& holder = runtime.CreateObject("Holder");
    holder.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Engine::GameObject& object = runtime.CreateObject("Walker", &holder);
    object.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& character = object.AddComponent<Engine::CharacterController>();
    // The character starts at (3, 1, 0) in the world. The floor stops the descent after 1 of the 2
    // asked for, and the forward part is kept in full.
    character.Move({0.0f, -2.0f, 1.0f});
    EXPECT_NEAR(object.GetTransform().GetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(object.GetTransform().GetPosition().y, 0.0f, restTolerance);
    EXPECT_NEAR(object.GetTransform().GetPosition().z, 1.0f, 1e-4f);
    // The move must be written to the character's own transform; shifting the parent would give
    // the same world position for the child.
    EXPECT_NEAR(holder.GetTransform().GetPosition().x, 3.0f, 1e-6f);
}

TEST_F(CharacterTest, RaysPassCharactersAndKeepTheirOwnMask) {
    Box("Wall", {0.0f, 1.0f, 5.0f}, {4.0f, 2.0f, 1.0f});
    auto& character = Character({0.0f, 0.0f, 2.0f});
    // Wall and character keep the layer they were created with. A ray that obeyed this emptied row
    // would therefore miss the wall instead of hitting it.
    physics.SetLayerCollisions(character.GetGameObject().GetLayer(), 0u);
    // The character at z = 2 stands between the ray's origin and the wall, whose near face is at
    // 4.5, so a ray that saw characters would not return the wall.
    const auto hit = physics.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, Engine::allLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->GetName(), "Wall");
}

TEST_F(CharacterTest, LayerTableReadsEveryLayerUntilSetAndRefusesUnknownLayers) {
    EXPECT_EQ(physics.LayerCollisionMask(0), Engine::allLayers);
    EXPECT_EQ(physics.LayerCollisionMask(31), Engine::allLayers);
    // Layer 31 is the last valid one. Setting its row must leave the neighbouring row 30
    // untouched.
    physics.SetLayerCollisions(31, LayerBit(2));
    EXPECT_EQ(physics.LayerCollisionMask(31), LayerBit(2));
    EXPECT_EQ(physics.LayerCollisionMask(30), Engine::allLayers);
    physics.SetLayerCollisions(32, 0u);
    physics.SetLayerCollisions(-1, 0u);
    // One error for each refused layer: 32, just past the end, and -1, just before the start.
    EXPECT_EQ(log.CountErrors(), 2);
}

}  // namespace
