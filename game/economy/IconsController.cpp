/*
 * Finds a sprite by scanning the matching list in order and returns a reference into the
 * controller's own strings, which stays valid only until those lists or the default change.
 */
#include "game/economy/IconsController.h"

namespace Gameplay {

const std::string& IconsController::GetResourceIcon(TypeResource typeResource) const {
    for (const ResourceIcon& icon : resourceIcons) {
        if (icon.TypeResource == typeResource) {
            return icon.Sprite;
        }
    }
    return defaultIcon;
}

const std::string& IconsController::GetBuildingIcon(TypeBuilding typeBuilding) const {
    for (const BuildingIcon& icon : buildingIcons) {
        if (icon.typeBuilding == typeBuilding) {
            return icon.Sprite;
        }
    }
    return defaultIcon;
}

}  // namespace Gameplay
