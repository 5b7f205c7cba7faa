// The catalogue of sprites for resources and buildings, two tutorial icons and the preview material.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Material.h"
#include "game/core/Controller.h"
#include "game/core/Types.h"

namespace Gameplay {

struct ResourceIcon {
    ::TypeResource TypeResource;
    std::string Sprite;
};

struct BuildingIcon {
    TypeBuilding typeBuilding;
    std::string Sprite;
};

class IconsController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<IconsController>(*this); }

    std::string defaultIcon;
    std::string laserIcon;
    std::string cursorIcon;
    Engine::SharedMaterial buildMaterial;
    std::vector<ResourceIcon> resourceIcons;
    std::vector<BuildingIcon> buildingIcons;

    // The first entry of the kind, else the default icon.
    const std::string& GetResourceIcon(TypeResource typeResource) const;
    const std::string& GetBuildingIcon(TypeBuilding typeBuilding) const;
    const Engine::SharedMaterial& GetBuildMaterial() const { return buildMaterial; }
    const std::string& GetLaserIcon() const { return laserIcon; }
    const std::string& GetCursorIcon() const { return cursorIcon; }
};

}  // namespace Gameplay
