/*
 * Lists the buildings and held resources in a row of slots, shows details of the chosen one and
 * crafts the chosen building. UpdateInventory refills the slots and gives them callbacks that lead
 * to SelectBuilding or SelectResource, which share one info panel. While the window is shown,
 * Update looks up the slot under the mouse or the gamepad's focus and places the tooltip by it.
 * The controllers are fetched in OnStart, so it has to run before Show for the slots to be filled.
 */
#include "game/ui/InventoryWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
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
#include "game/ui/PriceMark.h"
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
    // UpdateInventory has already written the last chosen building into the panel, but it stays
    // hidden until a slot is clicked.
    SetActive(infoObject, false);
    hoveredSlot = nullptr;
    SetActive(tooltip, false);
    SetActive(background, true);
}

void InventoryWindow::Hide() {
    SetActive(background, false);
}

// The craft button is hidden while a resource is chosen, so selectedBuilding is the building on
// the panel when the button is clicked.
void InventoryWindow::Craft() {
    if (buildController) {
        buildController->CraftBuilding(selectedBuilding);
    }
}

void InventoryWindow::Close() {
    UIManager::HideWindow<InventoryWindow>();
}

void InventoryWindow::UpdateInventory() {
    // Emptying all slots first leaves those beyond the new content blank, and takes the selection
    // frame off.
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
    // Slots keep their callbacks until the next fill, so the callbacks test this reference in case
    // the window is gone by then.
    const Engine::Ref<InventoryWindow> self(this);
    if (dataController) {
        // A priced building takes a slot even when none is owned, so that it can be chosen for
        // crafting. With three priced buildings and resource counts of 5, 0 and 2, the buildings
        // take slots 0 to 2 and the two held resources take slots 3 and 4.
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
    // The price may be null; the building's icon, name and craft button are updated all the same.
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
    // SelectResource hides the price and the craft button, so they are switched on again here.
    SetActive(countNeedResourceText, true);
    SetActive(priceMarkImage, true);
    if (price != nullptr) {
        const int held =
            resourceController ? resourceController->GetCountResource(price->TypeNeedResource) : 0;
        PriceMark::Show(countNeedResourceText.Get(), priceMarkImage.Get(), held, price->CountNeedResource);
    }
    SetActive(craftButton, true);
    if (craftButton) {
        // Without a build controller the button is shown but cannot be pressed.
        craftButton->interactable = buildController && buildController->CheckCanCraft(selectedBuilding);
    }
}

void InventoryWindow::Choose(InventoryButton& slot) {
    // A second click on the same slot must keep its frame, which SelectButton switched on just
    // before this call.
    if (selectedButton && selectedButton.Get() != &slot) {
        selectedButton->HideFrame();
    }
    selectedButton = &slot;
}

void InventoryWindow::SelectBuilding(InventoryButton& slot) {
    Choose(slot);
    // The kind is stored before the update, which reads it from the field rather than from the
    // slot.
    selectedBuilding = slot.GetTypeBuilding();
    UpdateSelectedBuildingInfo();
    SetActive(infoObject, true);
}

// Reuses the building's image and name for the resource and hides the parts that concern crafting.
// The chosen building is left as it was, so the next UpdateSelectedBuildingInfo returns to it.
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
    SetActive(priceMarkImage, false);
    SetActive(craftButton, false);
    SetActive(infoObject, true);
}

void InventoryWindow::Update() {
    if (!IsShown()) {
        return;
    }
    // Followed every frame: the slot under a still mouse changes when the slots are filled again.
    InventoryButton* slot = FindHoveredSlot();
    hoveredSlot = slot;
    SetActive(tooltip, slot != nullptr);
    if (slot != nullptr) {
        ShowTooltip(*slot);
    }
}

