// The first-run tutorial's script: thirteen steps from turning the camera to collecting from a factory,
// each entered by one trigger, reported to analytics, driving the scene guide and the hint panel.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/Types.h"

namespace Core {
class EventsController;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}
namespace Gameplay {
class IconsController;
}
namespace QuestSystem {
class Quest;
}
namespace UI::Tutorial {
class TutorialWindow;
}

namespace Tutorial {

class SceneTutorial;

class TutorialController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<TutorialController>(*this); }

    void OnStart() override;
    // Starts the tutorial unless it is switched off or already complete in the save.
    bool TryStartTutorial();
    // Marks the tutorial complete and starts the game scene again, so the quest chain begins as in a run
    // whose tutorial was done.
    static void SkipTutorial();
    // A new game from the tutorial's first step: the save is deleted (the settings stay) and the game scene
    // starts again, as after a run that stopped during the tutorial.
    static void ReplayTutorial();
    // The step entered last, from 1 to 13; 0 before the tutorial starts.
    int GetStep() const { return step; }

private:
    void Step1_RotateTutorial();
    void Step2_MoveTutorial();
    void Step3_Laser();
    void Step4_FindResourceIron();
    void Step5_StartMine(Entities::ResourceSystem::ResourceMine* resourceMine);
    void Step5_MineResource(TypeResource typeResource, int value);
    void Step6_CompleteMineQuest(QuestSystem::Quest* quest);
    void Step7_OpenInventory();
    void Step8_SelectBuilding();
    void Step9_Craft();
    void Step10_ClickFastInventoryButton();
    void Step11_BuildFactory(TypeBuilding typeBuilding);
    void Step12_InteractWithFactory();
    void Step13_TakeResourceFromFactory();

    // Every step begins by saying so: the step's number, its event to analytics, and the line of what it
    // asks.
    void Report(int number, const char* name);
    void ShowStepHint();
    // The hint panel's text and icon, kept so that a change of language can say them again.
    void Inform(const char* phone, const char* desktop, const std::string& image);
    void SayAgain();
    // A tutorial text in the layout's own words: the desktop's names keys where the phone's names touches.
    std::string Words(const char* phone, const char* desktop) const;
    // After `delay` seconds, on the tween library.
    void After(double delay, void (TutorialController::*next)());
    void AfterMoveDelay();
    void AfterLaserDelay();

    Engine::Ref<SceneTutorial> sceneTutorial;
    Engine::Ref<UI::Tutorial::TutorialWindow> tutorialWindow;
    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<Gameplay::IconsController> iconsController;
    int countMineResources = 0;
    int step = 0;
    struct Info {
        const char* phone;
        const char* desktop;
        std::string image;
    };
    std::optional<Info> info;
    bool isMobile = true;
};

}  // namespace Tutorial
