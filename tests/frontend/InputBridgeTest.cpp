// The window's events as the game's input, fed by hand: no display is opened; a controller plugged in and out
// is SDL's own virtual one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "engine/core/Input.h"
#include "frontend/InputBridge.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Place and printed character are given apart so that a test can make them disagree, as a foreign
// layout does.
SDL_Event Key(Uint32 type, SDL_Scancode place, SDL_Keycode printed) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = place;
    event.key.keysym.sym = printed;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Only the finger's identity is set: the tests that use this look at the codes and types of the
// events, not at where they lie.
SDL_Event Finger(Uint32 type, SDL_FingerID finger) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    return event;
}

SDL_Event Focus(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event FocusLost() {
    return Focus(SDL_WINDOWEVENT_FOCUS_LOST);
}

// The place is fixed and only the travel varies: looking around needs the travel, pointing the
// place. SDL's y grows downwards, so a negative dy is the mouse pushed away.
SDL_Event Motion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 100;
    event.motion.y = 100;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// The pad's number is an instance id and need not belong to a real pad: the tests here make up 2,
// 4 and 9 without plugging anything in.
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// SDL gives an axis as -32768 to 32767, with sticks resting at 0 and negative y being up.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// For a removal SDL puts the instance id in `which`, the same number that the pad's button and
// axis events carry.
SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

// Tests hand events to the bridge and then call Step, which runs the frame in which the game's
// input shows them. What the bridge decides for itself, such as whether it is looking, can be read
// at once.
class InputBridgeTest : public Testing::RuntimeTest {
protected:
    Engine::Input& input = Engine::Input::Of(runtime);
    // Declared after `input` because members are initialised in that order and the bridge is built
    // on that reference.
    Frontend::InputBridge bridge{nullptr, input};

    // Copies the frame's matching events in the order they came, so tests can check them by index
    // and keep them past the next Step.
    std::vector<Engine::InputEvent> PointerEventsOf(Engine::InputEventType type) const {
        std::vector<Engine::InputEvent> found;
        std::copy_if(input.PointerEvents().begin(), input.PointerEvents().end(), std::back_inserter(found),
                     [type](const Engine::InputEvent& event) { return event.type == type; });
        return found;
    }
};

TEST_F(InputBridgeTest, LettersAndDigitsGoByTheKeysPlaceWhateverTheLayoutPrints) {
    struct Case {
        SDL_Scancode place;
        SDL_Keycode printed;
        int key;
    };
    // A Russian layout prints Cyrillic letters on W, A, S, D and E; the game still reads them as those keys.
    const Case cases[] = {{SDL_SCANCODE_W, 0x446, 'w'},
                          {SDL_SCANCODE_A, 0x444, 'a'},
                          {SDL_SCANCODE_E, 0x443, 'e'},
                          {SDL_SCANCODE_1, '&', '1'},
                          {SDL_SCANCODE_0, SDLK_0, '0'},
                          {SDL_SCANCODE_SPACE, SDLK_SPACE, ' '},
                          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
                          {SDL_SCANCODE_UP, SDLK_UP, Engine::KeyCode::UpArrow},
                          {SDL_SCANCODE_F5, SDLK_F5, Engine::KeyCode::F1 + 4}};
    // Press and release each get a Step of their own, because GetKeyDown and GetKeyUp are read in
    // the frame of the change. Each key is let go before the next case, so none is left held to
    // mix with another.
    for (const Case& c : cases) {
        bridge.Handle(Key(SDL_KEYDOWN, c.place, c.printed));
        Step();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.key;
        bridge.Handle(Key(SDL_KEYUP, c.place, c.printed));
        Step();
        EXPECT_TRUE(input.GetKeyUp(c.key)) << c.key;
        EXPECT_FALSE(input.GetKey(c.key)) << c.key;
    }
    // The loop let go of W, so it is pressed again: the axis is read from the keys held. W alone
    // gives the full 1, although the layout prints another letter on it.
    bridge.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 0x446));
    Step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Engine::Input::vertical), 1.0f);
}

