/*
 * Teaches the controls in separate steps. StartTutor hides the controls, and later calls bring
 * them back as they are needed. A step that waits for the player joins a listener to one control;
 * the first use removes that listener and raises EndTutorialEvent through Signal. Nothing here
 * picks the next step, so the order is left to the caller. EndTutorial shows the last buttons that
 * are still hidden.
 */
#include "game/quests/SceneTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Stick.h"
#include "game/core/EventChannel.h"
#include "game/entities/ResourceMine.h"
#include "game/ui/Activate.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/UIManager.h"

namespace Tutorial {
namespace {

// The pulse among the control's children.
template <class T>
void Highlight(const Engine::Ref<T>& control, bool on) {
    // An unset control, or one without the highlight component, is passed over, so the steps can
    // call this before testing the control themselves.
    if (!control) {
        return;
    }
    if (UI::HighlightComponent* highlight = UI::HighlightComponent::Find(control->GetGameObject())) {
        if (on) {
            highlight->EnableHighlight();
        } else {
            highlight->DisableHighlight();
        }
    }
}

}  // namespace

void SceneTutorial::Signal() {
    EndTutorialEvent.Raise();
}

// Each control hidden here is shown again by a step, by EnableCloseBuildingWindowButton or by
// EndTutorial. A control added to this list needs such a place too, or it stays hidden after the
// tutorial.
void SceneTutorial::StartTutor() {
    UI::SetActive(moveJoystick, false);
    UI::SetActive(rotateJoystick, false);
    UI::SetActive(openInventoryButton, false);
    UI::SetActive(closeBuildingWindowButton, false);
    UI::SetActive(cancelChoiceBuildingButton, false);
    UI::SetActive(fastInventoryWindow, false);
    UI::SetActive(laserButton, false);
    UI::SetActive(interactButton, false);
    UI::SetActive(closeInteractWindowButton, false);
}

void SceneTutorial::JoystickTutor(const Engine::Ref<Engine::UI::Stick>& joystick) {
    if (!joystick) {
        return;
    }
    UI::SetActive(joystick, true);
    // The listener holds references and tests them at the press instead of using a bare this, so
    // it doesn't count on the tutorial or the stick still being there.
    const Engine::Ref<SceneTutorial> self(this);
    joystick->onPress.Join([self, joystick] {
        // The tutorial is the press signal's only listener; clearing it makes this a single press.
        if (joystick) {
            joystick->onPress.Clear();
        }
        if (self) {
            self->Signal();
        }
    });
}

void SceneTutorial::RotateTutor() {
    JoystickTutor(rotateJoystick);
}

void SceneTutorial::MoveTutor() {
    JoystickTutor(moveJoystick);
}

void SceneTutorial::LaserTutor() {
    UI::SetActive(laserButton, true);
    Highlight(laserButton, true);
    if (laserButton) {
        // UseLaser leaves with an equal Bind, so both must name the same object and method for the
        // listener to come off.
        laserButton->eventClick.Join(Core::Bind(*this, &SceneTutorial::UseLaser));
    }
}

// The value is ignored: the first event ends the step, whichever value it carries.
void SceneTutorial::UseLaser(bool) {
    Highlight(laserButton, false);
    if (laserButton) {
        laserButton->eventClick.Leave(Core::Bind(*this, &SceneTutorial::UseLaser));
    }
    Signal();
}

void SceneTutorial::HighlightIron() {
    if (resourceIron) {
        resourceIron->EnableOutline();
    }
}

void SceneTutorial::CancelHighlightIron() {
    if (resourceIron) {
        resourceIron->DisableOutline();
    }
}

void SceneTutorial::OpenInventoryTutor() {
    UI::SetActive(openInventoryButton, true);
    Highlight(openInventoryButton, true);
    if (openInventoryButton) {
        openInventoryButton->onClick.Join(Core::Bind(*this, &SceneTutorial::ClickOpenInventoryButton));
    }
}

void SceneTutorial::ClickOpenInventoryButton() {
    Highlight(openInventoryButton, false);
    if (openInventoryButton) {
        openInventoryButton->onClick.Leave(Core::Bind(*this, &SceneTutorial::ClickOpenInventoryButton));
    }
    // Signal comes last. A listener may start another step at once, and by then this step's
    // highlight and listener are already gone, so they can't disturb the new one.
    Signal();
}

// Changes only whether the button responds; it stays active and visible, unlike with SetActive.
void SceneTutorial::ChangeInteractableOpenInventoryButton(bool isInteract) {
    if (openInventoryButton) {
        openInventoryButton->interactable = isInteract;
    }
}

void SceneTutorial::ChangeInteractableLaserButton(bool isInteract) {
    if (laserButton) {
        laserButton->raycastTarget = isInteract;
    }
}

// Waits for a single click on a button chosen at run time. Null is accepted, so the result of a
// button lookup can be passed straight in.
void SceneTutorial::OneShot(Engine::UI::Button* button) {
    if (button == nullptr) {
        return;
    }
    const Engine::Ref<SceneTutorial> self(this);
    const Engine::Ref<Engine::UI::Button> target(button);
    // A lambda can't be rebuilt later to match the joined one as a Bind can, so the listener that
    // Join returns is stored beside its button for FireOneShot to remove.
    const Engine::Listener<> listener = button->onClick.Join([self, target] {
        if (self) {
            self->FireOneShot(target.Get());
        }
    });
    oneShots.emplace_back(target, listener);
}

void SceneTutorial::FireOneShot(Engine::UI::Button* button) {
    for (auto it = oneShots.begin(); it != oneShots.end(); ++it) {
        if (it->first.Get() == button) {
            // The listener is taken off before the entry that holds it is erased, since it can't
            // be removed without that stored value.
            button->onClick.Leave(it->second);
            oneShots.erase(it);
            Signal();
            // The loop must end here: erase has made the iterator invalid, and Signal may have led
            // to a new OneShot that grew the list.
            return;
        }
    }
}

// The quick bar is shown already in this step, but the click awaited is on the building's button
// in the inventory window. FastInventoryTutor waits for the one in the bar.
void SceneTutorial::BuildingTutor(TypeBuilding typeBuilding) {
    UI::SetActive(fastInventoryWindow, true);
    if (auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>()) {
        OneShot(inventory->GetInventoryButton(typeBuilding));
    }
}

void SceneTutorial::CraftTutor() {
    Highlight(craftButton, true);
    if (craftButton) {
        craftButton->onClick.Join(Core::Bind(*this, &SceneTutorial::ClickCraftButton));
    }
}

void SceneTutorial::ClickCraftButton() {
    Highlight(craftButton, false);
    if (craftButton) {
        craftButton->onClick.Leave(Core::Bind(*this, &SceneTutorial::ClickCraftButton));
    }
    Signal();
}

// Shows the interact button before the click on the bar is awaited, so it is there by the time a
// building has been chosen.
void SceneTutorial::FastInventoryTutor(TypeBuilding typeBuilding) {
    UI::SetActive(interactButton, true);
    if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
        OneShot(bar->GetInventoryButton(typeBuilding));
    }
}

void SceneTutorial::EnableCloseBuildingWindowButton() {
    UI::SetActive(closeBuildingWindowButton, true);
}

void SceneTutorial::TakeResourceFromFactoryTutor() {
    Highlight(takeResourceFromFactoryButton, true);
    if (takeResourceFromFactoryButton) {
        takeResourceFromFactoryButton->onClick.Join(
            Core::Bind(*this, &SceneTutorial::CancelTakeResourceFromFactoryTutor));
    }
}

// Despite its name this is the normal end of the step: it runs on the click, takes off the
// listener and the highlight, and then signals.
void SceneTutorial::CancelTakeResourceFromFactoryTutor() {
    if (takeResourceFromFactoryButton) {
        takeResourceFromFactoryButton->onClick.Leave(
            Core::Bind(*this, &SceneTutorial::CancelTakeResourceFromFactoryTutor));
    }
    Highlight(takeResourceFromFactoryButton, false);
    Signal();
}

// Shows the two buttons that no earlier step brings back. It raises no event and removes no
// listeners.
void SceneTutorial::EndTutorial() {
    UI::SetActive(cancelChoiceBuildingButton, true);
    UI::SetActive(closeInteractWindowButton, true);
}

}  // namespace Tutorial
