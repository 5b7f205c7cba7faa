// A completed quest sounds its jingle, once for each quest, in the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/core/Quest.h"
#include "game/economy/DataController.h"
#include "game/economy/ResourceController.h"
#include "game/services/LoadSaveManager.h"
#include "tests/support/PlayedGame.h"

namespace {

// Fills the first quest's goal through the ledger and counts the jingles the audio recorder has
// noted. It stops one unit short first, so a sound on mere progress would be caught before the
// completing unit is added.
class QuestSoundTest : public Testing::PlayedGame {
protected:
    // Counts over all clips recorded so far, so the result is a running total and not the number
    // since the last call.
    int Jingles() {
        const auto& played = Engine::Audio::Of(runtime).Recorder()->GetPlayed();
        return static_cast<int>(std::count_if(
            played.begin(), played.end(), [](const auto& entry) { return entry.clip == "QuestComplete"; }));
    }
};

TEST_F(QuestSoundTest, EachCompletedQuestPlaysTheJingle) {
    Boot(false);
    ASSERT_EQ(Core::LoadSaveManager::NumberCurrentQuest(), 0);
    EXPECT_EQ(Jingles(), 0);
    // The pointer is null if the first quest is of another type, so it is asserted before its
    // fields are read.
    const auto* first =
        dynamic_cast<const QuestSystem::MineQuest*>(Get<Gameplay::DataController>().GetQuestData(0));
    ASSERT_NE(first, nullptr) << "the chain opens with a mining quest";
    auto& ledger = Get<Gameplay::ResourceController>();
    // For a goal of 5 this adds 4, and the single unit added later makes exactly 5. It relies on
    // the game starting with none of this resource.
    ledger.AddResource(first->TypeResource, first->NeedCount - 1);
    Step();
    EXPECT_EQ(Jingles(), 0) << "one short";
    ledger.AddResource(first->TypeResource, 1);
    Step();
    EXPECT_EQ(Core::LoadSaveManager::NumberCurrentQuest(), 1);
    EXPECT_EQ(Jingles(), 1);
}

}  // namespace
