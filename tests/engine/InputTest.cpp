// Input from its queue: keys and buttons held, down and up per frame, the four axes, smoothing, resizes.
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

class InputTest : public Testing::RuntimeTest {
protected:
    // Pushes the events, then runs the frame that applies them.
    void Frame(std::vector<InputEvent> events = {}) {
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        Step();
    }

    Engine::Input& input = Engine::Input::Of(runtime);
};

TEST_F(InputTest, EventsCountFromTheFrameThatAppliesThem) {
    input.Push(InputEvent::KeyDown('e'));
    EXPECT_FALSE(input.GetKey('e'));
    Step();
    EXPECT_TRUE(input.GetKey('e'));
    EXPECT_TRUE(input.GetKeyDown('e'));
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
    Frame({InputEvent::MouseDown(Engine::MouseButton::Left), InputEvent::MouseUp(Engine::MouseButton::Left)});
    EXPECT_TRUE(input.GetMouseButtonDown(Engine::MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(Engine::MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(Engine::MouseButton::Left));
}

TEST_F(InputTest, RepeatedDownOfAHeldKeyAndUpOfAFreeKeyAreNotNews) {
    Frame({InputEvent::KeyDown(' ')});
    Frame({InputEvent::KeyDown(' '), InputEvent::KeyUp('r')});
    EXPECT_TRUE(input.GetKey(' '));
    EXPECT_FALSE(input.GetKeyDown(' '));
    EXPECT_FALSE(input.GetKeyUp('r'));
}

TEST_F(InputTest, KeyAxesAreRawFromLettersAndArrows) {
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
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        events.clear();
        for (int key : c.held) {
            events.push_back(InputEvent::KeyUp(key));
        }
        Frame(events);
    }
}

TEST_F(InputTest, MouseAxesAreMotionTimesSensitivityUpPositiveAndSmoothedBackToRest) {
    Frame({InputEvent::MouseMotion({110, 40}, {10, 0}), InputEvent::MouseMotion({120, 20}, {10, -20})});
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), 2.0f);
    EXPECT_EQ(input.MousePosition(), glm::vec2(120, 20));
    const float first = input.GetAxis("Mouse X");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 2.0f);
    Frame({InputEvent::MouseMotion({140, 20}, {20, 0})});
    EXPECT_GT(input.GetAxis("Mouse X"), first);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "the smoothing comes to rest, it does not creep";
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroWithOneLine) {
    EXPECT_EQ(input.GetAxis("Fire1"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Fire1"), 0.0f);
    EXPECT_EQ(log.Count("Input axis Fire1 is not set up"), 1);
}

TEST_F(InputTest, PointerEventsAreKeptForOneFrameInTheirOrder) {
    Frame({InputEvent::PointerDown(3, {10, 10}), InputEvent::PointerMove(3, {12, 10}),
           InputEvent::PointerUp(3, {12, 10}), InputEvent::KeyDown('e')});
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
    Frame({InputEvent::Resize({0, 0})});
    EXPECT_EQ(input.ScreenSize(), glm::vec2(1280, 720));
}

TEST_F(InputTest, EachRuntimeHasItsOwnInput) {
    Engine::Runtime other;
    Frame({InputEvent::KeyDown('w')});
    other.Step(Testing::frameTime);
    EXPECT_TRUE(input.GetKey('w'));
    EXPECT_FALSE(Engine::Input::Of(other).GetKey('w'));
}

}  // namespace
