// Input from its queue: keys and buttons held, down and up per frame, the axes, smoothing, resizes, the
// gamepad's buttons, sticks and triggers, and which device was used last.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::InputEvent;
using Engine::KeyCode::LeftArrow;
using Engine::KeyCode::RightArrow;
using Engine::KeyCode::UpArrow;

// Drives input the way the game does: events are pushed into a queue, a step of the runtime
// applies them, and then the state is read. Held state carries over from one frame to the next,
// while downs, ups and pointer events last for a single frame, so the number of Frame calls
// between two checks matters.
class InputTest : public Testing::RuntimeTest {
protected:
    // Pushes the events, then runs the frame that applies them.
    void Frame(std::vector<InputEvent> events = {}) {
        // Pushed in the order given, which matters within a frame: a down followed by an up leaves
        // the key free.
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        Step();
    }

    // The runtime belongs to the base class, which is built first, so it exists by the time this
    // reference is bound.
    Engine::Input& input = Engine::Input::Of(runtime);
};

TEST_F(InputTest, EventsCountFromTheFrameThatAppliesThem) {
    input.Push(InputEvent::KeyDown('e'));
    // Pushing only queues the event; nothing reads as held until a frame has run.
    EXPECT_FALSE(input.GetKey('e'));
    Step();
    EXPECT_TRUE(input.GetKey('e'));
    EXPECT_TRUE(input.GetKeyDown('e'));
    // A frame with no events: the key stays held, but its down was news for one frame only.
    Frame();
    EXPECT_TRUE(input.GetKey('e'));
    EXPECT_FALSE(input.GetKeyDown('e'));
    Frame({InputEvent::KeyUp('e')});
    EXPECT_FALSE(input.GetKey('e'));
    EXPECT_TRUE(input.GetKeyUp('e'));
    Frame();
    EXPECT_FALSE(input.GetKeyUp('e'));
}

TEST_F(InputTest, DownAndUpInOneFrameAreBothSeenAndNothingStaysHeld) {
    // A click shorter than a frame: the held state ends as it began, so only the down and up marks
    // show that it happened.
    Frame({InputEvent::MouseDown(Engine::MouseButton::Left), InputEvent::MouseUp(Engine::MouseButton::Left)});
    EXPECT_TRUE(input.GetMouseButtonDown(Engine::MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(Engine::MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(Engine::MouseButton::Left));
}

TEST_F(InputTest, RepeatedDownOfAHeldKeyAndUpOfAFreeKeyAreNotNews) {
    Frame({InputEvent::KeyDown(' ')});
    // The space is already held and 'r' was never pressed, so neither event changes a state, and
    // only changes are reported as down or up.
    Frame({InputEvent::KeyDown(' '), InputEvent::KeyUp('r')});
    EXPECT_TRUE(input.GetKey(' '));
    EXPECT_FALSE(input.GetKeyDown(' '));
    EXPECT_FALSE(input.GetKeyUp('r'));
}

TEST_F(InputTest, KeyAxesAreRawFromLettersAndArrows) {
    // Opposite keys cancel out, so 'a' with the right arrow gives 0, and two keys for the same
    // direction do not add up: the up arrow with 'w' gives 1, not 2.
    struct Case {
        std::vector<int> held;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},         {{'d'}, 1, 0},  {{LeftArrow}, -1, 0},  {{'a', RightArrow}, 0, 0},
        {{'w', 'd'}, 1, 1}, {{'s'}, 0, -1}, {{UpArrow, 'w'}, 0, 1}};
    for (const Case& c : cases) {
        std::vector<InputEvent> events;
        for (int key : c.held) {
            events.push_back(InputEvent::KeyDown(key));
        }
        Frame(events);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical) << testing::PrintToString(c.held);
        // Key axes are not smoothed, so GetAxis must give exactly the raw value in the very first
        // frame.
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        events.clear();
        // Lets go of the case's keys in a frame of their own; otherwise they would still be held
        // in the next case and be added to its axes.
        for (int key : c.held) {
            events.push_back(InputEvent::KeyUp(key));
        }
        Frame(events);
    }
}

