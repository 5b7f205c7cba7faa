// What the player can use, through the keys: a factory in view names itself on the interact button and E
// opens its window with play going on behind it; any other object to use pulses the button without a
// caption and E leaves it alone.
#include <gmock/gmock.h>

#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

using Entities::Building::Factory;

class PlayerInteractTest : public Testing::PlayerScene {
protected:
    void SetUp() override {
        StartFrom(R"({"FactoriesData":[{"Id":1,"CountResource":3}]})");
        BootStanding(false, [](Scenes::GameContent& content) { content.language = TypeLanguage::EN; });
        Listen();
    }

    static UI::InputWindow& Panel() { return *UI::UIManager::GetWindow<UI::InputWindow>(); }
    static bool Pulses() {
        return UI::HighlightComponent::Find(Panel().interactButton->GetGameObject())->IsHighlighted();
    }
    static bool CaptionShows() { return Panel().substrateInteractText->ActiveSelf(); }
    static UI::Interact::InteractWindow& FactoryWindow() {
        return *UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    }
};

TEST_F(PlayerInteractTest, AFactoryInViewShowsItsNameAndEOpensItsWindowWithPlayGoingOn) {
    Factory& factory = *Get<Gameplay::FactoriesController>().GetFactories().front();
    // Round the first iron deposit to the factory's east side.
    ASSERT_TRUE(WalkTo({26.0f, 0.0f, 17.0f}, 0.3f));
    ASSERT_TRUE(WalkTo({27.0f, 0.0f, 23.6f}, 0.3f));
    ASSERT_FALSE(Pulses());
    ASSERT_TRUE(LookAt(Centre(factory) + glm::vec3(0.0f, 1.2f, 0.0f)));
    Step();

    EXPECT_EQ(ThePlayer().GetInteractObject(), &factory);
    EXPECT_TRUE(Pulses());
    EXPECT_TRUE(CaptionShows());
    EXPECT_EQ(Panel().interactText->GetText(), "Iron Factory");

    Tap('e');
    ASSERT_TRUE(FactoryWindow().GetBackground()->ActiveSelf()) << "the factory window opened";
    EXPECT_EQ(FactoryWindow().GetFactory(), &factory);
    EXPECT_EQ(FactoryWindow().factoryNameText->GetText(), "Iron Factory");
    EXPECT_THAT(journal, testing::IsEmpty()) << "opened without the window manager";
    EXPECT_TRUE(Controls().IsActive());
    EXPECT_TRUE(ThePlayer().IsRaycastActive());

    // The cursor is the window's now; walking back out of reach, which the rays still follow.
    EXPECT_FALSE(Engine::Input::Of(runtime).WantsMouseLook());
    Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyDown('s'));
    EXPECT_TRUE(StepUntil([&] { return ThePlayer().GetInteractObject() == nullptr; }, 4.0));
    Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyUp('s'));
    Step();
    EXPECT_FALSE(Pulses());
    EXPECT_FALSE(CaptionShows());
}

TEST_F(PlayerInteractTest, TheConverterBoxPulsesWithoutACaptionAndEDoesNothing) {
    Engine::GameObject& box = *runtime.Find("ConverterBox");
    auto& converter = *box.GetComponent<Entities::Converters::ConverterBox>();
    ASSERT_TRUE(WalkTo(Centre(box), 3.0f));
    ASSERT_TRUE(LookAt(Centre(box)));
    Step();

    EXPECT_EQ(ThePlayer().GetInteractObject(), &converter);
    EXPECT_TRUE(Pulses());
    EXPECT_FALSE(CaptionShows());

    // E is the interact button's click, which stops the button's pulse before the interaction runs.
    Tap('e');
    EXPECT_FALSE(box.GetComponentInChildren<Engine::Animator>()->GetBool("Open"))
        << "the player does not open it";
    EXPECT_FALSE(FactoryWindow().GetBackground()->ActiveSelf());
    EXPECT_FALSE(Pulses());
    EXPECT_EQ(ThePlayer().GetInteractObject(), &converter) << "the object is still in view";
}

}  // namespace
