// The first-run tutorial in the shipped game, played through a person's input in both layouts (touches on a
// phone; keys, the mouse and clicks inside open windows on a desktop): when it declines, its thirteen steps
// in order with their reports and lines, one trigger each, the controls it shows and disables, the order on
// triggers it shares with the quests, and the mining counter.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // Required for: reading the analytics lines

#include "engine/core/Input.h"
#include "engine/scene/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/EventsController.h"
#include "game/core/Quest.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/FactoriesController.h"
#include "game/player/Player.h"
#include "game/quests/SceneTutorial.h"
#include "game/quests/TutorialController.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/TutorialReports.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Tutorial::SceneTutorial;
using UI::UIManager;
using Controls = std::vector<const Engine::Component*>;

class TutorialTest : public Testing::PlayedGame {
protected:
    // Boots with the tutorial and analytics on; `firstQuestIron`, when given, is what the first quest wants.
    void BootTutorial(bool isMobile, int firstQuestIron = 0) {
        mobile = isMobile;
        Boot(isMobile, [&](Scenes::GameContent& edited) {
            edited.flags.isNeedTutorial = true;
            edited.flags.analyticIsActive = true;
            edited.language = TypeLanguage::EN;
            if (firstQuestIron > 0) {
                edited.tables.quests.front() =
                    std::make_shared<QuestSystem::MineQuest>(TypeResource::Iron, firstQuestIron);
            }
        });
        Get<Core::EventsController>().SubscribeOnCompleteQuest(Core::Bind(*this, &TutorialTest::Completed));
    }

    void Completed(QuestSystem::Quest* quest) {
        completed.push_back(NameOf(quest->TypeQuest) + " at step " + std::to_string(At()));
    }