TEST_F(InputTest, MouseAxesAreMotionTimesSensitivityUpPositiveAndSmoothedBackToRest) {
    // Motions within a frame add up: 10 + 10 across gives a raw 2.0, so the sensitivity is 0.1.
    // The -20 points up the screen, where y grows downwards, and so reads as +2.0. The position is
    // not summed; the last event's is kept.
    Frame({InputEvent::MouseMotion({110, 40}, {10, 0}), InputEvent::MouseMotion({120, 20}, {10, -20})});
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), 2.0f);
    EXPECT_EQ(input.MousePosition(), glm::vec2(120, 20));
    // The smoothed value moves only part of the way from 0 to the raw 2.0 in one frame.
    const float first = input.GetAxis("Mouse X");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 2.0f);
    // Again 20 across, so the raw value is 2.0 as before, and the smoothed one must climb closer
    // to it.
    Frame({InputEvent::MouseMotion({140, 20}, {20, 0})});
    EXPECT_GT(input.GetAxis("Mouse X"), first);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    // Exactly zero is asked for: smoothing that only took away a share of the value each frame
    // would still leave a small remainder after 30 frames.
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the smoothing comes to rest, it does not creep";
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroWithOneLine) {
    EXPECT_EQ(input.GetAxis("Fire1"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Fire1"), 0.0f);
    // Two reads through two different methods, yet one line in the log, so code that asks every
    // frame does not flood it.
    EXPECT_EQ(log.Count("Input axis Fire1 is not set up"), 1);
}

TEST_F(InputTest, PointerEventsAreKeptForOneFrameInTheirOrder) {
    Frame({InputEvent::PointerDown(3, {10, 10}), InputEvent::PointerMove(3, {12, 10}),
           InputEvent::PointerUp(3, {12, 10}), InputEvent::KeyDown('e')});
    // Four events were pushed, but the key is not a pointer event and is left out. The check has
    // to stop the test on failure, since the lines below index the list.
    ASSERT_EQ(input.PointerEvents().size(), 3u);
    EXPECT_EQ(input.PointerEvents()[0].type, Engine::InputEventType::PointerDown);
    EXPECT_EQ(input.PointerEvents()[2].type, Engine::InputEventType::PointerUp);
    EXPECT_EQ(input.PointerEvents()[1].code, 3);
    Frame();
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(InputTest, ResizeSetsTheScreenAndAnEmptySizeIsIgnored) {
    EXPECT_EQ(input.ScreenSize(), glm::vec2(1920, 1080));
    Frame({InputEvent::Resize({1280, 720})});
    EXPECT_EQ(input.ScreenSize(), glm::vec2(1280, 720));
    // A size of zero must not reach the screen size; the 1280 by 720 set before stays.
    Frame({InputEvent::Resize({0, 0})});
    EXPECT_EQ(input.ScreenSize(), glm::vec2(1280, 720));
}

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::InputDevice;

TEST_F(InputTest, GamepadButtonsAreHeldAndGoDownAndUpPerFrameLikeKeys) {
    // The pad's left button is reported down twice in one frame, which must still leave it simply
    // held.
    Frame({InputEvent::GamepadDown(GamepadButton::A), InputEvent::GamepadDown(GamepadButton::DPadLeft),
           InputEvent::GamepadDown(GamepadButton::DPadLeft)});
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::DPadLeft));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::B));
    EXPECT_FALSE(input.GetKey(0)) << "the pad's buttons are not keys";
    // Only A has a down to match its up. Y was never held, so its up is not news, and the
    // directional button stays held because nothing let it go.
    Frame({InputEvent::GamepadUp(GamepadButton::A), InputEvent::GamepadUp(GamepadButton::Y)});
    EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(input.GetGamepadButtonUp(GamepadButton::Y)) << "never held";
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::DPadLeft));
    Frame();
    EXPECT_FALSE(input.GetGamepadButtonUp(GamepadButton::A));
}

