// The quick bar along the bottom of the screen: the buildings held, then the resources; choosing a building
// slot selects it for placing, the cancel button drops it.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
}
namespace Gameplay {
class BuildController;
class ResourceController;
}  // namespace Gameplay
namespace UI::Building {
class InventoryButton;
}

namespace UI::Inventory {

class FastInventoryWindow final : public Windows::Window {
public:
    // Set by the scene; slot number n (from 1) is element n - 1.
    std::vector<Engine::Ref<Building::InventoryButton>> inventoryButtons;
    Engine::Ref<Engine::UI::Button> cancelButton;

    void OnStart() override;
    // The tap on slot `numberButton`; a number that names no slot does nothing.
    void ChooseBuilding(int numberButton);
    void ChooseBuilding(Building::InventoryButton& button);
    void CancelSelect();
    void HighlightButton(TypeBuilding typeBuilding);
    Engine::UI::Button* GetInventoryButton(TypeBuilding typeBuilding) const;

private:
    void UpdateInventory();
    void RefreshResource(TypeResource, int) { UpdateInventory(); }
    void RefreshBuilding(TypeBuilding) { UpdateInventory(); }

    Engine::Ref<Gameplay::BuildController> buildController;
    Engine::Ref<Gameplay::ResourceController> resourceController;
    Engine::Ref<Building::InventoryButton> currentButton;
};

}  // namespace UI::Inventory
