// Moving the player: a deposit stops the walk, the move announcement comes every frame while the run and
// idle animations change only with it, and on a phone the two sticks walk and turn at once.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScriptedPointer.h"
#include "game/ui/InputWindow.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

// Plays the shipped scene through keys or stick touches, steps it frame by frame, and checks where
// the feet, the camera angles and the animator's trigger counts end up. BootStanding comes first
// in each test, because the player, the deposits and the windows are reached through the booted
// game and the start position must be on the ground. Input sent between steps takes effect in the
// steps that follow, so each check reads state after at least one Step. The parameterised fixture
// below repeats one test on both layouts.
class PlayerMovementTest : public Testing::PlayerScene {
protected:
    Engine::MovementCamera& Look() const {
        return *ThePlayer().GetGameObject().GetComponentInChildren<Engine::MovementCamera>();
    }
    float Radius() const { return ThePlayer().GetComponent<Engine::CharacterController>()->radius; }
};

TEST_F(PlayerMovementTest, WalkingIntoADepositStopsAtIt) {
    BootStanding(false);
    const Entities::ResourceSystem::ResourceMine& iron = Deposit(1);
    // South is towards lower z, so the face lies half the box depth below the centre: a box 2 deep
    // centred at z 21 has its face at z 20.
    const glm::vec3 centre = Centre(iron);
    // Its south face, straight ahead from a little south of it.
    const float face = centre.z - iron.GetComponent<Engine::BoxCollider>()->size.z * 0.5f;
    ASSERT_TRUE(WalkTo({centre.x, 0.0f, face - 3.0f}, 0.2f));

    // Holds the largest z reached over the whole push, so a frame that sinks into the box and is
    // pushed out again still fails the test.
    float deepest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        // The target is the deposit's own centre with distance 0, so the player keeps pressing
        // against the face instead of stopping short of it. The result is ignored because arrival
        // is not expected.
        pilot->Walk({centre.x, 0.0f, centre.z}, 0.0f);
        Step();
        deepest = std::max(deepest, Feet().z);
    }
    EXPECT_LE(deepest, face - Radius() + 0.01f) << "never inside the deposit";
    // The upper limit alone would also pass if the player stopped early. This second check needs
    // the feet to rest one radius from the face, and the two after it rule out sliding along the
    // deposit or climbing it.
    EXPECT_NEAR(Feet().z, face - Radius(), 0.05f) << "against its face";
    EXPECT_NEAR(Feet().x, centre.x, 0.1f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

class PlayerMovementLayoutTest : public PlayerMovementTest, public testing::WithParamInterface<bool> {
protected:
    // Forward on the keys or on the move stick, or let go.
    void Forward(bool held) {
        // A single key event is enough for a held key: it counts as down over the following steps
        // until the matching KeyUp.
        if (!GetParam()) {
            Engine::Input::Of(runtime).Push(held ? Engine::InputEvent::KeyDown('w')
                                                 : Engine::InputEvent::KeyUp('w'));
            return;
        }
        // The cast to a reference throws if the window returns another kind of stick, so the test
        // fails here and not on a bad pointer later.
        auto& stick = dynamic_cast<Engine::UI::Joystick&>(
            *UI::UIManager::GetWindow<UI::InputWindow>()->GetMoveJoystick());
        const glm::vec2 centre = stick.GetCanvasRect().Center();
        if (held) {
            // The press lands on the centre, then the move goes one radius up, which is full
            // deflection straight ahead. Press, move and release must share pointer id 1 to count
            // as one finger.
            Engine::UI::ScriptedPointer::Press(runtime, centre, 1);
            Engine::UI::ScriptedPointer::Move(runtime, centre + glm::vec2(0.0f, stick.radius), 1);
        } else {
            Engine::UI::ScriptedPointer::Release(runtime, centre, 1);
        }
    }
};

TEST_P(PlayerMovementLayoutTest, MoveIsAnnouncedEveryFrameAndRunAndIdleOnlyOnAChange) {
    BootStanding(GetParam());
    std::vector<bool> moves;
    // Joined after the boot, so the frames spent landing are not recorded and the list starts at
    // the first frame stepped below.
    Controls().MoveEvent.Join([&](bool isMove) { moves.push_back(isMove); });
    const Engine::Animator& animator = *ThePlayer().animator;
    ASSERT_EQ(animator.TriggerCount("Idle"), 1) << "shown on the first frame";
    ASSERT_EQ(animator.TriggerCount("Run"), 0);

    Forward(true);
    Step(20);
    Forward(false);
    Step(15);
    // Twenty true entries for the held frames, then resize appends fifteen false ones for the
    // frames after release: 20 + 15 = 35, one per frame.
    std::vector<bool> expected(20, true);
    expected.resize(35, false);
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(animator.TriggerCount("Run"), 1);
    // One idle from the boot and one from the stop. The fifteen frames standing still add just
    // that one.
    EXPECT_EQ(animator.TriggerCount("Idle"), 2);

    Forward(true);
    Step(5);
    EXPECT_EQ(animator.TriggerCount("Run"), 2);
    EXPECT_EQ(animator.TriggerCount("Idle"), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlayerMovementLayoutTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

TEST_F(PlayerMovementTest, OnAPhoneTheTwoSticksWalkAndTurnAtOnce) {
    BootStanding(true);
    UI::InputWindow& panel = *UI::UIManager::GetWindow<UI::InputWindow>();
    auto& move = dynamic_cast<Engine::UI::Joystick&>(*panel.GetMoveJoystick());
    auto& turn = dynamic_cast<Engine::UI::Joystick&>(*panel.GetRotateJoystick());
    const glm::vec2 moveCentre = move.GetCanvasRect().Center();
    const glm::vec2 turnCentre = turn.GetCanvasRect().Center();
    const float speed = ThePlayer().GetComponent<Engine::MovementController>()->speed;
    const glm::vec3 start = Feet();
    // Taken before the turn starts, so the later dot product measures drift against the original
    // heading.
    const glm::vec3 right = ThePlayer().GetTransform().Right();
    const float yaw = Look().GetYaw();
    const float pitch = Look().GetPitch();

    // Full ahead on one finger; half right and a quarter up on the other, in the same frames.
    Engine::UI::ScriptedPointer::Press(runtime, moveCentre, 1);
    // The second finger has its own id, 2, so that its moves and release do not disturb the stick
    // held by finger 1.
    Engine::UI::ScriptedPointer::Press(runtime, turnCentre, 2);
    Engine::UI::ScriptedPointer::Move(runtime, moveCentre + glm::vec2(0.0f, move.radius), 1);
    Engine::UI::ScriptedPointer::Move(runtime, turnCentre + glm::vec2(0.5f, 0.25f) * turn.radius, 2);
    const int frames = 30;
    Step(frames);

    // The turn adds deflection times sensitivity per frame, with no frame time in the product: at
    // a sensitivity of 2, half deflection over 30 frames gives 0.5 * 2 * 30 = 30.
    EXPECT_NEAR(Look().GetYaw() - yaw, 0.5f * Look().sensitivity * frames, 1e-3f);
    EXPECT_NEAR(Look().GetPitch() - pitch, 0.25f * Look().sensitivity * frames, 1e-3f);
    const glm::vec3 walked = Feet() - start;
    const float seconds = frames * static_cast<float>(Testing::frameTime);
    // The length is the straight line from start to end, a little shorter than the curved path
    // walked, which the 0.1 tolerance has to cover.
    EXPECT_NEAR(glm::length(walked), speed * seconds, 0.1f) << "a full stick walks at full speed";
    EXPECT_GT(glm::dot(walked, right), 0.3f) << "the walk bends right as the view turns";

    Engine::UI::ScriptedPointer::Release(runtime, moveCentre, 1);
    Engine::UI::ScriptedPointer::Release(runtime, turnCentre, 2);
    // One frame lets the releases be handled before the resting position and yaw are read. Ten
    // more frames must then change neither.
    Step();
    const glm::vec3 stopped = Feet();
    const float stoppedYaw = Look().GetYaw();
    Step(10);
    EXPECT_NEAR(glm::distance(Feet(), stopped), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Look().GetYaw(), stoppedYaw);
}

}  // namespace
