#include "game/entities/ConverterController.h"

#include "game/core/BoxControllers.h"
#include "game/economy/ResourceController.h"
#include "game/entities/ConverterBox.h"

namespace Gameplay {

void ConverterController::OnStart() {
    resourceController = Core::BoxControllers::GetController<ResourceController>();
}

void ConverterController::OpenConverterBox(const Data::Convert::BuildingPrice& priceData,
                                           Entities::Converters::ConverterBox& box) {
    converterBox = &box;
    _buildingPrice = priceData;
}

}  // namespace Gameplay
