// What factories tell the player in the shipped scene: the sound of one filling up, once a filling; a
// collection's sound by its share of the stock; the craft's sound; and the full badge's word in the language.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/BuildController.h"
#include "game/entities/FactoryLook.h"
#include "game/services/AudioManager.h"
#include "game/services/Localizator.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using Entities::Building::Factory;

// The tests boot the scene through the base fixture, act on factories or on the build controller,
// and count what the audio recorder lists under a clip's name. Plays does the counting and
// Collections sums it over the collected clips. The list only grows during a test, so where
// earlier sounds may be in it, a count taken before the act is subtracted from the one after. The
// badge test reads a text instead of sounds.
class FactoryFeedbackTest : public Testing::GameUiScene {
protected:
    static Core::AudioManager& Audio() { return *Core::AudioManager::Instance(); }

    // How many times the clip has sounded since the test began.
    int Plays(const Core::AudioManager::Clip& clip) {
        int count = 0;
        for (const auto& played : Engine::Audio::Of(runtime).Recorder()->GetPlayed()) {
            count += played.clip == clip->GetName() ? 1 : 0;
        }
        return count;
    }

    // Every collection's sound, whatever its share.
    int Collections() {
        int count = 0;
        for (const auto& clip : Audio().collected) {
            count += Plays(clip);
        }
        return count;
    }

    // The limit of 3600 frames, a minute at 60 a second, turns a factory that never fills into a
    // failure instead of an endless loop. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    void StepUntilFull(Factory& factory) {
        for (int frame = 0; frame < 60 * 60 && !factory.IsFull(); ++frame) {
            Step();
        }
        ASSERT_TRUE(factory.IsFull());
    }
};

TEST_F(FactoryFeedbackTest, FillingUpSoundsOnceAFillingAndNotForAFactoryThatStartsFull) {
    ASSERT_TRUE(Started());
    // Placed with a full stock and left standing, so a sound from this factory would push the
    // first count past 1.
    PlaceFactory(2, 20);
    Factory& factory = PlaceFactory(1, 18);
    StepUntilFull(factory);
    Step(60 * 10);
    EXPECT_EQ(Plays(Audio().factoryFull), 1) << "a full factory says it once, however long it stands";

    factory.Interact();
    StepUntilFull(factory);
    EXPECT_EQ(Plays(Audio().factoryFull), 2) << "emptied and full again, it says it again";
}

TEST_F(FactoryFeedbackTest, ACollectionSoundsByItsShareOfAFullStock) {
    ASSERT_TRUE(Started());
    ASSERT_GT(Audio().collected.size(), 1u);
    struct Case {
        int stock;
        Core::AudioManager::Clip clip;  // none: silent
    };
    // The cases take the ends of the scale: 0 is silent, 1 of 20 plays the first clip and 20 of 20
    // the last.
    const Case cases[] = {{0, nullptr}, {1, Audio().collected.front()}, {20, Audio().collected.back()}};
    int depositId = 1;
    for (const Case& c : cases) {
        Factory& factory = PlaceFactory(depositId++, c.stock);
        const int before = Collections();
        const int clipBefore = c.clip ? Plays(c.clip) : 0;
        factory.Interact();
        // The sum over the collected clips catches a second one sounding beside the expected clip.
        EXPECT_EQ(Collections() - before, c.clip ? 1 : 0) << "a stock of " << c.stock;
        if (c.clip) {
            EXPECT_EQ(Plays(c.clip) - clipBefore, 1) << "a stock of " << c.stock;
        }
    }
}

TEST_F(FactoryFeedbackTest, ACraftSoundsWhenItIsMadeAndNotWhenItIsRefused) {
    ASSERT_TRUE(Started());
    auto& build = Controller<Gameplay::BuildController>();
    // No iron has been given yet, so this craft is refused; the single sound counted at the end
    // belongs to the second call.
    build.CraftBuilding(TypeBuilding::FactoryIron);
    EXPECT_EQ(Plays(Audio().craft), 0);
    Give(TypeResource::Iron, 100);
    build.CraftBuilding(TypeBuilding::FactoryIron);
    EXPECT_EQ(Plays(Audio().craft), 1);
}

TEST_F(FactoryFeedbackTest, TheFullBadgeSaysItInTheLanguageAndAgainWhenItChanges) {
    ASSERT_TRUE(Started());
    const auto& look = *PlaceFactory(1, 20).GetComponent<Entities::Building::FactoryLook>();
    Step();
    EXPECT_EQ(look.GetFullText()->GetText(), "Full");
    Localization::Localizator::Instance()->ChangeLanguage(TypeLanguage::RU);
    Step();
    EXPECT_EQ(look.GetFullText()->GetText(), "Заполнен");
}

}  // namespace
