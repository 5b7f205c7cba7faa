// The built-in player in the game scene on a desktop, in both languages: it reaches the end of the game with
// what a person at a desk has, and no press of its pointer ever lands on the phone's control panel.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widget.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/services/LoadSaveManager.h"
#include "game/ui/InputWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace {

bool Within(const Engine::GameObject* object, const Engine::GameObject& root) {
    for (; object != nullptr; object = object->GetParent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

class AutoPlayerTest : public Testing::PlayedGame, public testing::WithParamInterface<TypeLanguage> {};

TEST_P(AutoPlayerTest, ReachesTheEndOnADesktopWithoutTouchingThePanel) {
    Boot(false, [this](Scenes::GameContent& edited) {
        edited.flags.isNeedTutorial = true;
        edited.language = GetParam();
    });
    const Engine::GameObject& panel = UI::UIManager::GetWindow<UI::InputWindow>()->GetGameObject();
    // Every press as the pointer dispatch is about to see it: what lies under it then.
    std::vector<std::string> onThePanel;
    const Engine::PhaseHookId watch = runtime.HookPhase(Engine::FramePhase::Input, "Test", [&] {
        for (const Engine::InputEvent& event : Engine::Input::Of(runtime).PointerEvents()) {
            if (event.type != Engine::InputEventType::PointerDown) {
                continue;
            }
            const glm::vec2 at = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(event.position);
            if (const Engine::UI::Widget* hit = Engine::UI::Pointer::HitTest(runtime, at);
                hit != nullptr && Within(&hit->GetGameObject(), panel)) {
                onThePanel.push_back(hit->GetGameObject().GetName());
            }
        }
    });
    auto& player = runtime.CreateObject("Autoplay").AddComponent<Autoplay::AutoPlayer>();

    EXPECT_TRUE(
        StepUntil([&] { return player.GetOutcome() != Autoplay::AutoPlayer::Outcome::Playing; }, 300.0));
    runtime.UnhookPhase(watch);
    EXPECT_EQ(player.GetOutcome(), Autoplay::AutoPlayer::Outcome::Finished);
    EXPECT_TRUE(Core::LoadSaveManager::TutorialIsComplete());
    EXPECT_THAT(onThePanel, testing::IsEmpty());
}

// A player who walks forward on Z and fires with the right button, as the controls page can set: the
// built-in player presses what the bindings say, so the tutorial's walking and mining steps pass on those
// controls alone, the default W never being pressed.
class ReboundAutoPlayerTest : public Testing::PlayedGame {};

TEST_F(ReboundAutoPlayerTest, PlaysTheTutorialThroughWithWalkingOnZAndTheLaserOnTheRightButton) {
    folder.Write("Settings.json", R"({"bindings": {"forward": "Z", "laser": "Mouse Right"}})");
    Boot(false, [](Scenes::GameContent& edited) {
        edited.flags.isNeedTutorial = true;
        edited.language = TypeLanguage::EN;
    });
    int zPresses = 0;
    int wPresses = 0;
    int rightPresses = 0;
    const Engine::PhaseHookId watch = runtime.HookPhase(Engine::FramePhase::Input, "Test", [&] {
        const Engine::Input& input = Engine::Input::Of(runtime);
        zPresses += input.GetKeyDown('z') ? 1 : 0;
        wPresses += input.GetKeyDown('w') ? 1 : 0;
        rightPresses += input.GetMouseButtonDown(Engine::MouseButton::Right) ? 1 : 0;
    });
    auto& player = runtime.CreateObject("Autoplay").AddComponent<Autoplay::AutoPlayer>();

    EXPECT_TRUE(StepUntil([] { return Core::LoadSaveManager::TutorialIsComplete(); }, 300.0));
    runtime.UnhookPhase(watch);
    EXPECT_NE(player.GetOutcome(), Autoplay::AutoPlayer::Outcome::Stuck);
    EXPECT_GT(zPresses, 0);
    EXPECT_GT(rightPresses, 0);
    EXPECT_EQ(wPresses, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, AutoPlayerTest, testing::Values(TypeLanguage::EN, TypeLanguage::RU),
                         [](const auto& info) {
                             return info.param == TypeLanguage::EN ? "English" : "Russian";
                         });

}  // namespace
