// The price of one building level, paid in one resource kind.
#pragma once

#include "game/core/Types.h"

namespace Data::Convert {

// Crafting always pays the first level's price, whatever the buildings already held.
constexpr int craftedLevel = 1;

struct BuildingPrice {
    ::TypeBuilding TypeBuilding = ::TypeBuilding::FactoryIron;
    int LevelBuilding = 1;
    TypeResource TypeNeedResource = TypeResource::Iron;
    int CountNeedResource = 0;
};

}  // namespace Data::Convert
