// The crafting window: a slot for every building of the price catalogue, then the resources held; the
// chosen slot's details with the price held against its cost and the craft button; and a tooltip with the
// name and the description of the slot under the pointer.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Core {
class EventsController;
}
namespace Gameplay {
class BuildController;
class DataController;
class IconsController;
class ResourceController;
}  // namespace Gameplay
namespace UI::Building {
class InventoryButton;
}

namespace UI::Windows {

class InventoryWindow final : public Window {
public:
    // Set by the scene.
    std::vector<Engine::Ref<Building::InventoryButton>> inventoryButtons;
    Engine::Ref<Engine::GameObject> infoObject;
    Engine::Ref<Engine::UI::Image> buildImage;
    Engine::Ref<Engine::UI::Image> needResourceImage;
    Engine::Ref<Engine::UI::Text> nameBuildText;
    Engine::Ref<Engine::UI::Text> countNeedResourceText;
    // Says whether the price is there, beside its count.
    Engine::Ref<Engine::UI::Image> priceMarkImage;
    Engine::Ref<Engine::UI::Button> craftButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::GameObject> tooltip;
    Engine::Ref<Engine::UI::Text> tooltipNameText;
    Engine::Ref<Engine::UI::Text> tooltipDescriptionText;

    // Canvas units between a slot and its tooltip.
    static constexpr float tooltipGap = 10.0f;

    void OnStart() override;
    void Show() override;
    void Hide() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }
    void HighlightButton(TypeBuilding typeBuilding);
    Engine::UI::Button* GetInventoryButton(TypeBuilding typeBuilding) const;

    TypeBuilding GetSelectedBuilding() const { return selectedBuilding; }
    // The filled slot the tooltip tells of: the one under the mouse, or the gamepad's focus; or null.
    Building::InventoryButton* GetHoveredSlot() const { return hoveredSlot.Get(); }

protected:
    void Update() override;

private:
    Building::InventoryButton* FindHoveredSlot() const;
    void ShowTooltip(const Building::InventoryButton& slot);
    void PlaceTooltip(const Building::InventoryButton& slot);
    void UpdateInventory();
    void UpdateSelectedBuildingInfo();
    void SelectBuilding(Building::InventoryButton& slot);
    void SelectResource(Building::InventoryButton& slot);
    void Choose(Building::InventoryButton& slot);
    void Craft();
    void Close();
    void RefreshResource(TypeResource, int) { UpdateInventory(); }
    void RefreshCraft(TypeBuilding) { UpdateInventory(); }

    Engine::Ref<Gameplay::BuildController> buildController;
    Engine::Ref<Gameplay::IconsController> iconsController;
    Engine::Ref<Gameplay::ResourceController> resourceController;
    Engine::Ref<Gameplay::DataController> dataController;
    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<Building::InventoryButton> selectedButton;
    Engine::Ref<Building::InventoryButton> hoveredSlot;
    TypeBuilding selectedBuilding = TypeBuilding::FactoryIron;
    TypeResource selectedResource = TypeResource::Stone;
};

}  // namespace UI::Windows
