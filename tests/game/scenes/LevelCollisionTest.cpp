// A character on the player's layer in the shipped game scene: it stands on the ground and walks into the
// deposits, the converter box, a placed factory and the fence round the level without passing through them.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/BoxControllers.h"
#include "game/entities/Factory.h"
#include "game/entities/ResourceMine.h"
#include "game/player/CreatorController.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "game/scenes/GameContent.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts the shipped game without analytics or tutorial and sends character controllers at its
// solid things, measuring where they end up. The constructor loads the content and steps the
// runtime until the game has started; the tests then take sizes, positions and speeds from that
// same content, so most expectations move with the level. Walker makes a character, and WalkAt or
// a loop in the test sets its velocity before each step. The distance left at the end shows
// whether it was stopped, passed through or got stuck early. A constructor cannot use ASSERT, so
// the tests check Started themselves first.
class LevelCollisionTest : public Testing::RuntimeTest {
protected:
    LevelCollisionTest() {
        content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR);
        content.flags.analyticIsActive = false;
        content.flags.isNeedTutorial = false;
        Scenes::StartGame(runtime, content, folder.Path());
        for (int i = 0; i < 300 && !Started(); ++i) {
            Step();
        }
    }

    static bool Started() {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    // The object belongs to the runtime. A test that sends several characters destroys one before
    // making the next, so they do not get in each other's way.
    Engine::CharacterController& Walker(glm::vec3 feet) {
        Engine::GameObject& object = runtime.CreateObject("Walker");
        object.SetLayer(content.templates.playerLayer);
        object.GetTransform().SetPosition(feet);
        return object.AddComponent<Engine::CharacterController>();
    }

    // Walks straight at `target` for four seconds; the distance left between the character's axis and the
    // target's centre in the ground plane.
    float WalkAt(Engine::CharacterController& walker, glm::vec3 target) {
        // 240 steps for four seconds makes 60 a second. At 4 units a second that is up to 16 units
        // of walking, so from 4 units away most of the time goes into pushing against whatever is
        // in the way.
        for (int i = 0; i < 240; ++i) {
            glm::vec3 toward = target - walker.GetTransform().GetPosition();
            toward.y = 0.0f;
            // Normalizing a vector of zero length gives NaN, so a walker that has arrived gets no
            // velocity.
            walker.SetWalkVelocity(glm::length(toward) > 1e-3f ? glm::normalize(toward) * 4.0f
                                                               : glm::vec3(0.0f));
            Step();
        }
        glm::vec3 left = target - walker.GetTransform().GetPosition();
        left.y = 0.0f;
        return glm::length(left);
    }

    Testing::TempFolder folder;
    Scenes::GameContent content;
};

TEST_F(LevelCollisionTest, TheLevelStopsACharacterOnThePlayersLayer) {
    ASSERT_TRUE(Started());
    const Scenes::DepositData& iron = content.level.deposits.front();
    const Scenes::BoxLook& box = content.level.converterBox.box;
    struct Case {
        std::string what;
        glm::vec3 from;
        glm::vec3 target;
        float halfWidth;  // of the thing in the walker's way
    };
    // The deposit is approached along x and the box along z, so the half width comes from the same
    // axis as the walk.
    const Case cases[] = {
        {"deposit", iron.position + glm::vec3(-4.0f, 0.0f, 0.0f), iron.position, iron.size.x * 0.5f},
        {"converter box", box.position + glm::vec3(0.0f, 0.0f, -4.0f), box.position, box.size.z * 0.5f},
    };
    for (const Case& c : cases) {
        Engine::CharacterController& walker = Walker({c.from.x, 0.0f, c.from.z});
        const float left = WalkAt(walker, c.target);
        // The character's axis should stop one radius away from the surface. A deposit 2 wide and
        // a radius of 0.4 allow a distance from 1.35 to 1.5: less means it sank in, more means
        // something else held it back.
        EXPECT_GE(left, c.halfWidth + walker.radius - 0.05f) << c.what << ": walked into it";
        EXPECT_LE(left, c.halfWidth + walker.radius + 0.1f) << c.what << ": stopped short of it";
        EXPECT_NEAR(walker.GetTransform().GetPosition().y, 0.0f, 0.05f) << c.what << ": on the ground";
        runtime.Destroy(walker.GetGameObject());
    }
}

