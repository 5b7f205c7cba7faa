// The quest chain in the shipped game: each rule completes its quest on its own event alone, a mine quest
// reads the ledger and completes as it starts when the ledger already meets it, the end of the list, a
// saved number past the end, a record it cannot start, and the factory rule that completes once a run.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/EventsController.h"
#include "game/core/Quest.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/ResourceMine.h"
#include "game/entities/SceneObjects.h"
#include "game/quests/QuestController.h"
#include "game/scenes/WidgetTree.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace {

using QuestSystem::Quest;
using Quests = std::vector<std::shared_ptr<const Quest>>;
using testing::ElementsAre;

// Only one building kind ships; the count sentinel stands in for another one.
constexpr TypeBuilding otherBuilding = TypeBuilding::Count;

// Boots the game on a quest list chosen by each test, raises events on the bus or changes the
// ledger, and follows the chain through its current number, the quest panel and the save file.
// BootWith must run before anything else, since it writes the save, swaps the list and subscribes
// the recorder. Raising an event directly reaches the quest rules without touching the ledger,
// while ledger and build controller calls change real counts and announce them. The recorder notes
// completions from after the boot, so quests finished during the start show in the number alone.
std::shared_ptr<const Quest> Mine(TypeResource kind, int count) {
    return std::make_shared<QuestSystem::MineQuest>(kind, count);
}
std::shared_ptr<const Quest> Craft() {
    return std::make_shared<QuestSystem::CraftQuest>(TypeBuilding::FactoryIron);
}
std::shared_ptr<const Quest> Build() {
    return std::make_shared<QuestSystem::BuildQuest>(TypeBuilding::FactoryIron);
}
std::shared_ptr<const Quest> Collect() {
    return std::make_shared<QuestSystem::GetResourceFromFactoryQuest>();
}

class QuestChainTest : public Testing::PlayedGame {
protected:
    // Boots the desktop game on this quest list, after writing `save` as the save file when one is given.
    void BootWith(const Quests& quests, const std::string& save = "") {
        if (!save.empty()) {
            folder.Write("SaveGame.json", save);
        }
        // The edit replaces the shipped quest list and fixes the language to English, because the
        // tests compare the panel's exact text.
        Boot(false, [&](Scenes::GameContent& edited) {
            edited.tables.quests = quests;
            edited.language = TypeLanguage::EN;
        });
        // This can be joined only once the bus exists, after the boot. A quest completed during
        // the game start is therefore missing from the recorded list.
        Bus().SubscribeOnCompleteQuest(Core::Bind(*this, &QuestChainTest::Completed));
    }

    // Stores the number as it stands while the event is being raised, so "CraftQuest at 1" shows
    // that listeners ran before the chain moved on to 2.
    void Completed(Quest* quest) {
        completed.push_back(NameOf(quest->TypeQuest) + " at " + std::to_string(Number()));
    }

    static Core::EventsController& Bus() { return Get<Core::EventsController>(); }
    static Gameplay::ResourceController& Ledger() { return Get<Gameplay::ResourceController>(); }
    static int Number() { return Core::LoadSaveManager::NumberCurrentQuest(); }
    // Flushes and then parses the file, so the check covers what was written to disk and not just
    // the number in memory.
    int SavedNumber() const {
        Core::LoadSaveManager::Flush();
        return SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->NumberCurrentQuest;
    }

    static UI::Windows::QuestWindow& Panel() { return *UI::UIManager::GetWindow<UI::Windows::QuestWindow>(); }
    static std::string PanelText() { return Panel().descriptionText->GetText(); }
    static bool PanelShown() { return Panel().questInfoSubstrate->GetGameObject().ActiveSelf(); }
    static bool EndShown() { return UI::UIManager::GetWindow<UI::Windows::EndGameWindow>()->IsShown(); }

    // Returns the first deposit of the kind. With none in the scene it throws, which fails the
    // test with a clear message instead of handing back a null reference.
    static Entities::ResourceSystem::ResourceMine& Deposit(TypeResource kind) {
        for (auto* deposit : Core::SceneObjects::Instance()->GetAllResource()) {
            if (deposit->GetTypeResource() == kind) {
                return *deposit;
            }
        }
        throw std::runtime_error("no deposit of " + NameOf(kind));
    }

    // Every event the chain listens to, each named; some complete a rule, the rest are near misses.
    std::map<std::string, std::function<void()>> Events() {
        // The bus outlives this call, so capturing it by reference is fine. The deposit pointer is
        // a local and has to be captured by value.
        auto& bus = Bus();
        auto* iron = &Deposit(TypeResource::Iron);
        return {
            {"iron 4", [&bus] { bus.ChangeResource(TypeResource::Iron, 4); }},
            {"iron 5", [&bus] { bus.ChangeResource(TypeResource::Iron, 5); }},
            {"stone 50", [&bus] { bus.ChangeResource(TypeResource::Stone, 50); }},
            {"craft", [&bus] { bus.CraftBuildingEvent(TypeBuilding::FactoryIron); }},
            {"craft another kind", [&bus] { bus.CraftBuildingEvent(otherBuilding); }},
            {"build", [&bus] { bus.BuildBuildingEvent(TypeBuilding::FactoryIron); }},
            {"build another kind", [&bus] { bus.BuildBuildingEvent(otherBuilding); }},
            {"collect", [&bus] { bus.GetResourceFromFactoryIron(); }},
            {"convert to iron", [&bus, iron] { bus.CompleteConvertResource(iron); }},
        };
    }

