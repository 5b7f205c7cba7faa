/*
 * Walks a new player through the tutorial as a chain of handlers: on entry a step reports itself,
 * comes off the trigger that fired and puts the next step on the trigger to come. Triggers have
 * three sources: the scene guide's EndTutorialEvent, game events from the events controller, and
 * the interact window's EndShow. EndTutorialEvent serves many steps in turn, so a handler must
 * leave it before the next signal, or its step would run twice. Two steps go on through a short
 * timer. Completion is saved in the last step or on a skip, and nothing in between is saved here.
 */
#include "game/quests/TutorialController.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/economy/IconsController.h"
#include "game/quests/QuestController.h"
#include "game/quests/SceneTutorial.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/LoadSceneManager.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UIManager.h"

namespace Tutorial {
namespace {

using Localization::Localizator;

// What each step asks, on a phone and on a desktop; none where the hint panel says it (steps 4, 10 and 11)
// and once the tutorial is over. Step 3's line stands until the panel comes with the same words.
struct StepWords {
    // A null here marks a step without a line. ShowStepHint tests this field alone, so both fields
    // of a row are null together.
    const char* phone;
    const char* desktop;
};
// Row order is step order: step n reads row n - 1, so step 6 takes row 5, the OpenInventory pair.
constexpr StepWords stepHints[] = {
    {"LookPhone", "LookDesktop"},
    {"WalkPhone", "WalkDesktop"},
    {"UseLaser", "UseLaserDesktop"},
    {nullptr, nullptr},
    {"KeepMining", "KeepMining"},
    {"OpenInventoryPhone", "OpenInventoryDesktop"},
    {"ChooseFactory", "ChooseFactory"},
    {"CraftFactory", "CraftFactory"},
    {"QuickBarPhone", "QuickBarDesktop"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"TakeStock", "TakeStock"},
    {nullptr, nullptr},
};
// Report goes up to 13, which reads row 12; a shorter table would be read past its end.
static_assert(std::size(stepHints) == 13, "a line for each of the thirteen steps");

// The desktop's words that name keys, and the gamepad's words for the same, said instead while the gamepad
// was used last.
constexpr std::pair<std::string_view, const char*> padWords[] = {
    {"LookDesktop", "LookPad"},           {"WalkDesktop", "WalkPad"},
    {"UseLaserDesktop", "UseLaserPad"},   {"OpenInventoryDesktop", "OpenInventoryPad"},
    {"QuickBarDesktop", "QuickBarPad"},   {"MoveCursorDesktop", "MoveCursorPad"},
    {"GoToMinerDesktop", "GoToMinerPad"},
};

}  // namespace

// The number is stored before ShowStepHint runs, because that method picks its row from `step`.
void TutorialController::Report(int number, const char* name) {
    step = number;
    Core::AnalyticsManager::LogEvent(name);
    ShowStepHint();
}

// Step 0 means the tutorial has not begun, and a language change can bring us here then; without
// the test the row index would be -1. For a row without words the window is still called, with an
// empty text, so each step passes its own line on.
void TutorialController::ShowStepHint() {
    if (tutorialWindow && step > 0) {
        const StepWords& words = stepHints[step - 1];
        tutorialWindow->ShowStepHint(words.phone != nullptr ? Words(words.phone, words.desktop)
                                                            : std::string());
    }
}

// Keeps the text keys rather than the translated words, so SayAgain can look them up afresh. The
// two pointers are stored as they are and must outlive `info`; the callers pass string literals.
void TutorialController::Inform(const char* phone, const char* desktop, const std::string& image) {
    info = Info{phone, desktop, image};
    if (tutorialWindow) {
        tutorialWindow->ShowInfo(Words(phone, desktop), image);
    }
}

// The panel is said again only while `info` is set. That is why each HideInfo in the steps goes
// with info.reset(): otherwise a language change would bring a finished step's text back.
void TutorialController::SayAgain() {
    ShowStepHint();
    if (info && tutorialWindow) {
        tutorialWindow->ShowInfo(Words(info->phone, info->desktop), info->image);
    }
}

// The device is asked for at the moment of the call, so a line already on screen keeps its wording
// until it is said again. With the gamepad used last, "WalkDesktop" becomes "WalkPad", while
// "KeepMining" has no pair and falls through to its own key.
std::string TutorialController::Words(const char* phone, const char* desktop) const {
    if (isMobile) {
        return Localizator::GetTutorialText(phone);
    }
    if (Engine::Input::Of(Engine::Runtime::Current()).LastDevice() == Engine::InputDevice::Gamepad) {
        for (const auto& [keys, pad] : padWords) {
            // `keys` is a string_view, so this compares the characters and not the pointers; equal
            // literals from different places still match.
            if (keys == desktop) {
                return Localizator::GetTutorialText(pad);
            }
        }
    }
    return Localizator::GetTutorialText(desktop);
}

// Must run before TryStartTutorial, which works through the references gathered here. Each of them
// may come back empty, hence the tests before every use in the steps.
void TutorialController::OnStart() {
    const Core::AppManager* app = Core::AppManager::Instance();
    // Without an app manager the desktop's words are used, although the field itself starts as
    // true.
    isMobile = app != nullptr && app->IsMobile();
    sceneTutorial = SceneTutorial::Instance();
    tutorialWindow = UI::UIManager::GetWindow<UI::Tutorial::TutorialWindow>();
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
    // A language chosen while the tutorial runs says its lines again in it.
    if (eventsController) {
        eventsController->SubscribeOnChangeLocalization(Core::Bind(*this, &TutorialController::SayAgain));
    }
    if (auto* menu = UI::UIManager::GetWindow<UI::Windows::PauseWindow>()) {
        // Skip and replay are static methods, so they join without being bound to this controller.
        menu->OnSkipTutorial.Join(&TutorialController::SkipTutorial);
        menu->OnReplayTutorial.Join(&TutorialController::ReplayTutorial);
    }
    if (tutorialWindow) {
        tutorialWindow->OnSkip.Join(&TutorialController::SkipTutorial);
    }
}

// Returns whether step 1 was entered. A missing app manager counts as a tutorial switched off.
bool TutorialController::TryStartTutorial() {
    const Core::AppManager* app = Core::AppManager::Instance();
    if (app == nullptr || !app->TutorialIsActive() || Core::LoadSaveManager::TutorialIsComplete()) {
        return false;
    }
    if (sceneTutorial) {
        sceneTutorial->StartTutor();
    }
    Step1_RotateTutorial();
    return true;
}

// The flag is saved before the scene loads, since TryStartTutorial reads it to decide whether to
// begin again.
void TutorialController::SkipTutorial() {
    Core::LoadSaveManager::SetTutorialIsComplete(true);
    Core::LoadSaveManager::Save();
    if (auto* loader = LoadSceneManager::Instance()) {
        loader->LoadGameScene();
    }
}

void TutorialController::ReplayTutorial() {
    Core::LoadSaveManager::DeleteAllSave(false);
    if (const auto* settings = Core::SettingsManager::Instance()) {
        // Comes after the deletion, so that what it puts into the save is not removed along with
        // the old one.
        settings->KeepVolumesInSave();
    }
    if (auto* loader = LoadSceneManager::Instance()) {
        loader->LoadGameScene();
    }
}

// The callback holds a reference and tests it when the time is up, so `next` is not called on a
// controller that has gone in the meantime.
void TutorialController::After(double delay, void (TutorialController::*next)()) {
    const Engine::Ref<TutorialController> self(this);
    Engine::Runtime::Current().GetTweens().Sequence().AppendInterval(delay).OnComplete([self, next] {
        if (self) {
            (self.Get()->*next)();
        }
    });
}

void TutorialController::Step1_RotateTutorial() {
    Report(1, "tutor_step_1_rotate");
    if (sceneTutorial) {
        // Joined before RotateTutor, so a signal raised as soon as the control is offered already
        // finds its listener.
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step2_MoveTutorial));
        sceneTutorial->RotateTutor();
    }
    if (tutorialWindow) {
        tutorialWindow->ChangeStateRotateTutor(true);
        // Step 2 withdraws this offer, so the hint window offers the skip during step 1 only.
        tutorialWindow->OfferSkip(true);
    }
}