// Holds a key, the mouse and a finger at once, and expects one loss of focus to release all three,
// each exactly once.
TEST_F(InputBridgeTest, LosingFocusLetsGoOfEverythingHeld) {
    bridge.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    bridge.Handle(Finger(SDL_FINGERDOWN, 77));
    Step();
    ASSERT_TRUE(input.GetKey('w'));
    ASSERT_TRUE(input.GetMouseButton(Engine::MouseButton::Left));
    ASSERT_EQ(PointerEventsOf(Engine::InputEventType::PointerDown).size(), 2u);

    // The event names nothing that was held, so the bridge has to remember the presses itself to
    // turn them into releases.
    bridge.Handle(FocusLost());
    Step();
    EXPECT_TRUE(input.LostFocus()) << "the game hears it, to pause";
    EXPECT_FALSE(input.GetKey('w'));
    EXPECT_TRUE(input.GetKeyUp('w'));
    EXPECT_FALSE(input.GetMouseButton(Engine::MouseButton::Left));
    // The mouse is pointer 0 and is released at (30, 40), where it was pressed, as the loss of
    // focus brings no place. The finger is pointer 1, a number given by the bridge and not SDL's
    // 77.
    const std::vector<Engine::InputEvent> ups = PointerEventsOf(Engine::InputEventType::PointerUp);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].code, 0);
    EXPECT_EQ(ups[0].position, glm::vec2(30.0f, 40.0f));
    EXPECT_EQ(ups[1].code, 1);

    // The releases that come once the window has focus again were already given.
    bridge.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
    bridge.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
    bridge.Handle(Finger(SDL_FINGERUP, 77));
    Step();
    EXPECT_FALSE(input.LostFocus()) << "only in the frame it was lost";
    EXPECT_FALSE(input.GetKeyUp('w'));
    EXPECT_FALSE(input.GetMouseButtonUp(Engine::MouseButton::Left));
    // A second PointerUp for the mouse or the finger would show here: the bridge must have
    // forgotten both when focus went.
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(InputBridgeTest, TheMouseLooksAroundAsTheGameWishesWithTabTheRightButtonAndFocusOverIt) {
    const SDL_Event tab = Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB);
    const SDL_Event escape = Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool looking;
    };
    // The cases are steps of one story on one bridge: each starts from what the one before left,
    // so their order matters. Tab turns the game's wish round, and a changed wish clears that
    // turn. After Tab has made true into false, Follow(false) therefore gives false and not true,
    // and the next Follow(true) gives true.
    const Case cases[] = {
        {"no window: the mouse looks around", [&] { bridge.Follow(true); }, true},
        {"Tab frees the cursor for the interface", [&] { bridge.Handle(tab); }, false},
        {"Escape undoes Tab", [&] { bridge.Handle(escape); }, true},
        {"Tab again", [&] { bridge.Handle(tab); }, false},
        {"a window opens: the cursor is its", [&] { bridge.Follow(false); }, false},
        {"the window closes, Tab forgotten", [&] { bridge.Follow(true); }, true},
        {"losing focus lets go", [&] { bridge.Handle(FocusLost()); }, false},
        {"the wish stays while unfocused", [&] { bridge.Follow(true); }, false},
        {"focus back, captured again", [&] { bridge.Handle(Focus(SDL_WINDOWEVENT_FOCUS_GAINED)); }, true},
        {"another window", [&] { bridge.Follow(false); }, false},
        {"the right button looks while held",
         [&] { bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)); }, true},
        {"and lets go with it", [&] { bridge.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10)); },
         false},
        {"Tab looks while the window is open", [&] { bridge.Handle(tab); }, true},
    };
    for (const Case& c : cases) {
        // No Step is needed: whether the bridge looks around changes as soon as it is told, not
        // with the next frame.
        c.act();
        EXPECT_EQ(bridge.IsLooking(), c.looking) << c.what;
    }
}

// Checks all three readings of the key, down, held and up, since an Escape that is only partly
// kept from the game would still be acted on.
TEST_F(InputBridgeTest, EscapeThatUndoesTabIsTheBridgesAloneAndAnyOtherIsTheGames) {
    const SDL_Event tab = Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB);
    struct Case {
        const char* what;
        bool tabFirst;
        bool gameHears;
    };
    const Case cases[] = {{"after Tab it only takes the cursor back", true, false},
                          {"with no Tab to undo it is the game's, to pause or close", false, true}};
    // Set once for both cases: each of them ends with the bridge looking again, which is where the
    // next one has to begin.
    bridge.Follow(true);
    for (const Case& c : cases) {
        if (c.tabFirst) {
            // Tab gets a frame of its own, so that the Escape is judged in a later frame than the
            // Tab it undoes.
            bridge.Handle(tab);
            Step();
        }
        bridge.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
        Step();
        EXPECT_TRUE(bridge.IsLooking()) << c.what;
        EXPECT_EQ(input.GetKeyDown(Engine::KeyCode::Escape), c.gameHears) << c.what;
        EXPECT_EQ(input.GetKey(Engine::KeyCode::Escape), c.gameHears) << c.what;
        // The release goes the way of its press. When the bridge kept the press for itself, a
        // release that came through alone would give the game a key up for a key it never saw go
        // down.
        bridge.Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
        Step();
        EXPECT_EQ(input.GetKeyUp(Engine::KeyCode::Escape), c.gameHears) << c.what;
    }
}

