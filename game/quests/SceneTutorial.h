// The tutorial's hands in the game scene: hides the controls it teaches, shows and highlights them one by
// one, and signals through one list that the awaited press or click happened.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace Engine::UI {
class Button;
class Stick;
}  // namespace Engine::UI
namespace Entities::ResourceSystem {
class ResourceMine;
}
namespace UI::Buttons {
class LaserButton;
}

namespace Tutorial {

class SceneTutorial final : public Core::Singleton<SceneTutorial> {
public:
    // The awaited action happened; the script joins one step at a time.
    Engine::Callbacks<> EndTutorialEvent;

    // Set by the scene.
    Engine::Ref<Engine::UI::Stick> moveJoystick;
    Engine::Ref<Engine::UI::Stick> rotateJoystick;
    Engine::Ref<UI::Buttons::LaserButton> laserButton;
    Engine::Ref<Engine::UI::Button> openInventoryButton;
    Engine::Ref<Engine::UI::Button> craftButton;
    Engine::Ref<Engine::UI::Button> closeBuildingWindowButton;
    Engine::Ref<Engine::UI::Button> cancelChoiceBuildingButton;
    Engine::Ref<Engine::UI::Button> interactButton;
    Engine::Ref<Engine::UI::Button> takeResourceFromFactoryButton;
    Engine::Ref<Engine::UI::Button> closeInteractWindowButton;
    Engine::Ref<Engine::GameObject> fastInventoryWindow;
    Engine::Ref<Entities::ResourceSystem::ResourceMine> resourceIron;

    void StartTutor();
    void RotateTutor();
    void MoveTutor();
    void LaserTutor();
    void HighlightIron();
    void CancelHighlightIron();
    void OpenInventoryTutor();
    void ChangeInteractableOpenInventoryButton(bool isInteract);
    void ChangeInteractableLaserButton(bool isInteract);
    void BuildingTutor(TypeBuilding typeBuilding);
    void CraftTutor();
    void FastInventoryTutor(TypeBuilding typeBuilding);
    void EnableCloseBuildingWindowButton();
    void TakeResourceFromFactoryTutor();
    void EndTutorial();

private:
    void JoystickTutor(const Engine::Ref<Engine::UI::Stick>& joystick);
    void UseLaser(bool isClick);
    void ClickOpenInventoryButton();
    void ClickCraftButton();
    void CancelTakeResourceFromFactoryTutor();
    // A one-shot listener on a slot's button: it leaves before it signals.
    void OneShot(Engine::UI::Button* button);
    void FireOneShot(Engine::UI::Button* button);
    void Signal();

    std::vector<std::pair<Engine::Ref<Engine::UI::Button>, Engine::Listener<>>> oneShots;
};

}  // namespace Tutorial
