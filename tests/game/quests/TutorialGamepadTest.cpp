// The first-run tutorial played on a gamepad alone: the sticks look and walk, the right trigger cuts, Y opens
// the inventory, the D-pad moves the focus in a window and A clicks it, the right shoulder takes the factory
// from the quick bar, X places and opens it, B closes the window; the steps ask in the pad's words.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "game/entities/Factory.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/FactoriesController.h"
#include "game/player/Player.h"
#include "game/quests/SceneTutorial.h"
#include "game/quests/TutorialController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::InputEvent;

// A share of the turn still to go, each frame, so the view settles without overshooting.
constexpr float turnGain = 0.5f;

class TutorialOnAGamepad : public Testing::PlayedGame {
protected:
    void SetUp() override {
        Boot(false, [](Scenes::GameContent& edited) {
            edited.flags.isNeedTutorial = true;
            edited.language = TypeLanguage::EN;
        });
    }

    Engine::Input& Pad() { return Engine::Input::Of(runtime); }
    static int At() { return Get<Tutorial::TutorialController>().GetStep(); }
    static Tutorial::SceneTutorial& Guide() { return *Tutorial::SceneTutorial::Instance(); }
    Entities::PlayerSystem::Player& Player() const { return *pilot->GetPlayer(); }

    // A button pressed and let go within the next frame, and that frame.
    void Press(GamepadButton button) {
        Pad().Push(InputEvent::GamepadDown(button));
        Pad().Push(InputEvent::GamepadUp(button));
        Step();
    }
    void Tilt(GamepadAxis axis, float value) { Pad().Push(InputEvent::GamepadAxisMotion(axis, value)); }

    // A stick tilted so that, past the dead zone, it reads `wanted` (up positive, as the game reads it).
    void Stick(GamepadAxis x, GamepadAxis y, glm::vec2 wanted) {
        const float amount = std::min(glm::length(wanted), 1.0f);
        glm::vec2 reported(0.0f);
        if (amount > 1e-6f) {
            const float deadZone = Pad().gamepadDeadZone;
            reported = glm::normalize(wanted) * (deadZone + amount * (1.0f - deadZone));
        }
        Tilt(x, reported.x);
        Tilt(y, -reported.y);
    }