TEST_F(InputTest, SticksReadPastARoundDeadZoneUpPositiveAndTheRightOneTimesItsSensitivity) {
    // Set here so that the numbers in the table do not depend on the defaults.
    input.gamepadDeadZone = 0.2f;
    input.rightStickSensitivity = 3.0f;
    struct Case {
        glm::vec2 reported;  // as the pad has it, y downwards
        glm::vec2 read;
    };
    // The length of the stick's tilt is rescaled and its direction kept: (length - 0.2) / 0.8,
    // with the length held to 1 at most. For (-0.36, 0.48) the length is 0.6, which becomes 0.5;
    // the direction (-0.6, 0.8) then gives (-0.3, 0.4), and y turned over makes it (-0.3, -0.4).
    const Case cases[] = {
        {{0.1f, -0.1f}, {0.0f, 0.0f}},  // inside the dead zone
        {{0.6f, 0.0f}, {0.5f, 0.0f}},   // half of what is left
        {{0.0f, -1.0f}, {0.0f, 1.0f}},  // pushed away: up
        {{-0.36f, 0.48f}, {-0.3f, -0.4f}},
        {{1.0f, 1.0f}, {0.7071068f, -0.7071068f}},  // a corner reads no more than full tilt
    };
    for (const Case& c : cases) {
        // The dead zone is round, so x and y are judged together and both must be sent before
        // reading. Each case sets all four axes, so nothing carries over from the case before.
        Frame({InputEvent::GamepadAxisMotion(GamepadAxis::LeftX, c.reported.x),
               InputEvent::GamepadAxisMotion(GamepadAxis::LeftY, c.reported.y),
               InputEvent::GamepadAxisMotion(GamepadAxis::RightX, c.reported.x),
               InputEvent::GamepadAxisMotion(GamepadAxis::RightY, c.reported.y)});
        const std::string what =
            testing::PrintToString(c.reported.x) + ", " + testing::PrintToString(c.reported.y);
        EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::LeftX), c.read.x, 1e-5f) << what;
        EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::LeftY), c.read.y, 1e-5f) << what;
        EXPECT_NEAR(input.GetAxisRaw("Gamepad Left X"), c.read.x, 1e-5f) << what;
        EXPECT_NEAR(input.GetAxis("Gamepad Left Y"), c.read.y, 1e-5f) << what;
        // The sensitivity is applied after the dead zone and the limit, so the right stick's named
        // axes can go past 1: the corner reads about 2.12.
        EXPECT_NEAR(input.GetAxisRaw("Gamepad Right X"), c.read.x * 3.0f, 1e-5f) << what;
        EXPECT_NEAR(input.GetAxis("Gamepad Right Y"), c.read.y * 3.0f, 1e-5f) << what;
    }
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(InputTest, TriggersReadPastTheDeadZoneAndAreButtonsPulledPastHalfWay) {
    // The rows are one continuous pull and must run in this order, because the button depends on
    // its last state: 0.4 keeps it held after 0.6, while 0.45 does not press it again after 0.3
    // has let it go. The reading is rescaled past a dead zone of 0.2: a pull of 0.6 gives (0.6 -
    // 0.2) / 0.8 = 0.5.
    struct Case {
        float pulled;
        float read;
        bool held;
        bool down;
        bool up;
    };
    // Down at half way, up again only well below it.
    const Case cases[] = {{0.1f, 0.0f, false, false, false},  {0.6f, 0.5f, true, true, false},
                          {0.4f, 0.25f, true, false, false},  {1.0f, 1.0f, true, false, false},
                          {0.3f, 0.125f, false, false, true}, {0.45f, 0.3125f, false, false, false}};
    for (const Case& c : cases) {
        Frame({InputEvent::GamepadAxisMotion(GamepadAxis::RightTrigger, c.pulled)});
        EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::RightTrigger), c.read, 1e-5f) << c.pulled;
        EXPECT_EQ(input.GetGamepadButton(GamepadButton::RightTrigger), c.held) << c.pulled;
        EXPECT_EQ(input.GetGamepadButtonDown(GamepadButton::RightTrigger), c.down) << c.pulled;
        EXPECT_EQ(input.GetGamepadButtonUp(GamepadButton::RightTrigger), c.up) << c.pulled;
        EXPECT_FALSE(input.GetGamepadButton(GamepadButton::LeftTrigger)) << c.pulled;
    }
}