// Walking or jumping at each side of the fence from a few metres inside, it ends up inside, against the
// rails.
TEST_F(LevelCollisionTest, TheFenceKeepsItInsideTheLevel) {
    ASSERT_TRUE(Started());
    const glm::vec2 from = content.level.decoration.fenceFrom;
    const glm::vec2 to = content.level.decoration.fenceTo;
    struct Case {
        std::string side;
        glm::vec2 outward;
        glm::vec2 onLine;  // the side's middle
    };
    // The line across the walk comes from the content, while the place along the side is a fixed
    // number. In these vectors y stands for the world's z.
    const Case cases[] = {
        {"west", {-1.0f, 0.0f}, {from.x, 17.0f}},
        {"east", {1.0f, 0.0f}, {to.x, 24.0f}},
        {"south", {0.0f, -1.0f}, {18.0f, from.y}},
        {"north", {0.0f, 1.0f}, {23.0f, to.y}},
    };
    for (const bool jumping : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = c.side + (jumping ? ", jumping" : ", walking");
            // Four units inward from the line: outward is -1 on the west side, so the start is at
            // from.x + 4.
            const glm::vec2 start = c.onLine - c.outward * 4.0f;
            Engine::CharacterController& walker = Walker({start.x, 0.0f, start.y});
            for (int i = 0; i < 180; ++i) {
                walker.SetWalkVelocity(glm::vec3(c.outward.x, 0.0f, c.outward.y) *
                                       content.templates.player.speed);
                // Jumps again on each landing, so the fence is met at different heights during the
                // 180 steps.
                if (jumping && walker.IsGrounded()) {
                    walker.Jump(content.templates.player.jumpSpeed);
                }
                Step();
            }
            const glm::vec3 at = walker.GetTransform().GetPosition();
            // How far short of the fence's line the character's axis stopped.
            const float shortOf = glm::dot(c.onLine - glm::vec2(at.x, at.z), c.outward);
            // Positive means inside. With the west line at x = 0 and the walker at x = 0.5, (0 -
            // 0.5) * -1 gives 0.5; beyond the line the value turns negative. Staying at least a
            // radius short keeps the body from crossing the line as well.
            EXPECT_GE(shortOf, walker.radius) << what << ": got past the fence";
            EXPECT_LE(shortOf, walker.radius + 0.5f) << what << ": stopped before reaching it";
            runtime.Destroy(walker.GetGameObject());
            Step();
        }
    }
}

// Both factories are made the same way, and only the one given a mine through StartMine counts as
// placed. They stand 20 units apart, so neither walker meets the other's factory.
TEST_F(LevelCollisionTest, APlacedFactoryStopsItButThePreviewDoesNot) {
    ASSERT_TRUE(Started());
    auto* creator = Core::BoxControllers::GetController<Gameplay::CreatorController>();
    Entities::Building::Factory* placed = creator->CreateBuilding(TypeBuilding::FactoryIron);
    Entities::Building::Factory* preview = creator->CreateBuilding(TypeBuilding::FactoryIron);
    ASSERT_TRUE(placed != nullptr && preview != nullptr);
    // StartMine needs a mine to work on, so a bare object carries one; no deposit of the level is
    // touched.
    Engine::GameObject& spotless = runtime.CreateObject("Spot deposit");
    auto& mine = spotless.AddComponent<Entities::ResourceSystem::ResourceMine>();
    placed->GetTransform().SetPosition({10.0f, 0.0f, 30.0f});
    placed->StartMine(mine, 0);
    preview->GetTransform().SetPosition({30.0f, 0.0f, 30.0f});

    Engine::CharacterController& blocked = Walker({10.0f, 0.0f, 26.0f});
    // The walk starts 4 units away and would end near 0 if nothing stood there, so more than 1
    // left means the factory held it.
    EXPECT_GT(WalkAt(blocked, {10.0f, 0.0f, 30.0f}), 1.0f);
    Engine::CharacterController& free = Walker({30.0f, 0.0f, 26.0f});
    // The limit is not zero because a step covers about 0.07 units (4 / 60), so the walker can
    // overshoot the centre and turn back.
    EXPECT_LT(WalkAt(free, {30.0f, 0.0f, 30.0f}), 0.2f) << "a preview's collider is off";
}

}  // namespace