    // Yaw and pitch in degrees that would put `target` under the crosshair.
    glm::vec2 TurnTo(glm::vec3 target) const {
        const Engine::Transform& eye = Player().GetCamera()->GetTransform();
        const glm::vec3 forward = eye.Forward();
        const glm::vec3 wanted = glm::normalize(target - eye.GetPosition());
        const float yaw = glm::degrees(std::atan2(wanted.x, wanted.z) - std::atan2(forward.x, forward.z));
        const float pitch = glm::degrees(std::asin(std::clamp(wanted.y, -1.0f, 1.0f)) -
                                         std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
        return {std::remainder(yaw, 360.0f), pitch};
    }

    // One frame of the right stick turning the view towards `target`; true once it is within `degrees`.
    bool LookFrame(glm::vec3 target, float degrees) {
        const glm::vec2 turn = TurnTo(target);
        if (glm::length(turn) <= degrees) {
            Stick(GamepadAxis::RightX, GamepadAxis::RightY, glm::vec2(0.0f));
            return true;
        }
        const auto& look = *Player().GetGameObject().GetComponentInChildren<Engine::MovementCamera>();
        const float perTilt = look.sensitivity * Pad().rightStickSensitivity;
        const float upward = look.invertY ? -turn.y : turn.y;
        Stick(GamepadAxis::RightX, GamepadAxis::RightY, glm::vec2(turn.x, upward) * turnGain / perTilt);
        return false;
    }
    bool Look(glm::vec3 target) {
        return StepUntil([&] { return LookFrame(target, 0.5f); }, 4.0);
    }
    // The left stick forward while roughly facing the target, the right one turning to it.
    bool Walk(glm::vec3 target, float distance) {
        return StepUntil(
            [&] {
                glm::vec3 across = target - Player().GetTransform().GetPosition();
                across.y = 0.0f;
                const bool there = glm::length(across) <= distance;
                const glm::vec3 eye = Player().GetCamera()->GetTransform().GetPosition();
                LookFrame(glm::vec3(target.x, eye.y, target.z), 0.5f);
                const bool facing = std::abs(TurnTo(glm::vec3(target.x, eye.y, target.z)).x) < 30.0f;
                Stick(GamepadAxis::LeftX, GamepadAxis::LeftY,
                      glm::vec2(0.0f, facing && !there ? 1.0f : 0.0f));
                return there;
            },
            15.0);
    }

    // D-pad steps towards `target` from the focused button of the window, until it is the focused one.
    bool FocusOn(const UI::Windows::Window& window, const Engine::UI::Button& target) {
        for (int steps = 0; steps < 20; ++steps) {
            const std::vector<Engine::UI::Button*> buttons =
                Engine::UI::Focus::Candidates(*window.GetBackground());
            const auto focused =
                std::find_if(buttons.begin(), buttons.end(),
                             [](const Engine::UI::Button* button) { return button->focused; });
            if (focused == buttons.end()) {
                Step();
                continue;
            }
            if (*focused == &target) {
                return true;
            }
            const glm::vec2 way = target.GetCanvasRect().Center() - (*focused)->GetCanvasRect().Center();
            if (std::abs(way.x) >= std::abs(way.y)) {
                Press(way.x > 0.0f ? GamepadButton::DPadRight : GamepadButton::DPadLeft);
            } else {
                Press(way.y > 0.0f ? GamepadButton::DPadUp : GamepadButton::DPadDown);
            }
        }
        return target.focused;
    }

    bool ReachStep(int step, double seconds = 1.0) {
        return StepUntil([&] { return At() == step; }, seconds);
    }
    static bool Shown(const Engine::Component* control) {
        return control != nullptr && control->GetGameObject().ActiveInHierarchy();
    }
    // What the screen says the step asks: the hint panel's text, else the step's line.
    static std::string Said() {
        const auto& hints = *UI::UIManager::GetWindow<UI::Tutorial::TutorialWindow>();
        if (hints.infoSubstrate->GetGameObject().ActiveSelf()) {
            return hints.infoText->GetText();
        }
        return hints.stepHint->ActiveSelf() ? hints.stepHintText->GetText() : std::string();
    }

    // Gives the tutorial, with the pad, what `step` waits for; the next step has begun on return.
    void Pass(int step) {
        Tutorial::SceneTutorial& guide = Guide();
        const glm::vec3 iron = guide.resourceIron->GetTransform().GetPosition();
        auto& inventory = *UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
        auto& factoryWindow = *UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
        switch (step) {
            case 1:
                Stick(GamepadAxis::RightX, GamepadAxis::RightY, {0.5f, 0.0f});
                Step();
                Stick(GamepadAxis::RightX, GamepadAxis::RightY, glm::vec2(0.0f));
                break;
            case 2:
                ASSERT_TRUE(StepUntil([&] { return Shown(guide.moveJoystick.Get()); }, 1.0));
                Stick(GamepadAxis::LeftX, GamepadAxis::LeftY, {0.0f, 1.0f});
                Step();
                Stick(GamepadAxis::LeftX, GamepadAxis::LeftY, glm::vec2(0.0f));
                break;
            case 3:
                ASSERT_TRUE(StepUntil([&] { return Shown(guide.laserButton.Get()); }, 1.0));
                Tilt(GamepadAxis::RightTrigger, 1.0f);
                Step();
                Tilt(GamepadAxis::RightTrigger, 0.0f);
                break;
            case 4:
                ASSERT_TRUE(Walk(iron, 2.4f));
                ASSERT_TRUE(Look(iron));
                Tilt(GamepadAxis::RightTrigger, 1.0f);
                break;
            case 5:
                ASSERT_TRUE(ReachStep(6, 20.0)) << "mined the first quest's iron";
                Tilt(GamepadAxis::RightTrigger, 0.0f);
                Step();
                break;
            case 6:
                Press(GamepadButton::Y);
                break;
            case 7:
                ASSERT_TRUE(FocusOn(inventory, *inventory.GetInventoryButton(TypeBuilding::FactoryIron)));
                Press(GamepadButton::A);
                break;
            case 8:
                ASSERT_TRUE(FocusOn(inventory, *guide.craftButton));
                Press(GamepadButton::A);
                break;
            case 9:
                Press(GamepadButton::RightShoulder);
                break;
            case 10:
                ASSERT_TRUE(Look(iron));
                ASSERT_TRUE(StepUntil(
                    [&] { return Player().GetSceneObjectForBuild() == guide.resourceIron.Get(); }, 1.0));
                Press(GamepadButton::X);
                break;
            case 11: {
                const auto& placed = Get<Gameplay::FactoriesController>().GetFactories();
                ASSERT_FALSE(placed.empty());
                Entities::Building::Factory* factory = placed.front().Get();
                ASSERT_TRUE(StepUntil([&] { return factory->GetCountResourceMine() >= 1; }, 4.0));
                ASSERT_TRUE(Look(factory->GetTransform().GetPosition() + glm::vec3(0.0f, 1.2f, 0.0f)));
                ASSERT_TRUE(StepUntil([&] { return Player().GetInteractObject() == factory; }, 1.0));
                Press(GamepadButton::X);
                break;
            }
            case 12:
                ASSERT_TRUE(FocusOn(factoryWindow, *guide.takeResourceFromFactoryButton));
                Press(GamepadButton::A);
                break;
            default:
                FAIL() << "no step " << step;
        }
        ASSERT_TRUE(ReachStep(step + 1)) << "step " << step << " passed";
    }

    std::vector<std::string> said;
};

TEST_F(TutorialOnAGamepad, ThePadAlonePlaysAllThirteenStepsAndClosesTheLastWindow) {
    ASSERT_EQ(At(), 1);
    // The first line was said before any hand was on the pad; from the first tilt on, the pad's words.
    for (int step = 1; step < 13; ++step) {
        if (step > 1) {
            said.push_back(Said());
        }
        ASSERT_NO_FATAL_FAILURE(Pass(step));
    }
    Core::LoadSaveManager::Flush();
    EXPECT_TRUE(SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->TutorialIsComplete);
    auto& factoryWindow = *UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    ASSERT_TRUE(factoryWindow.IsShown());
    Press(GamepadButton::B);
    EXPECT_FALSE(factoryWindow.IsShown()) << "its close button is back, and B stands for it";
    EXPECT_FALSE(Player().GetGameObject().GetComponentInChildren<Entities::LaserCutter>()->IsLaserEnabled());

    const std::vector<std::string> pad = {"The left stick to walk",
                                          "Hold the right trigger to fire the laser",
                                          "Find the iron deposit and aim your laser at it",
                                          "Cut the iron deposit with the laser until the quest is done",
                                          "Press Y to open the inventory",
                                          "Choose the factory in the inventory",
                                          "Press Craft to make the factory",
                                          "Press RB to take the factory from the quick bar",
                                          "Aim at the iron deposit and press X to place the factory",
                                          "Walk up to the factory and press X to open it",
                                          "Collect what the factory has made"};
    EXPECT_EQ(said, pad);
}

}  // namespace