    static int At() { return Get<Tutorial::TutorialController>().GetStep(); }
    static SceneTutorial& Guide() { return *SceneTutorial::Instance(); }
    static UI::Tutorial::TutorialWindow& Hints() {
        return *UIManager::GetWindow<UI::Tutorial::TutorialWindow>();
    }
    template <class T>
    static T& Window() {
        return *UIManager::GetWindow<T>();
    }

    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        std::istringstream lines(folder.Read("analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        }
        return names;
    }

    // The step's line, or "hidden".
    static std::string Line() {
        const auto& hints = Hints();
        return hints.stepHint->ActiveSelf() ? hints.stepHintText->GetText() : "hidden";
    }

    // The hint panel's text and icon, or "hidden".
    static std::string Hint() {
        const auto& hints = Hints();
        if (!hints.infoSubstrate->GetGameObject().ActiveSelf()) {
            return "hidden";
        }
        const bool icon = hints.infoImage->GetGameObject().ActiveSelf();
        return hints.infoText->GetText() + (icon ? " [" + hints.infoImage->sprite + "]" : "");
    }

    static bool Shown(const Engine::Component* control) {
        return control != nullptr && control->GetGameObject().ActiveInHierarchy();
    }
    static bool Pulsing(const Engine::Component* control) {
        const UI::HighlightComponent* pulse = UI::HighlightComponent::Find(control->GetGameObject());
        return pulse != nullptr && pulse->IsHighlighted();
    }
    static bool IronOutlined() {
        return Guide().resourceIron->GetGameObject().GetComponentInChildren<Engine::Outline>()->IsOn();
    }
    static bool Open(const UI::Windows::Window& window) { return window.GetBackground()->ActiveSelf(); }
    bool LaserFiring() const {
        return pilot->GetPlayer()
            ->GetGameObject()
            .GetComponentInChildren<Entities::LaserCutter>()
            ->IsLaserEnabled();
    }
    static Entities::Building::Factory* PlacedFactory() {
        const auto& placed = Get<Gameplay::FactoriesController>().GetFactories();
        return placed.empty() ? nullptr : placed.front().Get();
    }

    void Tap(const Engine::UI::Widget& control) {
        pilot->Click(control);
        Step();
    }
    // A control of the panel as a person on the layout uses it: a tap on a phone, its key on a desktop.
    void Use(const Engine::UI::Widget& control, int key) {
        if (mobile) {
            Tap(control);
        } else {
            pilot->Tap(key);
            Step();
        }
    }
    // The laser pressed and let go: the laser button, or the left mouse button.
    void FireOnce() {
        pilot->PressMouse();
        Step();
        pilot->ReleaseMouse();
        Step();
    }
    // The camera stick, or the mouse; the movement stick, or the movement keys.
    void LookAround() {
        if (mobile) {
            Tap(*Guide().rotateJoystick);
            return;
        }
        pilot->Turn({5.0f, 0.0f});
        Step();
    }
    void StepForward() {
        if (mobile) {
            Tap(*Guide().moveJoystick);
            return;
        }
        Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyDown('w'));
        Step();
        Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyUp('w'));
        Step();
    }
    bool LookAt(glm::vec3 target) {
        return StepUntil([&] { return pilot->Look(target, 0.5f); }, 4.0);
    }
    bool ReachStep(int step, double seconds = 1.0) {
        return StepUntil([&] { return At() == step; }, seconds);
    }

    // What the screen says the step asks: the hint panel's text, else the step's line; empty for nothing.
    static std::string Said() {
        const auto& hints = Hints();
        if (hints.infoSubstrate->GetGameObject().ActiveSelf()) {
            return hints.infoText->GetText();
        }
        return hints.stepHint->ActiveSelf() ? hints.stepHintText->GetText() : std::string();
    }

    // Gives the tutorial, through input, what `step` waits for; the next step has begun on return. What the
    // screen said when the step began is kept in `said`.
    void Pass(int step) {
        said.push_back(Said());
        SceneTutorial& guide = Guide();
        Entities::PlayerSystem::Player& player = *pilot->GetPlayer();
        const glm::vec3 iron = guide.resourceIron->GetTransform().GetPosition();
        switch (step) {
            case 1:
                LookAround();
                break;
            case 2:
                ASSERT_TRUE(StepUntil([&] { return Shown(guide.moveJoystick.Get()); }, 1.0));
                StepForward();
                break;
            case 3:
                ASSERT_TRUE(StepUntil([&] { return Shown(guide.laserButton.Get()); }, 1.0));
                FireOnce();
                break;
            case 4:
                ASSERT_TRUE(StepUntil([&] { return pilot->Walk(iron, 2.4f); }, 10.0));
                ASSERT_TRUE(LookAt(iron));
                pilot->PressMouse();
                break;
            case 5:
                ASSERT_TRUE(ReachStep(6, 20.0)) << "mined the first quest's iron";
                pilot->ReleaseMouse();
                Step();
                break;
            case 6:
                Use(*guide.openInventoryButton, 'r');
                break;
            case 7:
                Tap(*Window<UI::Windows::InventoryWindow>().GetInventoryButton(TypeBuilding::FactoryIron));
                break;
            case 8:
                Tap(*guide.craftButton);
                break;
            case 9:
                Use(*Window<UI::Inventory::FastInventoryWindow>().GetInventoryButton(
                        TypeBuilding::FactoryIron),
                    '1');
                break;
            case 10:
                ASSERT_TRUE(LookAt(iron));
                ASSERT_TRUE(StepUntil(
                    [&] { return player.GetSceneObjectForBuild() == guide.resourceIron.Get(); }, 1.0));
                Use(*guide.interactButton, 'e');
                break;
            case 11: {
                Entities::Building::Factory* factory = PlacedFactory();
                ASSERT_NE(factory, nullptr);
                ASSERT_TRUE(StepUntil([&] { return factory->GetCountResourceMine() >= 1; }, 4.0));
                ASSERT_TRUE(LookAt(factory->GetTransform().GetPosition() + glm::vec3(0.0f, 1.2f, 0.0f)));
                ASSERT_TRUE(StepUntil([&] { return player.GetInteractObject() == factory; }, 1.0));
                Use(*guide.interactButton, 'e');
                break;
            }
            case 12:
                Tap(*guide.takeResourceFromFactoryButton);
                break;
            default:
                FAIL() << "no step " << step;
        }
        ASSERT_TRUE(ReachStep(step + 1)) << "step " << step << " passed";
    }

    void PlayTo(int step) {
        while (At() < step) {
            ASSERT_NO_FATAL_FAILURE(Pass(At()));
        }
    }

    // Quests completed, each with the tutorial's step at that moment.
    std::vector<std::string> completed;
    std::vector<std::string> said;
    bool mobile = true;
};

