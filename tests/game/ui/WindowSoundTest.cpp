// Windows a player opens and closes sound as they come up and go, whichever way they were opened; a page
// turn of the pause menu is one sound, and the panels that are always on screen make none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingsWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::UIManager;
using UI::Windows::InventoryWindow;
using UI::Windows::PauseWindow;

class WindowSoundTest : public Testing::GameUiScene {
protected:
    // "open close …": the window sounds played since the last call.
    std::string Sounds() {
        const auto& played = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
        std::string heard;
        for (; seen < played.size(); ++seen) {
            if (played[seen].clip == "WindowOpen" || played[seen].clip == "WindowClose") {
                heard += heard.empty() ? "" : " ";
                heard += played[seen].clip == "WindowOpen" ? "open" : "close";
            }
        }
        return heard;
    }

    std::size_t seen = 0;
};

TEST_F(WindowSoundTest, TheGamesStartWithItsPanelsMakesNoWindowSound) {
    EXPECT_EQ(Sounds(), "");
}

TEST_F(WindowSoundTest, TheInventoryOpensAndClosesWithASoundEach) {
    Sounds();
    UIManager::ShowWindow<InventoryWindow>();
    Step();
    EXPECT_EQ(Sounds(), "open");
    Step(30);
    EXPECT_EQ(Sounds(), "") << "once, not every frame it is up";
    UIManager::HideWindow<InventoryWindow>();
    Step();
    EXPECT_EQ(Sounds(), "close");
    UIManager::HideWindow<InventoryWindow>();
    Step();
    EXPECT_EQ(Sounds(), "") << "a window closed again was not up";
}

TEST_F(WindowSoundTest, ThePauseMenusPageTurnIsOneSound) {
    Sounds();
    PauseWindow::Open();
    Step();
    EXPECT_EQ(Sounds(), "open");
    PauseWindow::Turn(Window<UI::Windows::SettingsWindow>());
    Step();
    EXPECT_EQ(Sounds(), "open");
    PauseWindow::Turn(Window<PauseWindow>());
    Step();
    EXPECT_EQ(Sounds(), "open");
    PauseWindow::Resume();
    Step();
    EXPECT_EQ(Sounds(), "close");
}

}  // namespace
