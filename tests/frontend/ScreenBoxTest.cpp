// Widgets' canvas rects onto window pixels, on a window of the reference shape and on wider and taller ones.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "frontend/ScreenBox.h"
#include "tests/support/RuntimeTest.h"

namespace {

class ScreenBoxTest : public Testing::RuntimeTest {
protected:
    void Window(glm::vec2 size) {
        Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(size));
        Step();
    }
};

TEST_F(ScreenBoxTest, FlipsTheCanvasUprightOntoTheWindowAtItsScale) {
    struct Case {
        glm::vec2 window;
        Engine::UI::Rect rect;
        glm::vec2 min;
        glm::vec2 max;
    };
    const Case cases[] = {
        // The reference shape at two thirds: the bottom left corner of the canvas is the window's.
        {{1280.0f, 720.0f}, {{0.0f, 0.0f}, {300.0f, 150.0f}}, {0.0f, 620.0f}, {200.0f, 720.0f}},
        {{1280.0f, 720.0f}, {{960.0f, 540.0f}, {1920.0f, 1080.0f}}, {640.0f, 0.0f}, {1280.0f, 360.0f}},
        // A taller window keeps the reference width: its canvas is 1440 high and its top lies 1440 up.
        {{1024.0f, 768.0f}, {{0.0f, 1340.0f}, {192.0f, 1440.0f}}, {0.0f, 0.0f}, {102.4f, 53.333f}},
        // A wider one keeps the reference height.
        {{2560.0f, 1080.0f}, {{100.0f, 100.0f}, {200.0f, 300.0f}}, {100.0f, 780.0f}, {200.0f, 980.0f}},
    };
    for (const Case& c : cases) {
        Window(c.window);
        const Frontend::ScreenBox box =
            Frontend::ScreenBox::Of(Engine::UI::CanvasScaler::Of(runtime), c.rect);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(box.min[axis], c.min[axis], 1e-2f) << c.window.x << "x" << c.window.y;
            EXPECT_NEAR(box.max[axis], c.max[axis], 1e-2f) << c.window.x << "x" << c.window.y;
        }
    }
}

}  // namespace
