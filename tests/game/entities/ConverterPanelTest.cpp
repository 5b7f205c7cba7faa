// The level's converter box used by the player: E opens its recipe panel, which shows what it takes and
// gives against what the player holds; paying starts the box's conversion, which gives its output and
// closes the box; short of the price the panel says what is missing and nothing changes.
#include <gmock/gmock.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterController.h"
#include "game/entities/SceneObjects.h"
#include "game/player/InteractionPlayer.h"
#include "game/services/AudioManager.h"
#include "game/ui/ConverterWindow.h"
#include "game/ui/PriceMark.h"
#include "tests/game/entities/PlayerScene.h"
#include "tests/support/NearVec.h"

namespace {

using testing::ElementsAre;
using UI::Converter::ConverterWindow;

// Plays the level's own box in the booted game scene. The helpers look the box and the window up
// at each call, so they can be used only after SetUp has booted the scene.
class ConverterPanelTest : public Testing::PlayerScene {
protected:
    void SetUp() override {
        // English is set in the content before the boot because the tests compare the panel's
        // texts word for word.
        BootStanding(false, [](Scenes::GameContent& edited) { edited.language = TypeLanguage::EN; });
        Listen();
    }

    static Entities::Converters::ConverterBox& Box() { return *Core::SceneObjects::Instance()->converterBox; }
    static ConverterWindow& Window() { return *UI::UIManager::GetWindow<ConverterWindow>(); }
    static bool LidOpen() { return Box().GetComponent<Engine::Animator>()->GetBool("Open"); }
    const Data::Convert::BuildingPrice& Recipe() const { return content.level.converterBox.recipe; }