class TutorialWalk : public TutorialTest, public testing::WithParamInterface<bool> {};

TEST_P(TutorialWalk, ThirteenStepsInOrderEachOnItsOwnTriggerOnce) {
    BootTutorial(GetParam());
    SceneTutorial& guide = Guide();
    int laserPresses = 0;
    guide.laserButton->eventClick.Join([&](bool down) { laserPresses += down ? 1 : 0; });

    // Step 1: every taught control hidden but the camera stick, and no quest yet.
    ASSERT_EQ(At(), 1);
    EXPECT_TRUE(Shown(guide.rotateJoystick.Get()));
    for (const Engine::Component* hidden :
         Controls{guide.moveJoystick.Get(), guide.laserButton.Get(), guide.openInventoryButton.Get(),
                  guide.interactButton.Get(), guide.cancelChoiceBuildingButton.Get()}) {
        EXPECT_FALSE(Shown(hidden)) << hidden->GetGameObject().GetName();
    }
    EXPECT_FALSE(guide.fastInventoryWindow->ActiveSelf());
    EXPECT_FALSE(guide.closeBuildingWindowButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(guide.closeInteractWindowButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Hints().rotateTutorView->ActiveSelf());
    EXPECT_FALSE(Window<UI::Windows::QuestWindow>().questInfoSubstrate->GetGameObject().ActiveSelf());

    // Step 2: the movement stick comes after 0.3 s; the camera stick, pressed again, never skips a step.
    ASSERT_NO_FATAL_FAILURE(Pass(1));
    EXPECT_FALSE(Hints().rotateTutorView->ActiveSelf());
    Step(15);
    EXPECT_FALSE(Shown(guide.moveJoystick.Get())) << "still waiting";
    Step(6);
    EXPECT_TRUE(Shown(guide.moveJoystick.Get()));
    EXPECT_TRUE(Hints().moveTutorView->ActiveSelf());
    LookAround();
    Step(3);
    EXPECT_EQ(At(), 2) << "the camera stick's second press";

    // Step 3: the laser button after 0.5 s; pressed, it fires the laser, in both layouts.
    ASSERT_NO_FATAL_FAILURE(Pass(2));
    EXPECT_FALSE(Hints().moveTutorView->ActiveSelf());
    Step(27);
    EXPECT_FALSE(Shown(guide.laserButton.Get())) << "still waiting";
    EXPECT_EQ(Hint(), "hidden");
    Step(6);
    EXPECT_TRUE(Shown(guide.laserButton.Get()));
    EXPECT_TRUE(Pulsing(guide.laserButton.Get()));
    EXPECT_EQ(Hint(), std::string(GetParam() ? "Press the button to fire the laser"
                                             : "Hold the left mouse button to fire the laser") +
                          " [icon_laser]");
    EXPECT_EQ(Line(), "hidden") << "the panel speaks";
    said.push_back(Said());
    pilot->PressMouse();
    Step();
    EXPECT_EQ(At(), 4);
    EXPECT_TRUE(LaserFiring());
    pilot->ReleaseMouse();
    Step();
    EXPECT_FALSE(LaserFiring());
    EXPECT_FALSE(Pulsing(guide.laserButton.Get()));

    // Step 4: the iron outlined; step 5 on the first cut, and only then the quest chain starts.
    EXPECT_TRUE(IronOutlined());
    EXPECT_FALSE(Window<UI::Windows::QuestWindow>().questInfoSubstrate->GetGameObject().ActiveSelf());
    EXPECT_EQ(Hint(), "Find the iron deposit and aim your laser at it [icon_iron]");
    ASSERT_NO_FATAL_FAILURE(Pass(4));
    EXPECT_FALSE(IronOutlined());
    EXPECT_EQ(Hint(), "hidden");
    EXPECT_EQ(Window<UI::Windows::QuestWindow>().descriptionText->GetText(), "Mine: 0/5");

    // Step 6 when the mine quest completes; the laser button stays but takes no press from here on.
    ASSERT_NO_FATAL_FAILURE(Pass(5));
    EXPECT_TRUE(Shown(guide.openInventoryButton.Get()));
    EXPECT_TRUE(Pulsing(guide.openInventoryButton.Get()));
    const int pressesBefore = laserPresses;
    FireOnce();
    EXPECT_TRUE(Shown(guide.laserButton.Get()));
    EXPECT_EQ(laserPresses, pressesBefore) << "unpressable at step 6";
    EXPECT_FALSE(LaserFiring());

    // Step 7: the button opened the inventory, in both layouts; the quick bar is shown.
    ASSERT_NO_FATAL_FAILURE(Pass(6));
    EXPECT_TRUE(Open(Window<UI::Windows::InventoryWindow>()));
    EXPECT_FALSE(Pulsing(guide.openInventoryButton.Get()));
    EXPECT_TRUE(guide.fastInventoryWindow->ActiveInHierarchy());

    // Step 8: a second click of the slot does not skip the craft.
    ASSERT_NO_FATAL_FAILURE(Pass(7));
    EXPECT_TRUE(Pulsing(guide.craftButton.Get()));
    Tap(*Window<UI::Windows::InventoryWindow>().GetInventoryButton(TypeBuilding::FactoryIron));
    Step(3);
    EXPECT_EQ(At(), 8) << "the slot's second click";

    // Step 9: the craft ran first; the inventory closes and the interact button shows.
    ASSERT_NO_FATAL_FAILURE(Pass(8));
    EXPECT_FALSE(Open(Window<UI::Windows::InventoryWindow>()));
    EXPECT_FALSE(Pulsing(guide.craftButton.Get()));
    EXPECT_TRUE(Shown(guide.interactButton.Get()));

    // Step 10: the open-inventory button no longer opens anything.
    ASSERT_NO_FATAL_FAILURE(Pass(9));
    EXPECT_TRUE(guide.closeBuildingWindowButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(IronOutlined());
    Use(*guide.openInventoryButton, 'r');
    EXPECT_FALSE(Open(Window<UI::Windows::InventoryWindow>())) << "unclickable at step 10";

    // Step 11 on the placement, through the interact button in both layouts.
    ASSERT_NO_FATAL_FAILURE(Pass(10));
    EXPECT_FALSE(IronOutlined());
    EXPECT_EQ(Hint(), std::string(GetParam() ? "Walk up to the factory and open it"
                                             : "Walk up to the factory and press E to open it") +
                          " [icon_factory_iron]");

    // Step 12 once the factory window is shown; the quick bar's slot, clicked again, does not skip it.
    ASSERT_NO_FATAL_FAILURE(Pass(11));
    EXPECT_TRUE(Open(Window<UI::Interact::InteractWindow>()));
    EXPECT_EQ(Hint(), "hidden");
    EXPECT_TRUE(Pulsing(guide.takeResourceFromFactoryButton.Get()));
    Get<Gameplay::ResourceController>().AddResource(TypeResource::Iron, 5);
    Get<Gameplay::BuildController>().CraftBuilding(TypeBuilding::FactoryIron);
    Step();
    Engine::UI::Button* slot =
        Window<UI::Inventory::FastInventoryWindow>().GetInventoryButton(TypeBuilding::FactoryIron);
    ASSERT_NE(slot, nullptr);
    int slotClicks = 0;
    slot->onClick.Join([&] { ++slotClicks; });
    Use(*slot, '1');
    Step(3);
    EXPECT_EQ(slotClicks, 1) << "the click reached the slot";
    EXPECT_EQ(At(), 12) << "the quick bar slot's click after step 10";
    FireOnce();
    EXPECT_EQ(laserPresses, pressesBefore) << "unpressable at step 12";

    // Step 13: the stock was handed over first; the disabled controls work again and the end is saved.
    ASSERT_NO_FATAL_FAILURE(Pass(12));
    EXPECT_FALSE(Pulsing(guide.takeResourceFromFactoryButton.Get()));
    EXPECT_TRUE(guide.cancelChoiceBuildingButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(guide.closeInteractWindowButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(guide.laserButton->raycastTarget, true);
    EXPECT_TRUE(guide.openInventoryButton->interactable);
    EXPECT_EQ(Said(), "") << "nothing more to ask";
    Use(*Window<UI::Interact::InteractWindow>().closeButton, Engine::KeyCode::Escape);
    EXPECT_FALSE(Open(Window<UI::Interact::InteractWindow>())) << "its close button is back";
    FireOnce();
    EXPECT_EQ(laserPresses, pressesBefore + 1) << "pressable again";
    Use(*guide.openInventoryButton, 'r');
    EXPECT_TRUE(Open(Window<UI::Windows::InventoryWindow>())) << "clickable again";
    Core::LoadSaveManager::Flush();
    EXPECT_TRUE(SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->TutorialIsComplete);

    std::vector<std::string> reports = {"Start app"};
    reports.insert(reports.end(), Testing::tutorialReports.begin(), Testing::tutorialReports.end());
    EXPECT_THAT(Reported(), ElementsAreArray(reports));
    EXPECT_THAT(completed, ElementsAre("MineResource at step 5", "CraftQuest at step 8",
                                       "BuildQuest at step 10", "GetResourceFromFactoryIron at step 12"))
        << "the quests hear the shared triggers before the tutorial";
    for (const Engine::Component* control :
         Controls{guide.closeBuildingWindowButton.Get(), guide.cancelChoiceBuildingButton.Get(),
                  guide.closeInteractWindowButton.Get()}) {
        EXPECT_TRUE(control->GetGameObject().ActiveSelf()) << control->GetGameObject().GetName();
    }
    // Every control the tutorial hid is back: touch controls on a phone, key prompts on a desktop.
    for (const Engine::Component* control :
         Controls{guide.moveJoystick.Get(), guide.rotateJoystick.Get(), guide.laserButton.Get(),
                  guide.openInventoryButton.Get(), guide.interactButton.Get()}) {
        EXPECT_TRUE(control->GetGameObject().ActiveSelf()) << control->GetGameObject().GetName();
    }
    EXPECT_TRUE(guide.fastInventoryWindow->ActiveSelf());

    // Every step said what it asks, in the layout's own words.
    const std::vector<std::string> phone = {"Drag the right stick to look around",
                                            "Drag the left stick to walk",
                                            "Press the button to fire the laser",
                                            "Find the iron deposit and aim your laser at it",
                                            "Cut the iron deposit with the laser until the quest is done",
                                            "Tap the chest button to open the inventory",
                                            "Choose the factory in the inventory",
                                            "Press Craft to make the factory",
                                            "Tap the factory on the quick bar",
                                            "Aim at the iron deposit and place the factory",
                                            "Walk up to the factory and open it",
                                            "Collect what the factory has made"};
    const std::vector<std::string> desktop = {"Move the mouse to look around",
                                              "W A S D to walk",
                                              "Hold the left mouse button to fire the laser",
                                              "Find the iron deposit and aim your laser at it",
                                              "Cut the iron deposit with the laser until the quest is done",
                                              "Press R to open the inventory",
                                              "Choose the factory in the inventory",
                                              "Press Craft to make the factory",
                                              "Press 1 to take the factory from the quick bar",
                                              "Aim at the iron deposit and press E to place the factory",
                                              "Walk up to the factory and press E to open it",
                                              "Collect what the factory has made"};
    EXPECT_EQ(said, GetParam() ? phone : desktop);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialWalk, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

// Whether the screen shows a way on from the window: its close button, or a control the tutorial pulses.
bool ShowsAWayOut(const UI::Windows::Window& window) {
    if (const Engine::UI::Button* close = window.GetCloseButton();
        close != nullptr && close->GetGameObject().ActiveInHierarchy()) {
        return true;
    }
    const std::function<bool(const Engine::GameObject&)> pulses = [&](const Engine::GameObject& object) {
        const auto* pulse = object.GetComponent<UI::HighlightComponent>();
        if (object.ActiveInHierarchy() && pulse != nullptr && pulse->IsHighlighted()) {
            return true;
        }
        const auto& children = object.GetChildren();
        return std::any_of(children.begin(), children.end(),
                           [&](const auto* child) { return pulses(*child); });
    };
    return pulses(window.GetGameObject());
}

// Every key a desktop has, pressed at every step: no window opens out of the tutorial's turn, no open
// window is left without a way on that the screen shows, and the tutorial still ends.
TEST_F(TutorialTest, EveryKeyAtEveryStepLeavesNoWindowWithoutAWayOnAndTheTutorialEnds) {
    BootTutorial(false);
    const int keys[] = {'r', '1', '2', '3', '4', '5', '6', 'e', Engine::KeyCode::Escape};
    for (int round = 0; round < 30 && At() < 13; ++round) {
        const int step = At();
        for (const int key : keys) {
            pilot->Tap(key);
            Step();
            for (const UI::Windows::Window* window :
                 {static_cast<UI::Windows::Window*>(&Window<UI::Windows::InventoryWindow>()),
                  static_cast<UI::Windows::Window*>(&Window<UI::Interact::InteractWindow>()),
                  static_cast<UI::Windows::Window*>(&Window<UI::Windows::EndGameWindow>()),
                  static_cast<UI::Windows::Window*>(&Window<UI::Windows::PauseWindow>())}) {
                EXPECT_TRUE(!window->IsShown() || ShowsAWayOut(*window))
                    << window->GetClass().FullName() << " after key " << key << " at step " << step;
            }
        }
        // Escape with nothing to close paused the game, and the menu's own way out takes it on.
        if (UI::Windows::PauseWindow::IsOpen()) {
            pilot->Tap(Engine::KeyCode::Escape);
            Step();
        }
        // A key may have been what the step waited for.
        if (At() == step) {
            ASSERT_NO_FATAL_FAILURE(Pass(step));
        }
    }
    EXPECT_EQ(At(), 13);
    Core::LoadSaveManager::Flush();
    EXPECT_TRUE(SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->TutorialIsComplete);
}

struct Decline {
    const char* what;
    bool tutorial;
    const char* save;
    // The quest the chain starts at: the saved number's.
    const char* quest;
};

class TutorialDeclines : public TutorialTest, public testing::WithParamInterface<Decline> {};

TEST_P(TutorialDeclines, NothingOfItIsTouchedAndTheQuestsStartAtOnce) {
    if (*GetParam().save != '\0') {
        folder.Write("SaveGame.json", GetParam().save);
    }
    Boot(true, [&](Scenes::GameContent& edited) {
        edited.flags.isNeedTutorial = GetParam().tutorial;
        edited.flags.analyticIsActive = true;
        edited.language = TypeLanguage::EN;
    });
    EXPECT_EQ(At(), 0);
    EXPECT_THAT(Reported(), ElementsAre("Start app"));
    EXPECT_EQ(Window<UI::Windows::QuestWindow>().descriptionText->GetText(), GetParam().quest);
    SceneTutorial& guide = Guide();
    for (const Engine::Component* control :
         Controls{guide.moveJoystick.Get(), guide.rotateJoystick.Get(), guide.laserButton.Get(),
                  guide.openInventoryButton.Get(), guide.interactButton.Get()}) {
        EXPECT_TRUE(Shown(control)) << control->GetGameObject().GetName() << " as the control panel has it";
    }
    EXPECT_TRUE(guide.fastInventoryWindow->ActiveSelf());
    EXPECT_EQ(Hint(), "hidden");
    EXPECT_FALSE(Hints().rotateTutorView->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialDeclines,
                         testing::Values(Decline{"SwitchedOff", false, "", "Mine: 0/5"},
                                         Decline{"CompleteInTheSave", true,
                                                 R"({"TutorialIsComplete": true, "NumberCurrentQuest": 2})",
                                                 "Build: Iron Factory"}),
                         [](const auto& info) { return std::string(info.param.what); });

class MiningCounter : public TutorialTest, public testing::WithParamInterface<int> {};

TEST_P(MiningCounter, ReportsAtMostTwiceAndCountsTheCompletingChange) {
    const int iron = GetParam();
    BootTutorial(false, iron);
    ASSERT_NO_FATAL_FAILURE(PlayTo(6));
    const std::vector<std::string> reported = Reported();
    const std::vector<std::string> afterStart(reported.begin() + 6, reported.end());
    // The chain hears the completing change first and enters step 6 inside it; the counter, in the same
    // raise, still counts that change.
    if (iron == 2) {
        EXPECT_THAT(afterStart, ElementsAre("tutor_step_5_get_iron_1", "tutor_step_6_complete_mine_quest",
                                            "tutor_step_5_get_iron_2"));
    } else {
        EXPECT_THAT(afterStart, ElementsAre("tutor_step_5_get_iron_1", "tutor_step_5_get_iron_2",
                                            "tutor_step_6_complete_mine_quest"));
    }
}

INSTANTIATE_TEST_SUITE_P(FirstQuestIron, MiningCounter, testing::Values(2, 3));

}  // namespace
