// The quest panel in the shipped scene: each kind of goal as its line and icon, the mine count read from the
// ledger, and the panel's alpha left as it was.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Quest.h"
#include "game/ui/QuestWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::Windows::QuestWindow;

// Shows goals on the quest panel of the running scene and reads back the text, the sprite name and
// the active state. One test walks a single panel through a table of goals in order, so stone
// given for one row is still held in the next. The other hides the panel first, waits for its
// alpha to reach zero and then shows a goal. Both stop at once if the scene has not started.
class QuestWindowTest : public Testing::GameUiScene {};

TEST_F(QuestWindowTest, EachGoalShowsItsLineAndIcon) {
    ASSERT_TRUE(Started());
    struct Case {
        const char* what;
        // Added to the stone already held, not a total: 3 in the first row and 9 in the second
        // make the 12 of "12/10". The count is not capped at the goal, and reordering these rows
        // would change the expected lines.
        int stoneGiven;
        std::function<void(QuestWindow&)> show;
        const char* line;
        const char* icon;
    };
    const Case cases[] = {
        {"stone below the goal", 3,
         [](QuestWindow& w) { w.ShowInfoMineQuest(QuestSystem::MineQuest(TypeResource::Stone, 10)); },
         "Mine: 3/10", "icon_stone"},
        {"stone past the goal", 9,
         [](QuestWindow& w) { w.ShowInfoMineQuest(QuestSystem::MineQuest(TypeResource::Stone, 10)); },
         "Mine: 12/10", "icon_stone"},
        {"gears never held", 0,
         [](QuestWindow& w) { w.ShowInfoMineQuest(QuestSystem::MineQuest(TypeResource::Gears, 4)); },
         "Mine: 0/4", "icon_gears"},
        {"craft", 0,
         [](QuestWindow& w) { w.ShowInfoCraftObject(QuestSystem::CraftQuest(TypeBuilding::FactoryIron)); },
         "Craft: Iron Factory", "icon_factory_iron"},
        {"build", 0,
         [](QuestWindow& w) { w.ShowInfoBuildObject(QuestSystem::BuildQuest(TypeBuilding::FactoryIron)); },
         "Build: Iron Factory", "icon_factory_iron"},
        {"collect", 0, [](QuestWindow& w) { w.ShowInfoGetResourceFromFactory(); },
         "Collect resources from the factory", "icon_factory_iron"},
    };
    QuestWindow& panel = Window<QuestWindow>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stoneGiven > 0) {
            Give(TypeResource::Stone, c.stoneGiven);
        }
        // Switched off before each row, so that the check below proves this call switched it on
        // and not the row before.
        panel.questInfoSubstrate->GetGameObject().SetActive(false);
        c.show(panel);
        EXPECT_TRUE(Shown(panel.questInfoSubstrate));
        EXPECT_EQ(panel.descriptionText->GetText(), c.line);
        EXPECT_EQ(panel.objectImage->sprite, c.icon);
    }
}

TEST_F(QuestWindowTest, ShowingAGoalLeavesThePanelsAlphaAsItWas) {
    ASSERT_TRUE(Started());
    QuestWindow& panel = Window<QuestWindow>();
    panel.HideCompleteQuestInfo();
    Step(15);
    ASSERT_FALSE(Shown(panel.questInfoSubstrate));
    ASSERT_EQ(panel.questInfoSubstrate->GetAlpha(), 0.0f);

    panel.ShowInfoGetResourceFromFactory();
    // The object is active again while its alpha is still 0, so showing a goal does not by itself
    // undo the fade.
    EXPECT_TRUE(panel.questInfoSubstrate->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.questInfoSubstrate->GetAlpha(), 0.0f);
}

}  // namespace
