#include "game/ui/InventoryWindow.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/economy/BuildController.h"
#include "game/economy/DataController.h"
#include "game/economy/IconsController.h"
#include "game/economy/ResourceController.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/UIManager.h"

namespace UI::Windows {

using Building::InventoryButton;

void InventoryWindow::OnStart() {
    buildController = Core::BoxControllers::GetController<Gameplay::BuildController>();
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
    resourceController = Core::BoxControllers::GetController<Gameplay::ResourceController>();
    dataController = Core::BoxControllers::GetController<Gameplay::DataController>();
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (craftButton) {
        craftButton->onClick.Join(Core::Bind(*this, &InventoryWindow::Craft));
    }
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &InventoryWindow::Close));
    }
    if (eventsController) {
        eventsController->SubscribeOnCraftBuildingEvent(Core::Bind(*this, &InventoryWindow::RefreshCraft));
        eventsController->SubscribeOnChangeResource(Core::Bind(*this, &InventoryWindow::RefreshResource));
    }
    SetActive(infoObject, false);
}

void InventoryWindow::Show() {
    UpdateInventory();
    SetActive(infoObject, false);
    SetActive(background, true);
}

void InventoryWindow::Hide() {
    SetActive(background, false);
}

void InventoryWindow::Craft() {
    if (buildController) {
        buildController->CraftBuilding(selectedBuilding);
    }
}

void InventoryWindow::Close() {
    UIManager::HideWindow<InventoryWindow>();
}

void InventoryWindow::UpdateInventory() {
    for (const auto& slot : inventoryButtons) {
        if (slot) {
            slot->ClearButton();
        }
    }
    std::size_t next = 0;
    auto nextSlot = [&]() -> InventoryButton* {
        // The window requires enough slots for the catalogue and the resources; past them nothing is shown.
        return next < inventoryButtons.size() ? inventoryButtons[next++].Get() : nullptr;
    };
    const Engine::Ref<InventoryWindow> self(this);
    if (dataController) {
        for (const auto& price : dataController->GetAllBuildingPrices()) {
            const int count = buildController ? buildController->GetCountBuilding(price.TypeBuilding) : 0;
            if (InventoryButton* slot = nextSlot()) {
                slot->InitBuilding(price.TypeBuilding, count, [self](InventoryButton& chosen) {
                    if (self) {
                        self->SelectBuilding(chosen);
                    }
                });
            }
        }
    }
    if (resourceController) {
        for (const auto& record : resourceController->GetAllResource()) {
            if (record.Count < 1) {
                continue;
            }
            if (InventoryButton* slot = nextSlot()) {
                slot->InitResource(record.TypeResource, record.Count, [self](InventoryButton& chosen) {
                    if (self) {
                        self->SelectResource(chosen);
                    }
                });
            }
        }
    }
    UpdateSelectedBuildingInfo();
}

void InventoryWindow::UpdateSelectedBuildingInfo() {
    const auto* price = dataController ? dataController->GetBuildingPrice(selectedBuilding, 1) : nullptr;
    if (iconsController) {
        if (buildImage) {
            buildImage->sprite = iconsController->GetBuildingIcon(selectedBuilding);
        }
        if (needResourceImage && price != nullptr) {
            needResourceImage->sprite = iconsController->GetResourceIcon(price->TypeNeedResource);
        }
    }
    if (nameBuildText) {
        nameBuildText->SetText(Localization::Localizator::GetNameObject(NameOf(selectedBuilding)));
    }
    SetActive(countNeedResourceText, true);
    if (countNeedResourceText && price != nullptr) {
        const int held =
            resourceController ? resourceController->GetCountResource(price->TypeNeedResource) : 0;
        countNeedResourceText->SetText(Engine::Format("{0}/{1}", held, price->CountNeedResource));
    }
    SetActive(craftButton, true);
    if (craftButton) {
        craftButton->interactable = buildController && buildController->CheckCanCraft(selectedBuilding);
    }
}

void InventoryWindow::Choose(InventoryButton& slot) {
    if (selectedButton && selectedButton.Get() != &slot) {
        selectedButton->HideFrame();
    }
    selectedButton = &slot;
}

void InventoryWindow::SelectBuilding(InventoryButton& slot) {
    Choose(slot);
    selectedBuilding = slot.GetTypeBuilding();
    UpdateSelectedBuildingInfo();
    SetActive(infoObject, true);
}

void InventoryWindow::SelectResource(InventoryButton& slot) {
    Choose(slot);
    selectedResource = slot.GetTypeResource();
    if (buildImage && iconsController) {
        buildImage->sprite = iconsController->GetResourceIcon(selectedResource);
    }
    if (nameBuildText) {
        nameBuildText->SetText(Localization::Localizator::GetNameObject(NameOf(selectedResource)));
    }
    SetActive(countNeedResourceText, false);
    SetActive(craftButton, false);
    SetActive(infoObject, true);
}

void InventoryWindow::HighlightButton(TypeBuilding typeBuilding) {
    if (InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding)) {
        slot->Highlight();
    }
}

Engine::UI::Button* InventoryWindow::GetInventoryButton(TypeBuilding typeBuilding) const {
    InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding);
    return slot != nullptr ? slot->GetButton() : nullptr;
}

}  // namespace UI::Windows