void TutorialController::Step2_MoveTutorial() {
    Report(2, "tutor_step_2_move");
    if (sceneTutorial) {
        // Leave is given a new binding of the same object and method, and it is by these that the
        // joined one is found.
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step2_MoveTutorial));
    }
    if (tutorialWindow) {
        tutorialWindow->ChangeStateRotateTutor(false);
        tutorialWindow->OfferSkip(false);
    }
    // Step 3 is joined only after the pause, so a signal within these 0.3 seconds does not move
    // the script on.
    After(0.3, &TutorialController::AfterMoveDelay);
}

void TutorialController::AfterMoveDelay() {
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step3_Laser));
        sceneTutorial->MoveTutor();
    }
    if (tutorialWindow) {
        tutorialWindow->ChangeStateMoveTutor(true);
    }
}

void TutorialController::Step3_Laser() {
    Report(3, "tutor_step_3_laser");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step3_Laser));
    }
    if (tutorialWindow) {
        tutorialWindow->ChangeStateMoveTutor(false);
    }
    After(0.5, &TutorialController::AfterLaserDelay);
}

// Second half of step 3. The step's number and hint were set on entry; the laser control and the
// panel wait for the pause to end.
void TutorialController::AfterLaserDelay() {
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step4_FindResourceIron));
        sceneTutorial->LaserTutor();
    }
    if (tutorialWindow) {
        Inform("UseLaser", "UseLaserDesktop",
               iconsController ? iconsController->GetLaserIcon() : std::string());
    }
}