    std::vector<std::string> completed;
};

TEST_F(QuestChainTest, EachRuleCompletesItsQuestOnItsOwnEventAlone) {
    // The closing stone quest asks for 99, more than the 50 raised below, so the chain still has a
    // current quest after the four stages.
    BootWith({Mine(TypeResource::Iron, 5), Craft(), Build(), Collect(), Mine(TypeResource::Stone, 99)});
    struct Stage {
        const char* shows;
        const char* completes;
    };
    const Stage stages[] = {
        {"Mine: 0/5", "iron 5"},
        {"Craft: Iron Factory", "craft"},
        {"Build: Iron Factory", "build"},
        {"Collect resources from the factory", "collect"},
    };
    const auto events = Events();
    for (int number = 0; number < 4; ++number) {
        const Stage& stage = stages[number];
        SCOPED_TRACE(stage.shows);
        EXPECT_EQ(PanelText(), stage.shows);
        for (const auto& [name, raise] : events) {
            // All near misses go first and the completing event last, so a wrong completion shows
            // as a changed number before the right event can hide it.
            if (name != stage.completes) {
                raise();
            }
        }
        EXPECT_EQ(Number(), number) << "no other event completes it";
        // at() throws on an unknown name, so a misspelt stage fails instead of calling an empty
        // function.
        events.at(stage.completes)();
        EXPECT_EQ(Number(), number + 1);
        EXPECT_EQ(SavedNumber(), number + 1);
    }
    // The count still reads 0 because the events were raised on the bus and no resource was added
    // to the ledger.
    EXPECT_EQ(PanelText(), "Mine: 0/99") << "the next quest is shown inside the completing event";
    EXPECT_THAT(completed, ElementsAre("MineResource at 0", "CraftQuest at 1", "BuildQuest at 2",
                                       "GetResourceFromFactoryIron at 3"))
        << "listeners see the finished quest while the number still holds it";
}

TEST_F(QuestChainTest, MineQuestsMetAtTheirStartCompleteAtOnceOneAfterAnother) {
    // The save gives 7 iron and 3 stone. The craft quest in second place stops the first run of
    // completions, so the two chained ones after it can be watched separately.
    BootWith({Mine(TypeResource::Iron, 5), Craft(), Mine(TypeResource::Stone, 3), Mine(TypeResource::Iron, 7),
              Mine(TypeResource::Iron, 8), Mine(TypeResource::Stone, 99)},
             R"({"TutorialIsComplete": true, "Resources": [{"TypeResource": 1, "Count": 7},)"
             R"( {"TypeResource": 0, "Count": 3}]})");
    EXPECT_EQ(Number(), 1) << "7 iron of 5 completes the first quest at the game start";
    EXPECT_EQ(SavedNumber(), 1);
    EXPECT_EQ(PanelText(), "Craft: Iron Factory");

    // Raised on the bus, so no iron is spent. The number goes to 2, then 3 stone meets 3 and makes
    // it 3, then 7 iron meets 7 and makes it 4, where 7 of 8 stops the chain.
    Bus().CraftBuildingEvent(TypeBuilding::FactoryIron);
    EXPECT_EQ(Number(), 4) << "3 stone of 3 and 7 iron of 7 complete as they start";
    EXPECT_EQ(SavedNumber(), 4);
    EXPECT_EQ(PanelText(), "Mine: 7/8");
    // The quest met during the boot is not listed, as the recorder was not yet subscribed.
    EXPECT_THAT(completed, ElementsAre("CraftQuest at 1", "MineResource at 2", "MineResource at 3"));

    // A marker text that a refresh would overwrite, so its survival shows that the stone and gears
    // changes did not redraw the panel.
    Panel().descriptionText->SetText("-");
    Ledger().AddResource(TypeResource::Stone, 1);
    Ledger().AddResource(TypeResource::Gears, 2);
    EXPECT_EQ(PanelText(), "-") << "other resources do not refresh the panel";
    // Spending also refreshes the panel, so the shown count can go down: 7 - 1 = 6.
    Ledger().SpendResource(TypeResource::Iron, 1);
    EXPECT_EQ(Number(), 4) << "6 of 8";
    EXPECT_EQ(PanelText(), "Mine: 6/8");
    // 6 + 2 = 8 meets the goal. The next quest then shows 4 stone, the 3 from the save plus the 1
    // added above.
    Ledger().AddResource(TypeResource::Iron, 2);
    EXPECT_EQ(Number(), 5) << "a goal not met at the start completes on the change that meets it";
    EXPECT_EQ(PanelText(), "Mine: 4/99");
}

