// The tutorial's hint panel in the shipped scene: a hint with or without its icon, and the two gesture hints
// that swing 300 units there and back every 1.2 s until switched off.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TutorialWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::Tutorial::TutorialWindow;

// Checks the tutorial's hint panel and its two gesture views in the running scene. The hint test
// shows, replaces and hides a hint on one window, so each step starts from what the last one left.
// The gesture test switches a view on, samples its position over time and switches it off, using
// the runtime's count of active tweens to see that one is added and one removed.
class TutorialWindowTest : public Testing::GameUiScene {};

TEST_F(TutorialWindowTest, HintShowsItsTextWithItsIconOrWithout) {
    ASSERT_TRUE(Started());
    TutorialWindow& hints = Window<TutorialWindow>();
    ASSERT_FALSE(Shown(hints.infoSubstrate));

    hints.ShowInfo("Press the button", "icon_laser");
    EXPECT_TRUE(Shown(hints.infoSubstrate));
    EXPECT_EQ(hints.infoText->GetText(), "Press the button");
    EXPECT_TRUE(Shown(hints.infoImage));
    EXPECT_EQ(hints.infoImage->sprite, "icon_laser");

    // Follows a hint with an icon on purpose: an empty icon name has to switch the image off, not
    // leave the earlier one showing.
    hints.ShowInfo("Walk up to it", "");
    EXPECT_TRUE(Shown(hints.infoSubstrate));
    EXPECT_EQ(hints.infoText->GetText(), "Walk up to it");
    EXPECT_FALSE(Shown(hints.infoImage));

    hints.HideInfo();
    EXPECT_FALSE(Shown(hints.infoSubstrate));
}

TEST_F(TutorialWindowTest, GestureHintSwingsThereAndBackUntilSwitchedOffAndLeavesNoTween) {
    ASSERT_TRUE(Started());
    TutorialWindow& hints = Window<TutorialWindow>();
    struct Case {
        const char* what;
        Engine::GameObject* view;
        void (TutorialWindow::*change)(bool);
    };
    const Case cases[] = {
        {"rotate", hints.rotateTutorView.Get(), &TutorialWindow::ChangeStateRotateTutor},
        {"move", hints.moveTutorView.Get(), &TutorialWindow::ChangeStateMoveTutor},
    };
    Engine::Tweens& tweens = runtime.GetTweens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.view->ActiveSelf());
        const float start = c.view->GetTransform().GetLocalPosition().x;
        // Compared as a difference, so tweens already running elsewhere in the scene do not
        // matter.
        const int running = tweens.ActiveCount();
        (hints.*c.change)(true);
        EXPECT_TRUE(c.view->ActiveSelf());
        EXPECT_EQ(tweens.ActiveCount(), running + 1);
        // Linear, 1.2 s each way, for ever: a quarter of a swing every 0.6 s.
        for (const float offset : {150.0f, 300.0f, 150.0f, 0.0f, 150.0f}) {
            // 36 frames at 60 a second are 0.6 s, half of one way, hence 150 units. The last
            // sample shows the swing starting over.
            Step(36);
            EXPECT_NEAR(c.view->GetTransform().GetLocalPosition().x, start + offset, 0.5f);
        }
        // Counted afresh, since other tweens may have begun or ended during the 180 frames stepped
        // above.
        const int withHint = tweens.ActiveCount();
        (hints.*c.change)(false);
        EXPECT_FALSE(c.view->ActiveSelf());
        EXPECT_EQ(tweens.ActiveCount(), withHint - 1);
        // The view stops in mid-swing, 150 units from its start. A tween still alive would carry
        // it about 125 units further in the 30 frames below.
        const float stopped = c.view->GetTransform().GetLocalPosition().x;
        Step(30);
        EXPECT_EQ(c.view->GetTransform().GetLocalPosition().x, stopped) << "nothing moves it any more";
    }
}

}  // namespace