// The script changes triggers here: EndTutorialEvent is left with no step on it, and the start of
// mining brings step 5. The panel's laser text is replaced directly, without being hidden first.
void TutorialController::Step4_FindResourceIron() {
    Report(4, "tutor_step_4_find_iron_resource");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step4_FindResourceIron));
    }
    if (eventsController) {
        eventsController->SubscribeOnStartMineEvent(Core::Bind(*this, &TutorialController::Step5_StartMine));
    }
    if (sceneTutorial) {
        sceneTutorial->HighlightIron();
    }
    if (tutorialWindow) {
        Inform("FindResourceIron", "FindResourceIron",
               iconsController ? iconsController->GetResourceIcon(TypeResource::Iron) : std::string());
    }
}

// The mine passed in is not looked at: whichever one raised the event moves the script on.
// Unsubscribing at once keeps later mining from entering this step again.
void TutorialController::Step5_StartMine(Entities::ResourceSystem::ResourceMine*) {
    Report(5, "tutor_step_5_start_mine");
    if (eventsController) {
        eventsController->UnsubscribeOnStartMineEvent(
            Core::Bind(*this, &TutorialController::Step5_StartMine));
    }
    if (sceneTutorial) {
        sceneTutorial->CancelHighlightIron();
    }
    if (tutorialWindow) {
        tutorialWindow->HideInfo();
        info.reset();
    }
    // Both subscriptions come before StartQuests, so progress made as soon as the quests start is
    // not missed.
    if (eventsController) {
        eventsController->SubscribeOnCompleteQuest(
            Core::Bind(*this, &TutorialController::Step6_CompleteMineQuest));
        eventsController->SubscribeOnChangeResource(
            Core::Bind(*this, &TutorialController::Step5_MineResource));
    }
    if (auto* quests = Core::BoxControllers::GetController<QuestSystem::QuestController>()) {
        quests->StartQuests();
    }
}

// Counts changes, not units: one change of 5 counts once. The first two are reported, with names
// ending in _1 and _2; later ones only raise the counter until step 6 unsubscribes.
void TutorialController::Step5_MineResource(TypeResource, int) {
    ++countMineResources;
    if (countMineResources <= 2) {
        Core::AnalyticsManager::LogEvent(Engine::Format("tutor_step_5_get_iron_{0}", countMineResources));
    }
}

// Entered by the first quest completed after step 5, whichever it is. With that the script returns
// to EndTutorialEvent for its next steps.
void TutorialController::Step6_CompleteMineQuest(QuestSystem::Quest*) {
    Report(6, "tutor_step_6_complete_mine_quest");
    if (eventsController) {
        eventsController->UnsubscribeOnChangeResource(
            Core::Bind(*this, &TutorialController::Step5_MineResource));
        eventsController->UnsubscribeOnCompleteQuest(
            Core::Bind(*this, &TutorialController::Step6_CompleteMineQuest));
    }
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step7_OpenInventory));
        sceneTutorial->OpenInventoryTutor();
        // This script does not give the laser button back until step 13.
        sceneTutorial->ChangeInteractableLaserButton(false);
    }
}

void TutorialController::Step7_OpenInventory() {
    Report(7, "tutor_step_7_open_inventory");
    if (sceneTutorial) {
        // Step 7 leaves before step 8 joins. If it stayed, the next signal would run both, and
        // step 7 would join step 8 a second time.
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step7_OpenInventory));
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step8_SelectBuilding));
        sceneTutorial->BuildingTutor(TypeBuilding::FactoryIron);
        // Locked from here until step 13 as well, so the building and crafting steps are not
        // disturbed by this button.
        sceneTutorial->ChangeInteractableOpenInventoryButton(false);
    }
    if (auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>()) {
        inventory->HighlightButton(TypeBuilding::FactoryIron);
    }
}