TEST_F(QuestChainTest, TheLastQuestEndsTheChainAndLaterEventsAreIgnored) {
    BootWith({Mine(TypeResource::Iron, 5), Craft()});
    Ledger().AddResource(TypeResource::Iron, 10);
    // Goes through the controller, so this craft is paid from the ledger and raises the craft
    // event itself, unlike the tests that raise it by hand.
    Get<Gameplay::BuildController>().CraftBuilding(TypeBuilding::FactoryIron);
    // With two quests at numbers 0 and 1, the number 2 is one past the last and marks the chain as
    // finished.
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(SavedNumber(), 2);
    EXPECT_EQ(log.Count("All quests completed"), 1);
    EXPECT_TRUE(EndShown());
    EXPECT_TRUE(
        Scenes::FindPath(UI::UIManager::GetWindow<UI::InputWindow>()->GetGameObject(), "Background/Substrate")
            ->ActiveInHierarchy())
        << "the control panel stays";

    // The end window puts the fading panel away at once, where its fade would have left it.
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Panel().questInfoSubstrate->GetAlpha(), 0.0f);
    // Further frames must not bring the panel back, as a fade still running could.
    Step(14);
    EXPECT_FALSE(PanelShown());

    // Replays each event after the end. The number, the log count and the recorded list must all
    // stay as they were, so the end is reached once.
    for (const auto& [name, raise] : Events()) {
        raise();
    }
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(log.Count("All quests completed"), 1);
    EXPECT_THAT(completed, ElementsAre("MineResource at 0", "CraftQuest at 1"));
}

TEST_F(QuestChainTest, SavedNumberPastTheEndEndsAtTheStartWithNoHandlerSubscribed) {
    // Four quests use numbers 0 to 3, so the saved 4 points past the last one and the chain ends
    // during the boot.
    BootWith({Mine(TypeResource::Iron, 5), Craft(), Build(), Collect()},
             R"({"TutorialIsComplete": true, "NumberCurrentQuest": 4})");
    EXPECT_EQ(log.Count("All quests completed"), 1);
    EXPECT_TRUE(EndShown()) << "opened by the game start";
    EXPECT_FALSE(PanelShown());

    // Started anyway at each number, no quest hears its own event: nothing was subscribed.
    const char* completing[] = {"iron 5", "craft", "build", "collect"};
    const auto events = Events();
    auto& chain = Get<QuestSystem::QuestController>();
    for (int number = 0; number < 4; ++number) {
        SCOPED_TRACE(completing[number]);
        // Moves the number back by hand and starts the chain again. The ledger is empty, so the
        // mine quest at 0 is not already met at its start.
        Core::LoadSaveManager::SetNumberCurrentQuest(number);
        chain.StartQuests();
        // Shows that the quest really did start. Without this check, an unchanged number could
        // also mean there was no quest to complete.
        ASSERT_NE(chain.GetCurrentQuest(), nullptr);
        events.at(completing[number])();
        EXPECT_EQ(Number(), number);
    }
    EXPECT_TRUE(completed.empty());
}

TEST_F(QuestChainTest, ConvertRecordIsNotStartedAndNothingCompletes) {
    // The iron quest behind the convert record would complete on "iron 5" if the chain skipped
    // ahead, so it reveals a skip.
    BootWith({std::make_shared<QuestSystem::ConvertQuest>(TypeResource::Stone, TypeResource::Iron),
              Mine(TypeResource::Iron, 5)});
    EXPECT_EQ(log.Count("Not have logic create quest ConvertResource"), 1);
    EXPECT_EQ(Get<QuestSystem::QuestController>().GetCurrentQuest(), nullptr);
    EXPECT_FALSE(PanelShown());

    // Includes the conversion event that matches the record's own target, iron. With no quest
    // started, even that one must leave the number at 0.
    for (const auto& [name, raise] : Events()) {
        raise();
    }
    EXPECT_EQ(Number(), 0);
    EXPECT_TRUE(completed.empty());
}

TEST_F(QuestChainTest, FactoryRuleCompletesOnceARun) {
    // Two equal factory quests in a row test whether the rule can complete twice. The stone quest
    // after them keeps a second completion from being mixed up with the end of the chain.
    BootWith({Collect(), Collect(), Mine(TypeResource::Stone, 99)});
    Bus().GetResourceFromFactoryIron();
    ASSERT_EQ(Number(), 1);
    EXPECT_EQ(PanelText(), "Collect resources from the factory");
    // The same event that finished the first quest now reaches no handler, so the second quest
    // stays current at number 1.
    Bus().GetResourceFromFactoryIron();
    EXPECT_EQ(Number(), 1) << "the handler left at the first completion";
    EXPECT_THAT(completed, ElementsAre("GetResourceFromFactoryIron at 0"));
}

}  // namespace