// The same motion is sent twice, first with the game wishing to look around and then without, so
// that only the bridge's state can account for the difference.
TEST_F(InputBridgeTest, MotionTurnsTheViewOnlyWhileLookingAndPointsOtherwise) {
    bridge.Follow(true);
    Step();
    // Travel of -5 is upwards in SDL, where y grows downwards, and must come out as a positive
    // mouseY: the sign is turned on the way.
    bridge.Handle(Motion(12, -5));
    Step();
    EXPECT_GT(input.GetAxisRaw(Engine::Input::mouseX), 0.0f);
    EXPECT_GT(input.GetAxisRaw(Engine::Input::mouseY), 0.0f) << "the mouse pushed away looks up";
    EXPECT_TRUE(PointerEventsOf(Engine::InputEventType::PointerMove).empty()) << "no pointer while looking";

    // From here the motion must leave the look axis at 0 and become exactly one PointerMove.
    bridge.Follow(false);
    Step();
    bridge.Handle(Motion(12, -5));
    Step();
    EXPECT_EQ(input.GetAxisRaw(Engine::Input::mouseX), 0.0f);
    EXPECT_EQ(PointerEventsOf(Engine::InputEventType::PointerMove).size(), 1u);
}

TEST_F(InputBridgeTest, APressMadeBeforeLookingIsReleasedWhileLooking) {
    bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    // Follow was not called, so the bridge starts with the cursor free, and Tab turns that into
    // looking.
    bridge.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB));
    ASSERT_TRUE(bridge.IsLooking());
    // The release is sent at (0, 0), a place other than that of the press, to show that the bridge
    // does not pass on the event's own place while looking.
    bridge.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0));
    Step();
    // Released where it was held, so the stick or button under it lets go rather than staying pressed.
    const std::vector<Engine::InputEvent> ups = PointerEventsOf(Engine::InputEventType::PointerUp);
    // Press and release fall into the same frame, with one Step after both, and the release must
    // still be reported and the button end up not held.
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].position, glm::vec2(30.0f, 40.0f));
    EXPECT_FALSE(input.GetMouseButton(Engine::MouseButton::Left));
}

// Follows the numbers given to fingers. SDL's 500 becomes 1 and 900 becomes 2; the motion of 500
// keeps 1; after its release, 500 comes down again as 3. Number 0 stays the mouse's.
TEST_F(InputBridgeTest, FingersArePointersOfTheirOwnUntilLifted) {
    bridge.Handle(Finger(SDL_FINGERDOWN, 500));
    bridge.Handle(Finger(SDL_FINGERDOWN, 900));
    bridge.Handle(Finger(SDL_FINGERMOTION, 500));
    bridge.Handle(Finger(SDL_FINGERUP, 500));
    bridge.Handle(Finger(SDL_FINGERDOWN, 500));
    Step();
    // A reference to the frame's own list, read before any further Step. The five events of one
    // frame must all be there, in the order in which they were handled.
    const std::vector<Engine::InputEvent>& events = input.PointerEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].code, 1);
    EXPECT_EQ(events[1].code, 2);
    EXPECT_EQ(events[2].code, 1);
    EXPECT_EQ(events[3].type, Engine::InputEventType::PointerUp);
    // A finger down again is a new touch, so a stick it let go of is not taken back by surprise.
    EXPECT_EQ(events[4].code, 3);
}

using Engine::GamepadAxis;
using Engine::GamepadButton;

