// The crafting window: a slot for every building of the price catalogue, then the resources held; the
// chosen slot's details with the price and the craft button.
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
    Engine::Ref<Engine::UI::Button> craftButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    void OnStart() override;
    void Show() override;
    void Hide() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }
    void HighlightButton(TypeBuilding typeBuilding);
    Engine::UI::Button* GetInventoryButton(TypeBuilding typeBuilding) const;

    TypeBuilding GetSelectedBuilding() const { return selectedBuilding; }

private:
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
    TypeBuilding selectedBuilding = TypeBuilding::FactoryIron;
    TypeResource selectedResource = TypeResource::Stone;
};

}  // namespace UI::Windows