TEST_F(InputTest, TheDeviceUsedLastIsTheOneThatLastDidSomething) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        InputDevice device;
    };
    // One story, not separate cases: each row starts from the device the row before left. A mouse
    // event counts if either its delta or its position changes, as the rows with a delta of 3 and
    // with a position of 40 show. At the cursor's row the right stick is still tilted to -0.9, but
    // with no new event from it the mouse wins.
    const Case cases[] = {
        {"at first", {}, InputDevice::KeyboardMouse},
        {"a pad plugged in", {InputEvent::GamepadConnected(7)}, InputDevice::KeyboardMouse},
        {"a stick resting in its dead zone",
         {InputEvent::GamepadAxisMotion(GamepadAxis::LeftX, 0.15f)},
         InputDevice::KeyboardMouse},
        {"a button", {InputEvent::GamepadDown(GamepadButton::B)}, InputDevice::Gamepad},
        {"a key let go", {InputEvent::KeyUp('w')}, InputDevice::Gamepad},
        {"the cursor put where it is",
         {InputEvent::MouseMotion({0.0f, 1.0f}, {0.0f, 0.0f})},
         InputDevice::Gamepad},
        {"a key", {InputEvent::KeyDown('w')}, InputDevice::KeyboardMouse},
        {"a trigger", {InputEvent::GamepadAxisMotion(GamepadAxis::LeftTrigger, 0.3f)}, InputDevice::Gamepad},
        {"the mouse turning",
         {InputEvent::MouseMotion({0.0f, 1.0f}, {3.0f, 0.0f})},
         InputDevice::KeyboardMouse},
        {"a stick", {InputEvent::GamepadAxisMotion(GamepadAxis::RightY, -0.9f)}, InputDevice::Gamepad},
        {"the cursor moved",
         {InputEvent::MouseMotion({40.0f, 1.0f}, {0.0f, 0.0f})},
         InputDevice::KeyboardMouse},
        {"a stick", {InputEvent::GamepadAxisMotion(GamepadAxis::RightY, -1.0f)}, InputDevice::Gamepad},
        {"a mouse button", {InputEvent::MouseDown(Engine::MouseButton::Right)}, InputDevice::KeyboardMouse},
        {"a button", {InputEvent::GamepadDown(GamepadButton::Start)}, InputDevice::Gamepad},
        {"a touch", {InputEvent::PointerDown(2, {5.0f, 5.0f})}, InputDevice::KeyboardMouse},
    };
    for (const Case& c : cases) {
        Frame(c.events);
        EXPECT_EQ(input.LastDevice(), c.device) << c.what;
    }
}

TEST_F(InputTest, TheLastPadUnpluggedLetsGoOfAllItHeldAndHandsThePromptsBackToTheKeys) {
    // Button and axis events do not say which pad they come from, so what is held belongs to the
    // pads as a whole, not to pad 1 or 2.
    Frame({InputEvent::GamepadConnected(1), InputEvent::GamepadConnected(2),
           InputEvent::GamepadDown(GamepadButton::X),
           InputEvent::GamepadAxisMotion(GamepadAxis::LeftY, -1.0f),
           InputEvent::GamepadAxisMotion(GamepadAxis::RightTrigger, 1.0f)});
    ASSERT_TRUE(input.IsGamepadConnected());
    ASSERT_EQ(input.LastDevice(), InputDevice::Gamepad);

    Frame({InputEvent::GamepadDisconnected(2)});
    EXPECT_TRUE(input.IsGamepadConnected());
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::X)) << "another pad is still in";

    // No up events are pushed: the disconnection alone must report the buttons as let go, the
    // trigger's included, and bring the stick back to rest. Otherwise a character would go on
    // walking with no pad left to stop it.
    Frame({InputEvent::GamepadDisconnected(1)});
    EXPECT_FALSE(input.IsGamepadConnected());
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::X));
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::RightTrigger));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::RightTrigger));
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
}

TEST_F(InputTest, EachRuntimeHasItsOwnInput) {
    Engine::Runtime other;
    Frame({InputEvent::KeyDown('w')});
    // The other runtime runs a frame as well, so its key would show as held if the two shared a
    // queue or a state.
    other.Step(Testing::frameTime);
    EXPECT_TRUE(input.GetKey('w'));
    EXPECT_FALSE(Engine::Input::Of(other).GetKey('w'));
}

}  // namespace