    // What E on the box does, without the walk to it.
    void UseBox() {
        // Calls the same interaction on the player's component with the box handed over, so
        // neither aim nor distance matters; the step after it lets the panel show before a test
        // reads it.
        ThePlayer().GetComponent<Entities::PlayerSystem::InteractionPlayer>()->InteractWithObject(Box());
        Step();
    }
    void Click(const Engine::UI::Widget& widget) {
        pilot->Click(widget);
        Step();
    }
    // Brings the stone held to exactly the given count by adding or spending the difference, so a
    // case does not depend on what the one before it left. With 7 held and 3 wanted it spends 4;
    // when the two are equal it leaves the ledger alone.
    void HoldStone(int count) {
        auto& ledger = Get<Gameplay::ResourceController>();
        const int held = ledger.GetCountResource(TypeResource::Stone);
        if (count > held) {
            ledger.AddResource(TypeResource::Stone, count - held);
        } else if (count < held) {
            ledger.SpendResource(TypeResource::Stone, held - count);
        }
    }
    // Counts every completion clip recorded so far, not just the latest, so a caller has to take
    // the number before and after and compare the two.
    int CompletionSounds() {
        int count = 0;
        const std::string clip = Core::AudioManager::Find()->completeConvert->GetName();
        for (const auto& played : Engine::Audio::Of(runtime).Recorder()->GetPlayed()) {
            count += played.clip == clip ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ConverterPanelTest, EOnTheBoxOpensItsRecipeAndEscapeClosesIt) {
    ASSERT_TRUE(WalkTo(Centre(Box()), 3.0f));
    ASSERT_TRUE(LookAt(Centre(Box())));
    Step();
    // Checked before the key is pressed, so a missed aim fails here and is not taken for a panel
    // that does not open.
    ASSERT_EQ(ThePlayer().GetInteractObject(), &Box());

    Tap('e');
    ConverterWindow& window = Window();
    ASSERT_TRUE(window.IsShown());
    EXPECT_THAT(journal, ElementsAre("window open"));
    EXPECT_EQ(Get<Gameplay::ConverterController>().GetConverterBox(), &Box());
    EXPECT_EQ(window.nameText->GetText(), "Converter");
    EXPECT_EQ(window.descriptionText->GetText(), "Turns one resource into another.");
    EXPECT_EQ(window.resourceImage->sprite, "icon_stone");
    EXPECT_EQ(window.countResourceText->GetText(), std::to_string(Recipe().CountNeedResource));
    EXPECT_EQ(window.finalResourceImage->sprite, "icon_iron") << "the resource inside the box";
    // The output count comes from the level's content, as the price does, so the test holds when
    // the level is rebalanced.
    EXPECT_EQ(window.countFinalResourceText->GetText(),
              std::to_string(content.level.converterBox.outputCount));
    EXPECT_FALSE(LidOpen()) << "looking at the recipe opens nothing";

    Tap(Engine::KeyCode::Escape);
    EXPECT_FALSE(window.IsShown());
    EXPECT_THAT(journal, ElementsAre("window open", "window closed"));
    // Closing the panel must not count as agreeing to the recipe.
    EXPECT_FALSE(Box().IsConvertNow());
}

TEST_F(ConverterPanelTest, PayingStartsTheConversionAndShortOfThePriceNothingChanges) {
    const int price = Recipe().CountNeedResource;
    const int gives = content.level.converterBox.outputCount;
    // One amount of stone held before the box is used, and what the panel must make of it.
    struct Case {
        std::string what;
        int held;
        bool pays;
        std::string status;  // the panel's line under the price; empty when it is hidden
    };
    // The cases stand on both sides of the price: with one stone too few the panel still refuses,
    // with exactly the price it accepts. They run one after another in the same scene.
    const Case cases[] = {
        {"none held", 0, false, std::to_string(price) + " more needed: Stone"},
        {"one short", price - 1, false, "1 more needed: Stone"},
        {"the price exactly", price, true, ""},
        {"more than the price", price + 4, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldStone(c.held);
        // Iron and sounds add up over the cases, so each case measures against its own starting
        // values.
        const int ironBefore = Count(TypeResource::Iron);
        const int soundsBefore = CompletionSounds();
        UseBox();
        ConverterWindow& window = Window();
        ASSERT_TRUE(window.IsShown());
        EXPECT_EQ(window.heldText->GetText(), std::to_string(c.held) + " / " + std::to_string(price));
        EXPECT_EQ(window.heldMark->sprite,
                  c.pays ? UI::PriceMark::enoughSprite : UI::PriceMark::missingSprite);
        // The text counts only while its object is active; a hidden line is read as empty whatever
        // text it still holds.
        EXPECT_EQ(window.statusText->GetGameObject().ActiveSelf() ? window.statusText->GetText() : "",
                  c.status);
        EXPECT_EQ(window.convertButton->interactable, c.pays);

        // Clicked in the refused cases too, where the greyed button must let nothing through.
        Click(*window.convertButton);
        if (!c.pays) {
            // Asked directly too, as the greyed button would have.
            Get<Gameplay::ConverterController>().StartConvert();
            Step();
            EXPECT_TRUE(window.IsShown()) << "the panel stays, saying what is missing";
            EXPECT_EQ(Count(TypeResource::Stone), c.held);
            EXPECT_FALSE(Box().IsConvertNow());
            EXPECT_FALSE(LidOpen());
            // Closes the panel that stayed open, so the next case begins without it and UseBox has
            // to open it again.
            Tap(Engine::KeyCode::Escape);
            continue;
        }
        EXPECT_FALSE(window.IsShown()) << "the conversion is watched on the box";
        // The whole price leaves the ledger at the click: holding the price plus 4 leaves 4,
        // holding exactly the price leaves none.
        EXPECT_EQ(Count(TypeResource::Stone), c.held - price) << "paid at the start";
        EXPECT_TRUE(Box().IsConvertNow());
        EXPECT_TRUE(LidOpen());
        EXPECT_EQ(Count(TypeResource::Iron), ironBefore) << "nothing given before the end";

        // Used again while it runs, the panel says so and starts nothing.
        UseBox();
        // The window is the same object as before, shown again by the second use. Its status line
        // now has to give the running conversion as the reason, whatever stone is left.
        EXPECT_EQ(window.statusText->GetText(), "The converter is already at work");
        EXPECT_FALSE(window.convertButton->interactable);
        // Only the panel goes away; the conversion keeps running, as the wait below relies on.
        Tap(Engine::KeyCode::Escape);

        // The wait ends as soon as the box reports that it is done; the extra second is only a
        // limit, so a conversion that hangs fails here.
        ASSERT_TRUE(
            StepUntil([] { return !Box().IsConvertNow(); }, content.level.converterBox.convertSeconds + 1.0));
        EXPECT_EQ(Count(TypeResource::Iron), ironBefore + gives);
        // Stone is read a second time to show that the end of the conversion charges nothing more.
        EXPECT_EQ(Count(TypeResource::Stone), c.held - price);
        EXPECT_EQ(CompletionSounds(), soundsBefore + 1);
        EXPECT_FALSE(LidOpen()) << "the box closes when its conversion is done";
        Testing::ExpectNear(Box()._resourceMineInBox->GetTransform().GetPosition(),
                            Box().resourcePosition->GetTransform().GetPosition());
    }
}

// The next paid conversion puts the resource back in the box before opening it, and the test panel's
// conversions, which nobody pays for, give nothing.
TEST_F(ConverterPanelTest, EachPaidConversionStartsWithTheResourceBackInside) {
    // Read before any conversion has run, while the resource is still in its place in the box.
    const glm::vec3 inside = Box()._resourceMineInBox->GetTransform().GetPosition();
    auto& controller = Get<Gameplay::ConverterController>();
    // Pays for exactly two runs, so a second charge for either of them would leave the other
    // short.
    HoldStone(Recipe().CountNeedResource * 2);
    for (int run = 0; run < 2; ++run) {
        // StartConvert takes no arguments, so the controller must first be given the recipe and
        // the box it is to work on.
        controller.OpenConverterBox(Recipe(), Box());
        controller.StartConvert();
        // The check bites in the second run: the first left the resource at the output spot, and
        // the start of the next must bring it back at once, before a frame passes.
        Testing::ExpectNear(Box()._resourceMineInBox->GetTransform().GetPosition(), inside);
        ASSERT_TRUE(
            StepUntil([] { return !Box().IsConvertNow(); }, content.level.converterBox.convertSeconds + 1.0));
    }
    // Taken after both paid runs, so their iron is already in it and only the unpaid run can
    // change the count.
    const int iron = Count(TypeResource::Iron);
    // Calling the box directly goes round the controller, where the price is paid. It lasts 0.5 s,
    // well inside the 1.5 s limit of the wait.
    Box().StartConvert(Recipe(), 0.5f);
    ASSERT_TRUE(StepUntil([] { return !Box().IsConvertNow(); }, 1.5));
    EXPECT_EQ(Count(TypeResource::Iron), iron) << "unpaid";
}

}  // namespace
