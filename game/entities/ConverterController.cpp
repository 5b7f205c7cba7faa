/*
 * Links the recipe panel, the ledger and the opened box. OpenConverterBox must come first, as the
 * queries and StartConvert work on the box and recipe it stored. StartConvert pays and records the
 * box in paidBox; when that box reports back, CompleteConvert closes it and credits the output.
 */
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

void ConverterController::AddResource() {
    StartConvert();
    AddResourceEvent.Raise();
}

bool ConverterController::CanConvert() const {
    const Entities::Converters::ConverterBox* box = converterBox.Get();
    // The box and its contents are tested before the ledger, so a missing controller or an emptied
    // box simply gives false.
    return box != nullptr && !box->IsConvertNow() && box->_resourceMineInBox && resourceController &&
           resourceController->CanSpendResource(_buildingPrice.TypeNeedResource,
                                                _buildingPrice.CountNeedResource);
}

int ConverterController::GetCountHeld() const {
    return resourceController ? resourceController->GetCountResource(_buildingPrice.TypeNeedResource) : 0;
}

std::optional<ConverterController::Output> ConverterController::GetOutput() const {
    const Entities::Converters::ConverterBox* box = converterBox.Get();
    if (box == nullptr || !box->_resourceMineInBox) {
        return std::nullopt;
    }
    return Output{box->_resourceMineInBox->GetTypeResource(), box->countOutput};
}

void ConverterController::StartConvert() {
    if (!CanConvert()) {
        return;
    }
    Entities::Converters::ConverterBox& box = *converterBox;
    // Paid and marked before the start: a display without marks ends the conversion, and gives its output,
    // inside StartConvert.
    resourceController->SpendResource(_buildingPrice.TypeNeedResource, _buildingPrice.CountNeedResource);
    paidBox = &box;
    // The last conversion left the resource at the output spot; it goes back in before the lid opens on it.
    box.ReloadResource();
    // Must precede StartConvert, because Interact does nothing once the box is converting and the
    // lid would stay shut.
    box.Interact();
    box.StartConvert(_buildingPrice, box.timeConvert);
}

void ConverterController::CompleteConvert(Entities::Converters::ConverterBox& box) {
    // A conversion started on the box directly was never paid for, so it gives nothing and the box
    // is not closed here.
    if (paidBox.Get() != &box) {
        return;
    }
    // Cleared before the ledger changes, since its listeners may start another conversion, whose
    // mark a later reset would wipe out.
    paidBox = nullptr;
    box.CancelInteract();
    if (box._resourceMineInBox && resourceController) {
        resourceController->AddResource(box._resourceMineInBox->GetTypeResource(), box.countOutput);
    }
}

}  // namespace Gameplay
