// The built-in player finding the game paused: the window loses focus while it plays, it takes the game on
// from the pause menu at once and still reaches the end, on both layouts.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ui/PauseWindow.h"
#include "tests/support/PlayedGame.h"

namespace {

class AutoPlayerPauseTest : public Testing::PlayedGame, public testing::WithParamInterface<bool> {};

TEST_P(AutoPlayerPauseTest, ResumesAPausedGameAndStillReachesTheEnd) {
    Boot(GetParam());
    auto& player = runtime.CreateObject("Autoplay").AddComponent<Autoplay::AutoPlayer>();
    Step(300);
    Engine::Input::Of(runtime).Push(Engine::InputEvent::FocusLost());
    Step();
    ASSERT_TRUE(UI::Windows::PauseWindow::IsOpen());
    ASSERT_TRUE(runtime.IsPaused());

    EXPECT_TRUE(StepUntil([] { return !UI::Windows::PauseWindow::IsOpen(); }, 0.5));
    EXPECT_FALSE(runtime.IsPaused());
    EXPECT_TRUE(
        StepUntil([&] { return player.GetOutcome() != Autoplay::AutoPlayer::Outcome::Playing; }, 300.0));
    EXPECT_EQ(player.GetOutcome(), Autoplay::AutoPlayer::Outcome::Finished);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AutoPlayerPauseTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

}  // namespace
