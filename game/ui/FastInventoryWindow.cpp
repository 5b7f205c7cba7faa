/*
 * Fills the bar from the build and resource controllers and turns a chosen building slot into the
 * building to place. Craft, build and resource events all lead to UpdateInventory, which empties
 * the slots and fills them again in order. Each filled slot gets a callback: a building's leads to
 * ChooseBuilding, which remembers the slot in currentButton so that CancelSelect can undo the
 * choice.
 */
#include "game/ui/FastInventoryWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shortcut.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/economy/BuildController.h"
#include "game/economy/ResourceController.h"
#include "game/ui/Activate.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/UIManager.h"

namespace UI::Inventory {

using Building::InventoryButton;

namespace {

// One frame at a time on the bar: the slot chosen last.
void HideOtherFrames(const std::vector<Engine::Ref<InventoryButton>>& slots, const InventoryButton& chosen) {
    for (const auto& slot : slots) {
        // Slots are compared by address, so two slots with the same content are still told apart.
        // The chosen slot's own frame is left as it is.
        if (slot && slot.Get() != &chosen) {
            slot->HideFrame();
        }
    }
}

}  // namespace

void FastInventoryWindow::OnStart() {
    buildController = Core::BoxControllers::GetController<Gameplay::BuildController>();
    resourceController = Core::BoxControllers::GetController<Gameplay::ResourceController>();
    auto* events = Core::BoxControllers::GetController<Core::EventsController>();
    if (cancelButton) {
        cancelButton->onClick.Join(Core::Bind(*this, &FastInventoryWindow::CancelSelect));
    }
    if (events != nullptr) {
        events->SubscribeOnCraftBuildingEvent(Core::Bind(*this, &FastInventoryWindow::RefreshBuilding));
        events->SubscribeOnChangeResource(Core::Bind(*this, &FastInventoryWindow::RefreshResource));
        events->SubscribeOnBuildBuildingEvent(Core::Bind(*this, &FastInventoryWindow::RefreshBuilding));
    }
    // Comes after the controllers are looked up, because filling reads from them; the events only
    // bring later changes.
    UpdateInventory();
    SetActive(background, true);
}

void FastInventoryWindow::UpdateInventory() {
    // Emptying every slot first keeps a building or resource that has run out from staying on the
    // bar when the new list is shorter.
    for (const auto& slot : inventoryButtons) {
        if (slot) {
            slot->ClearButton();
        }
    }
    // Both loops share this index, so resources start right after the last building: with two
    // buildings held, the first resource takes element 2, which is slot number 3.
    std::size_t next = 0;
    // The callbacks hold a reference that they test when called, not a bare pointer to the window.
    const Engine::Ref<FastInventoryWindow> self(this);
    if (buildController) {
        for (const auto& held : buildController->GetBuildingsInInventory()) {
            // Entries that do not fit are logged and left out. Returning here skips the resources
            // too, as no slot is left for them.
            if (next >= inventoryButtons.size()) {
                Engine::Log::Error("Inventory buttons < buildings");
                return;
            }
            if (InventoryButton* slot = inventoryButtons[next++].Get()) {
                slot->InitBuilding(held.TypeBuilding, held.Count, [self](InventoryButton& chosen) {
                    if (self) {
                        self->ChooseBuilding(chosen);
                    }
                });
            }
        }
    }
    if (resourceController) {
        for (const auto& record : resourceController->GetAllResource()) {
            // A resource with no units takes no slot, so it cannot cause the overflow error below
            // either.
            if (record.Count < 1) {
                continue;
            }
            if (next >= inventoryButtons.size()) {
                Engine::Log::Error("Inventory buttons < resources");
                return;
            }
            // A resource slot selects nothing; choosing it only moves the frame to it.
            if (InventoryButton* slot = inventoryButtons[next++].Get()) {
                slot->InitResource(record.TypeResource, record.Count, [self](InventoryButton& chosen) {
                    if (self) {
                        HideOtherFrames(self->inventoryButtons, chosen);
                    }
                });
            }
        }
    }
}

void FastInventoryWindow::ChooseBuilding(int numberButton) {
    // The lower bound is tested before the cast to an unsigned type. Number 1 means element 0, so
    // with six slots 0 and 7 are both turned away.
    if (numberButton < 1 || static_cast<std::size_t>(numberButton) > inventoryButtons.size()) {
        return;
    }
    // What a tap on the slot runs, listeners of its button included, and only while a tap could reach it.
    if (InventoryButton* slot = inventoryButtons[static_cast<std::size_t>(numberButton) - 1].Get()) {
        if (auto* button = slot->GetComponent<Engine::UI::Button>()) {
            Engine::UI::Shortcut::Click(*button);
        }
    }
}

void FastInventoryWindow::ChooseBuilding(InventoryButton& button) {
    HideOtherFrames(inventoryButtons, button);
    currentButton = &button;
    UIManager::HideWindow<Windows::InventoryWindow>();
    if (buildController) {
        buildController->SelectBuildingForBuild(button.GetTypeBuilding());
    }
}

void FastInventoryWindow::CancelSelect() {
    // Until a building has been chosen there is no type to unselect and no frame to take off, so
    // cancelling does nothing.
    if (!currentButton) {
        return;
    }
    if (buildController) {
        buildController->UnselectBuildingForBuild(currentButton->GetTypeBuilding());
    }
    currentButton->HideFrame();
}

void FastInventoryWindow::HighlightButton(TypeBuilding typeBuilding) {
    if (InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding)) {
        slot->Highlight();
    }
}

Engine::UI::Button* FastInventoryWindow::GetInventoryButton(TypeBuilding typeBuilding) const {
    InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding);
    // Null tells the caller that no slot holds this building at the moment.
    return slot != nullptr ? slot->GetButton() : nullptr;
}

}  // namespace UI::Inventory
