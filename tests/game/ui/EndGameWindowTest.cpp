// The end-of-game window in the shipped scene: its texts from the first frame, opened over an open factory
// window through the window manager, the quest panel put away behind it, and closed by its own button alone.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/QuestWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using testing::ElementsAre;
using UI::UIManager;
using UI::Windows::EndGameWindow;

class EndGameWindowTest : public Testing::GameUiScene {
protected:
    bool PanelShown() { return Shown(Part(Window<UI::InputWindow>(), "Background/Substrate")); }
};

TEST_F(EndGameWindowTest, TextsAreSetOnItsFirstFrameWhileHidden) {
    ASSERT_TRUE(Started());
    EndGameWindow& window = Window<EndGameWindow>();
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(window.finishGameText_1->GetText(), "Congratulations!");
    EXPECT_EQ(window.finishGameText_2->GetText(), "You've completed every quest. Thanks for playing!");
    EXPECT_EQ(window.closeText->GetText(), "Done");
}

TEST_F(EndGameWindowTest, OpensOverTheFactoryWindowClosingItAndItsButtonOnlyHidesIt) {
    ASSERT_TRUE(Started());
    auto& factoryWindow = Window<UI::Interact::InteractWindow>();
    factoryWindow.SetFactory(&PlaceFactory(1, 4));
    factoryWindow.Show();
    ASSERT_TRUE(Shown(*factoryWindow.GetBackground()));

    UIManager::ShowWindow<EndGameWindow>();
    EndGameWindow& window = Window<EndGameWindow>();
    EXPECT_TRUE(window.IsShown());
    EXPECT_FALSE(Shown(*factoryWindow.GetBackground()));
    EXPECT_TRUE(PanelShown()) << "the factory window's close through the manager brought the panel back";
    EXPECT_THAT(announced, ElementsAre(true, false));

    Click(*window.closeButton);
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(PanelShown());
    EXPECT_THAT(announced, ElementsAre(true, false)) << "the button does not go through the manager";
}

// Whether the chain's fade has begun or not, no goal shows behind the message, then or after.
TEST_F(EndGameWindowTest, TheQuestPanelIsHiddenWhenItOpens) {
    ASSERT_TRUE(Started());
    auto& quests = Window<UI::Windows::QuestWindow>();
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "fading" : "shown");
        quests.ShowInfoGetResourceFromFactory();
        quests.questInfoSubstrate->SetAlpha(1.0f);
        ASSERT_TRUE(Shown(quests.questInfoSubstrate));
        if (fading) {
            quests.HideCompleteQuestInfo();
            Step();
        }
        UIManager::ShowWindow<EndGameWindow>();
        EXPECT_TRUE(Window<EndGameWindow>().IsShown());
        EXPECT_FALSE(Shown(quests.questInfoSubstrate));
        Step(30);
        EXPECT_FALSE(Shown(quests.questInfoSubstrate));
        Click(*Window<EndGameWindow>().closeButton);
    }
}

}  // namespace