void TutorialController::Step8_SelectBuilding() {
    Report(8, "tutor_step_8_select_building");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step8_SelectBuilding));
        sceneTutorial->EndTutorialEvent.Join(Core::Bind(*this, &TutorialController::Step9_Craft));
        // The signal that brought us here was the choice of the building; the next one is awaited
        // from the craft button.
        sceneTutorial->CraftTutor();
    }
}

void TutorialController::Step9_Craft() {
    Report(9, "tutor_step_9_craft");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(Core::Bind(*this, &TutorialController::Step9_Craft));
        sceneTutorial->EndTutorialEvent.Join(
            Core::Bind(*this, &TutorialController::Step10_ClickFastInventoryButton));
        sceneTutorial->FastInventoryTutor(TypeBuilding::FactoryIron);
    }
    if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
        bar->HighlightButton(TypeBuilding::FactoryIron);
    }
    // The next click is expected on the quick bar, so the script closes the inventory itself.
    UI::UIManager::HideWindow<UI::Windows::InventoryWindow>();
}

// Leaves EndTutorialEvent without a successor: step 11 waits for the building event, step 12 for
// the interact window, and the scene's signal is used again only for step 13.
void TutorialController::Step10_ClickFastInventoryButton() {
    Report(10, "tutor_step_10_click_fast_inventory_button");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(
            Core::Bind(*this, &TutorialController::Step10_ClickFastInventoryButton));
        sceneTutorial->EnableCloseBuildingWindowButton();
        sceneTutorial->HighlightIron();
    }
    if (tutorialWindow) {
        Inform("MoveCursor", "MoveCursorDesktop",
               iconsController ? iconsController->GetCursorIcon() : std::string());
    }
    if (eventsController) {
        eventsController->SubscribeOnBuildBuildingEvent(
            Core::Bind(*this, &TutorialController::Step11_BuildFactory));
    }
}

void TutorialController::Step11_BuildFactory(TypeBuilding) {
    Report(11, "tutor_step_11_build_factory");
    if (eventsController) {
        eventsController->UnsubscribeOnBuildBuildingEvent(
            Core::Bind(*this, &TutorialController::Step11_BuildFactory));
    }
    if (tutorialWindow) {
        tutorialWindow->HideInfo();
        // Cleared although Inform fills it again just below: both calls depend on the window, and
        // the pair HideInfo and reset is kept whole.
        info.reset();
    }
    if (sceneTutorial) {
        sceneTutorial->CancelHighlightIron();
    }
    if (tutorialWindow) {
        Inform("GoToMiner", "GoToMinerDesktop",
               iconsController ? iconsController->GetBuildingIcon(TypeBuilding::FactoryIron) : std::string());
    }
    if (auto* window = UI::UIManager::GetWindow<UI::Interact::InteractWindow>()) {
        // Step 12 waits for the window's EndShow, not for a signal from the scene guide.
        window->EndShow.Join(Core::Bind(*this, &TutorialController::Step12_InteractWithFactory));
    }
}

void TutorialController::Step12_InteractWithFactory() {
    Report(12, "tutor_step_12_interact_with_factory");
    if (auto* window = UI::UIManager::GetWindow<UI::Interact::InteractWindow>()) {
        // Without this, each later showing of the window would start step 12 over again.
        window->EndShow.Leave(Core::Bind(*this, &TutorialController::Step12_InteractWithFactory));
    }
    if (tutorialWindow) {
        tutorialWindow->HideInfo();
        info.reset();
    }
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Join(
            Core::Bind(*this, &TutorialController::Step13_TakeResourceFromFactory));
        sceneTutorial->TakeResourceFromFactoryTutor();
    }
}

// Gives back the two buttons locked in steps 6 and 7, then closes the scene's part. The completion
// flag is saved only now, so a run broken off earlier finds it unset and begins again at step 1.
void TutorialController::Step13_TakeResourceFromFactory() {
    Report(13, "tutor_step_13_take_resource_factory");
    if (sceneTutorial) {
        sceneTutorial->EndTutorialEvent.Leave(
            Core::Bind(*this, &TutorialController::Step13_TakeResourceFromFactory));
        sceneTutorial->ChangeInteractableOpenInventoryButton(true);
        sceneTutorial->ChangeInteractableLaserButton(true);
        sceneTutorial->EndTutorial();
    }
    Core::LoadSaveManager::SetTutorialIsComplete(true);
    Core::LoadSaveManager::Save();
}

}  // namespace Tutorial
