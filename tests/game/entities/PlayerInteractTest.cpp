// What the player can use, through the keys: a factory in view names itself on the interact button and E
// opens its window with play going on behind it; the converter box pulses the button without a caption and
// E opens its recipe panel, not the box. What is in view is always what the crosshair is on, even when the
// aim goes straight from one factory to the next.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/ui/ConverterWindow.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "tests/game/entities/AimLine.h"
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

TEST_F(PlayerInteractTest, TheConverterBoxPulsesWithoutACaptionAndEOpensItsPanelNotTheBox) {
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
    EXPECT_TRUE(UI::UIManager::GetWindow<UI::Converter::ConverterWindow>()->IsShown());
    EXPECT_FALSE(Pulses());
    EXPECT_EQ(ThePlayer().GetInteractObject(), &converter) << "the object is still in view";
}

// The first iron deposit's factory, and the second's standing right beside it, wall to wall.
class TwoFactoriesTest : public Testing::PlayerScene {
protected:
    void SetUp() override {
        StartFrom(R"({"FactoriesData":[{"Id":1,"CountResource":3},{"Id":2,"CountResource":0}]})");
        BootStanding(false, [](Scenes::GameContent& content) {
            content.language = TypeLanguage::EN;
            for (Scenes::DepositData& deposit : content.level.deposits) {
                if (deposit.id == 2) {
                    deposit.factorySpot = {25.2f, 0.0f, 23.6f};
                }
            }
        });
        auto& bus = Get<Core::EventsController>();
        const auto note = [this](const char* what) {
            return Engine::Listener<Entities::InteractObject*>::Function(
                [this, what](Entities::InteractObject* object) {
                    seen.push_back(std::string(what) + " " + std::to_string(object->GetId()));
                });
        };
        bus.SubscribeOnCanInteractEvent(note("can"));
        bus.SubscribeOnStopCanInteractEvent(note("stop"));
    }

    Factory& FactoryOn(int deposit) const {
        for (const auto& factory : Get<Gameplay::FactoriesController>().GetFactories()) {
            if (factory->GetId() == deposit) {
                return *factory;
            }
        }
        throw std::logic_error("no factory on that deposit");
    }

    std::vector<std::string> seen;
};

TEST_F(TwoFactoriesTest, TheAimGoingStraightFromOneFactoryToTheNextTakesTheNextAndEOpensIt) {
    Factory& first = FactoryOn(1);
    Factory& second = FactoryOn(2);
    ASSERT_TRUE(WalkTo({24.1f, 0.0f, 28.0f}, 0.3f));
    const glm::vec3 up{0.0f, 1.2f, 0.0f};
    ASSERT_TRUE(LookAt(Centre(first) + up));
    Step();
    ASSERT_EQ(ThePlayer().GetInteractObject(), &first);
    seen.clear();

    // Across the shared wall, with one of the two under the crosshair in every frame.
    bool alwaysOnOne = true;
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto* inView = ThePlayer().GetInteractObject();
            alwaysOnOne = alwaysOnOne && (inView == &first || inView == &second);
            return pilot->Look(Centre(second) + up, 0.5f);
        },
        4.0));
    Step();
    ASSERT_TRUE(alwaysOnOne) << "the aim never left the two";
    EXPECT_EQ(ThePlayer().GetInteractObject(), &second);
    EXPECT_THAT(seen, testing::ElementsAre("stop 1", "can 2"));
    EXPECT_EQ(Testing::AimLineSays(runtime), "icon_factory_iron Iron Factory");

    Tap('e');
    ASSERT_TRUE(UI::UIManager::GetWindow<UI::Interact::InteractWindow>()->GetBackground()->ActiveSelf());
    EXPECT_EQ(UI::UIManager::GetWindow<UI::Interact::InteractWindow>()->GetFactory(), &second)
        << "the one aimed at";
}

// The crystals a factory stands on are its front: aiming at them names the factory, and E opens it.
TEST_F(TwoFactoriesTest, TheDepositUnderAFactoryIsAimedAtAsTheFactory) {
    Factory& first = FactoryOn(1);
    Entities::ResourceSystem::ResourceMine* deposit = first.GetResourceMine();
    ASSERT_NE(deposit, nullptr);
    // From the deposit's far side, so its crystals stand between the player and the building.
    glm::vec3 away = Centre(*deposit) - Centre(first);
    away.y = 0.0f;
    ASSERT_TRUE(WalkTo(Centre(*deposit) + glm::normalize(away) * 2.5f, 0.3f));
    ASSERT_TRUE(LookAt(Centre(*deposit)));
    Step();
    EXPECT_EQ(ThePlayer().GetInteractObject(), &first);
    EXPECT_EQ(Testing::AimLineSays(runtime), "icon_factory_iron Iron Factory");

    Tap('e');
    EXPECT_EQ(UI::UIManager::GetWindow<UI::Interact::InteractWindow>()->GetFactory(), &first);
}

}  // namespace
