// The game's window on a virtual display larger than the window: full screen and back leaves it drawing at
// its own size again.
#include <gtest/gtest.h>

#include <SDL.h>

#include "frontend/GameWindow.h"

namespace {

// Lets the display system answer what was asked of it.
void Settle() {
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

TEST(GameWindowTest, FullScreenAndBackDrawsAtTheWindowsOwnSizeAgain) {
    Frontend::GameWindow window;
    ASSERT_EQ(window.Open({1280, 720, false}), "");
    Settle();
    ASSERT_EQ(window.DrawableSize(), glm::ivec2(1280, 720));

    window.ToggleFullscreen();
    Settle();
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(1280, 800)) << "the whole virtual screen";
    window.ToggleFullscreen();
    Settle();
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(1280, 720));
}

}  // namespace
