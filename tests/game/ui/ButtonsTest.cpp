// The game's buttons in the shipped scene: a click sounds before the windows' listeners run, the laser
// button reports its press and release, and a failing listener leaves the others their turn.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/ScriptedPointer.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using Engine::UI::ScriptedPointer;
using testing::ElementsAre;
using UI::InputWindow;
using UI::UIManager;
using UI::Windows::InventoryWindow;

class ButtonsTest : public Testing::GameUiScene {
protected:
    ButtonsTest() : GameUiScene(true) {}
};

TEST_F(ButtonsTest, AClickSoundsBeforeTheWindowsListenerRuns) {
    ASSERT_TRUE(Started());
    UIManager::ShowWindow<InventoryWindow>();
    Step();
    // Holds the sound count as it stood at the moment the window reported closing. Reading the
    // count after the click could not tell which of the two came first.
    std::vector<int> soundsWhenClosed;
    UIManager::Instance()->WindowIsOpenEvent.Join([&](bool open) {
        if (!open) {
            soundsWhenClosed.push_back(ClickSounds());
        }
    });
    // Taken after the window has opened, so only sounds from the click on the close button are
    // counted.
    const int before = ClickSounds();

    Click(*Window<InventoryWindow>().closeButton);
    // Exactly one entry is expected, so the window must also report its closing only once. With 3
    // sounds before, the list must be {4}.
    EXPECT_THAT(soundsWhenClosed, ElementsAre(before + 1))
        << "the close button's own listener runs after the sound";
    EXPECT_FALSE(Shown(*Window<InventoryWindow>().GetBackground()));
}

TEST_F(ButtonsTest, TheLaserButtonReportsItsPressAndItsReleaseAndClicksWhenReleasedOverIt) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();
    std::vector<bool> reports;
    input.LaserClickEvent.Join([&](bool pressed) { reports.push_back(pressed); });
    const glm::vec2 centre = input.laserButton->GetCanvasRect().Center();
    const glm::vec2 away = centre + glm::vec2(-600.0f, 300.0f);
    struct Case {
        std::string what;
        glm::vec2 releasedAt;
        int sounds;
    };
    const Case cases[] = {{"released over it", centre, 1}, {"released away from it", away, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, or the second would still see the first one's press and release.
        reports.clear();
        const int before = ClickSounds();
        ScriptedPointer::Press(runtime, centre);
        // A step between press and release lets the state while the button is held be checked on
        // its own.
        Step();
        EXPECT_THAT(reports, ElementsAre(true)) << c.what;
        EXPECT_EQ(ClickSounds(), before) << c.what << ": the press alone is silent";
        ScriptedPointer::Release(runtime, c.releasedAt);
        Step();
        // The release is reported wherever it happens, so the laser never stays on after the
        // pointer slides off; only the click sound depends on the place.
        EXPECT_THAT(reports, ElementsAre(true, false)) << c.what;
        EXPECT_EQ(ClickSounds(), before + c.sounds) << c.what;
    }
}

TEST_F(ButtonsTest, AThrowingListenerIsLoggedAndTheListenersAfterItStillRun) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();
    int heard = 0;
    // Joined before the counting listener on purpose: in the other order the counter would run
    // even if the exception cut the rest off.
    input.InteractClickEvent.Join([] { throw std::runtime_error("interaction failed"); });
    input.InteractClickEvent.Join([&] { ++heard; });

    Click(*input.interactButton);
    // Counted before the second click, which raises the same event again.
    EXPECT_EQ(log.Count("A function listener failed: interaction failed"), 1);
    EXPECT_EQ(heard, 1);

    Click(*input.interactButton);
    EXPECT_EQ(heard, 2) << "the button keeps working after a failure";
}

}  // namespace
