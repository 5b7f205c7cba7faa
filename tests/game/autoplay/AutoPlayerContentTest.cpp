// Content the built-in player can never win is refused at its start, with one line naming the quest and
// why, instead of playing until nothing advances.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/Quest.h"
#include "tests/support/PlayedGame.h"

namespace {

using Edit = std::function<void(Scenes::GameContent&)>;

// Edits the game's content until the built-in player cannot win it, then checks that it refuses
// and logs the exact reason. Each case pairs an edit, handed to Boot, with the reason expected.
// Start boots the game, attaches the player and steps a few frames, and the one parameterised test
// compares the outcome and the log. The edits work on deposits, prices and the quest list.
void WithoutDeposits(Scenes::GameContent& content, TypeResource kind) {
    auto& deposits = content.level.deposits;
    deposits.erase(
        std::remove_if(deposits.begin(), deposits.end(),
                       [kind](const Scenes::DepositData& deposit) { return deposit.kind == kind; }),
        deposits.end());
}

// The whole quest list is replaced by this one quest, so the expected reasons of these cases say
// quest 1. The first case leaves the list alone, and its reason names quest 5.
void Quests(Scenes::GameContent& content, std::shared_ptr<const QuestSystem::Quest> quest) {
    content.tables.quests = {std::move(quest)};
}

struct Case {
    const char* name;
    Edit edit;
    std::string why;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AutoPlayerContentTest : public Testing::PlayedGame, public testing::WithParamInterface<Case> {
protected:
    // Boots on the edited content and lets the player look at it; the log holds only what came after.
    Autoplay::AutoPlayer::Outcome Start(const Edit& edit) {
        Boot(false, edit);
        log.Clear();
        auto& player = runtime.CreateObject("Autoplay").AddComponent<Autoplay::AutoPlayer>();
        // Only three frames pass before the outcome is read, so a player that started the quests
        // and got stuck later would fail the test.
        Step(3);
        return player.GetOutcome();
    }

    Engine::LogCapture log;
};

TEST_P(AutoPlayerContentTest, ContentItCannotWinIsRefusedNamingWhy) {
    EXPECT_EQ(Start(GetParam().edit), Autoplay::AutoPlayer::Outcome::Refused);
    // The reason has to match word for word and appear once. The next check counts errors of any
    // text, so a second complaint worded differently fails too.
    EXPECT_EQ(log.Count("Autoplay cannot win this content: " + GetParam().why), 1);
    EXPECT_EQ(log.CountErrors(), 1) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AutoPlayerContentTest,
    testing::Values(
        Case{"NoDepositGivesTheResource",
             [](Scenes::GameContent& content) { WithoutDeposits(content, TypeResource::Stone); },
             "quest 5 (MineResource): it asks for Stone, which no deposit gives"},
        Case{"NoDepositPaysThePrice",
             [](Scenes::GameContent& content) {
                 // Both edits are needed: the price moves to Gears and the Gears deposits go, so
                 // the factory can never be paid for.
                 WithoutDeposits(content, TypeResource::Gears);
                 content.tables.prices.front().TypeNeedResource = TypeResource::Gears;
                 Quests(content, std::make_shared<QuestSystem::CraftQuest>(TypeBuilding::FactoryIron));
             },
             "quest 1 (CraftQuest): the factory's price is paid in Gears, which no deposit gives"},
        Case{"NowhereToPlaceAFactory",
             [](Scenes::GameContent& content) {
                 for (Scenes::DepositData& deposit : content.level.deposits) {
                     // Only iron deposits lose their spot; one of another kind keeps the value it
                     // had, so the refusal has to come from looking at iron alone.
                     deposit.hasFactorySpot = deposit.hasFactorySpot && deposit.kind != TypeResource::Iron;
                 }
                 // Stone still has its deposits here, so the price can be paid and the missing
                 // spot is the only reason left to report.
                 content.tables.prices.front().TypeNeedResource = TypeResource::Stone;
                 Quests(content, std::make_shared<QuestSystem::BuildQuest>(TypeBuilding::FactoryIron));
             },
             "quest 1 (BuildQuest): no iron deposit has a spot for a factory"},
        Case{"CollectionWithNoFactory",
             [](Scenes::GameContent& content) {
                 // The collecting quest stands alone, with no building quest ahead of it that
                 // would place a factory.
                 Quests(content, std::make_shared<QuestSystem::GetResourceFromFactoryQuest>());
             },
             "quest 1 (GetResourceFromFactoryIron): it collects from a factory, and none is placed before "
             "it"},
        Case{"AConversion",
             [](Scenes::GameContent& content) {
                 Quests(content,
                        std::make_shared<QuestSystem::ConvertQuest>(TypeResource::Iron, TypeResource::Gears));
             },
             "quest 1 (ConvertResource): the built-in player does not use the converter"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