// With the gamepad the focused slot counts, otherwise the one under the mouse. An empty slot gives
// null either way, so it gets no tooltip.
InventoryButton* InventoryWindow::FindHoveredSlot() const {
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Input& input = Engine::Input::Of(runtime);
    // Turns an object into the filled slot that sits on it, or null when the object is no slot or
    // the slot is empty.
    const auto filled = [this](const Engine::GameObject& object) -> InventoryButton* {
        for (const auto& slot : inventoryButtons) {
            if (slot && &slot->GetGameObject() == &object && slot->IsFilled()) {
                return slot.Get();
            }
        }
        return nullptr;
    };
    if (input.LastDevice() == Engine::InputDevice::Gamepad) {
        for (const auto& slot : inventoryButtons) {
            if (slot && slot->GetButton() != nullptr && slot->GetButton()->focused) {
                // The search ends at the focused slot even when that slot is empty.
                return filled(slot->GetGameObject());
            }
        }
        return nullptr;
    }
    // A captured mouse looks around and points at nothing.
    if (input.WantsMouseLook()) {
        return nullptr;
    }
    // The hit test works in canvas units, so the mouse position is converted first.
    const glm::vec2 at = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(input.MousePosition());
    const Engine::UI::Widget* hit = Engine::UI::Pointer::HitTest(runtime, at);
    // The hit may be a slot's icon or count rather than the slot itself, so the search climbs
    // through the parents until one is a filled slot. With no hit the loop does not start.
    for (const Engine::GameObject* object = hit != nullptr ? &hit->GetGameObject() : nullptr;
         object != nullptr; object = object->GetParent()) {
        if (InventoryButton* slot = filled(*object)) {
            return slot;
        }
    }
    return nullptr;
}

void InventoryWindow::ShowTooltip(const InventoryButton& slot) {
    if (tooltipNameText) {
        tooltipNameText->SetText(Localization::Localizator::GetNameObject(slot.GetObjectKey()));
    }
    if (tooltipDescriptionText) {
        tooltipDescriptionText->SetText(Localization::Localizator::GetDescriptionObject(slot.GetObjectKey()));
    }
    PlaceTooltip(slot);
}

void InventoryWindow::PlaceTooltip(const InventoryButton& slot) {
    auto* widget = tooltip ? tooltip->GetComponent<Engine::UI::Widget>() : nullptr;
    const Engine::GameObject* holder = widget != nullptr ? tooltip->GetParent() : nullptr;
    const auto* parent = holder != nullptr ? holder->GetComponent<Engine::UI::Widget>() : nullptr;
    const Engine::UI::Button* button = slot.GetButton();
    // Each lookup above depends on the one before it, so a parent that is not null also proves the
    // tooltip and its widget are there.
    if (parent == nullptr || button == nullptr) {
        return;
    }
    // Worked out on the canvas, then put back into the units the tooltip's parent lays it out in.
    const Engine::UI::Widget::Placement space = parent->GetPlacement();
    const Engine::UI::Rect bounds = space.CanvasRect();
    const Engine::UI::Rect at = button->GetCanvasRect();
    // The size comes in the parent's units and is scaled to the canvas, so that it can be compared
    // with the slot's and the panel's edges.
    const glm::vec2 size = widget->SizeIn(space.rect) * space.scale;
    const float gap = tooltipGap * space.scale.y;
    // Above the slot with their left edges lined up, or below it where the panel's top would cut it off.
    glm::vec2 corner{at.min.x, at.max.y + gap};
    // Y grows upwards. For a slot from y 900 to 1000, a gap of 10, a height of 150 and a panel top
    // at 1100, the tooltip would reach 1160, so its lower edge goes to 900 - 10 - 150 = 740.
    if (corner.y + size.y > bounds.max.y) {
        corner.y = at.min.y - gap - size.y;
    }
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A tooltip 500 wide in a panel from 0 to 400 gets the limits 0 and 0 and starts at
    // the left edge.
    corner.x = std::clamp(corner.x, bounds.min.x, std::max(bounds.min.x, bounds.max.x - size.x));
    // Undoes the canvas conversion for both corners: with an offset of 50 and a scale of 2, canvas
    // 250 becomes 100.
    widget->SetRectIn(space.rect,
                      {(corner - space.offset) / space.scale, (corner + size - space.offset) / space.scale});
}

// Does nothing when no slot has held this building.
void InventoryWindow::HighlightButton(TypeBuilding typeBuilding) {
    if (InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding)) {
        slot->Highlight();
    }
}

// Null when no slot matches, or when the matching slot has no button widget.
Engine::UI::Button* InventoryWindow::GetInventoryButton(TypeBuilding typeBuilding) const {
    InventoryButton* slot = InventoryButton::FirstOf(inventoryButtons, typeBuilding);
    return slot != nullptr ? slot->GetButton() : nullptr;
}

}  // namespace UI::Windows