// First goes through the buttons one at a time, a frame for the press and a frame for the release,
// then sets several axes together and reads them after a single Step.
TEST_F(InputBridgeTest, ControllerButtonsAndAxesBecomeTheGamepadsByTheirPlaceOnThePad) {
    struct Case {
        SDL_GameControllerButton sdl;
        GamepadButton button;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
                          {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                          {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
                          {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
                          {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
                          {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                          {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
                          {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight}};
    for (const Case& c : cases) {
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 4, c.sdl));
        Step();
        EXPECT_TRUE(input.GetGamepadButtonDown(c.button)) << c.sdl;
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 4, c.sdl));
        Step();
        EXPECT_TRUE(input.GetGamepadButtonUp(c.button)) << c.sdl;
        EXPECT_FALSE(input.GetGamepadButton(c.button)) << c.sdl;
    }
    // The controller's events alone must have made it the last device used; nothing else was
    // handled in this test.
    EXPECT_EQ(input.LastDevice(), Engine::InputDevice::Gamepad);

    // Full travel is 1 either way, the pad's y downwards; the triggers from 0 to 1.
    input.gamepadDeadZone = 0.0f;
    // LeftX becomes 1 and LeftY, with its sign turned, also 1. That is longer than a stick can
    // reach, about 1.414, so both are scaled back to the unit circle: 1 / 1.414 = 0.7071. RightX
    // at -16384 is half travel, -0.5, and short enough to stay as it is. The tolerance makes it
    // unimportant whether 32767 or 32768 is the divisor.
    bridge.Handle(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    bridge.Handle(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    bridge.Handle(PadAxis(4, SDL_CONTROLLER_AXIS_RIGHTX, -16384));
    bridge.Handle(PadAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Step();
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::LeftX), 0.7071068f, 1e-4f);
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::LeftY), 0.7071068f, 1e-4f) << "pushed away is up";
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::RightX), -0.5f, 1e-4f);
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::RightTrigger), 1.0f, 1e-4f);
    // A trigger is an axis in SDL, but pulled fully it also counts as a button going down.
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::RightTrigger));
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftTrigger), 0.0f);
}

// Runs the same story twice, ended once by pulling out pad 9 and once by losing focus. Both ways
// must give the button's release and bring the stick and the trigger back to rest.
TEST_F(InputBridgeTest, UnpluggingAPadOrLosingFocusLetsGoOfWhatThePadHeld) {
    const std::function<void()> letGo[] = {[&] { bridge.Handle(PadRemoved(9)); },
                                           [&] { bridge.Handle(FocusLost()); }};
    for (const auto& act : letGo) {
        // Two pads are held at once, 9 with a button, a stick and a trigger, and 2 with a button
        // of its own. In the second round pad 9 is used again although the first removed it, and
        // its events must still be taken.
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 9, SDL_CONTROLLER_BUTTON_X));
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_A));
        bridge.Handle(PadAxis(9, SDL_CONTROLLER_AXIS_LEFTY, -32768));
        bridge.Handle(PadAxis(9, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
        Step();
        ASSERT_TRUE(input.GetGamepadButton(GamepadButton::X));
        ASSERT_TRUE(input.GetGamepadButton(GamepadButton::RightTrigger));
        act();
        Step();
        EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::X));
        EXPECT_FALSE(input.GetGamepadButton(GamepadButton::RightTrigger));
        EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
        // The release that comes later was already given.
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 9, SDL_CONTROLLER_BUTTON_X));
        Step();
        EXPECT_FALSE(input.GetGamepadButtonUp(GamepadButton::X));
        // Lets go of the other pad's button and gives focus back, so that the second round starts
        // with nothing held, as the first did.
        bridge.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_A));
        bridge.Handle(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
        Step();
    }
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
}

// SDL's own virtual controller, plugged in and pulled out while the bridge takes the window's events.
class PluggedPadTest : public InputBridgeTest {
protected:
    // SDL counts these starts, and TearDown gives this one back. A failure here is fatal, so the
    // test's body is not run without the subsystem.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

    // What SDL has queued, through the bridge, then the frame that applies it.
    void Pass() {
        // What is set on a virtual pad takes effect only at an update, so one is asked for before
        // the queue is read.
        SDL_GameControllerUpdate();
        SDL_Event event;
        // Drains the whole queue, whatever the events are, as one frame of the game's loop would.
        while (SDL_PollEvent(&event) != 0) {
            bridge.Handle(event);
        }
        Step();
    }
};

TEST_F(PluggedPadTest, APadPluggedInWhilePlayingIsOpenedAndPulledOutLetsGo) {
    // Gives a device index, or a negative number on failure. Attaching also queues the event from
    // which the bridge learns of the pad, so nothing is connected until the first Pass.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pass();
    ASSERT_TRUE(input.IsGamepadConnected());
    // This lookup finds only controllers that are already open. The test opens none, so a pad
    // found here was opened by the bridge, and the test must not close it.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr) << "the bridge opened it";

    SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pass();
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    // Only one axis is pushed, so nothing is scaled down to the unit circle and the value stays
    // near 1. The dead zone is left as it was.
    EXPECT_GT(input.GetGamepadAxis(GamepadAxis::LeftY), 0.9f);

    // The button and the stick are still held when the pad goes: nothing sets them back, so the
    // releases expected below can come only from the removal.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pass();
    EXPECT_FALSE(input.IsGamepadConnected());
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
    // The device falls back to keyboard and mouse though neither was touched, because the pad that
    // was last used is gone.
    EXPECT_EQ(input.LastDevice(), Engine::InputDevice::KeyboardMouse);
}

}  // namespace
