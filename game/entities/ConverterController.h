// The converter's controller: remembers which box was opened and with which recipe.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "game/core/BuildingPrice.h"
#include "game/core/Controller.h"

namespace Entities::Converters {
class ConverterBox;
}

namespace Gameplay {

class ResourceController;

class ConverterController final : public Core::Controller {
public:
    // Raised by each add request of the recipe panel; nothing in the game acts on one yet, so a control
    // bound here is the only listener.
    Engine::Callbacks<> AddResourceEvent;

    std::unique_ptr<Controller> Clone() const override {
        return std::make_unique<ConverterController>(*this);
    }

    void OnStart() override;

    // Only remembers the box and the recipe; opening and converting are the box's own.
    void OpenConverterBox(const Data::Convert::BuildingPrice& priceData,
                          Entities::Converters::ConverterBox& box);
    // Called when the box closes; nothing to undo.
    void CloseConverterBox() {}
    void AddResource() { AddResourceEvent.Raise(); }
    void StartConvert() {}
    void Player() {}

    Entities::Converters::ConverterBox* GetConverterBox() const { return converterBox.Get(); }
    const Data::Convert::BuildingPrice& GetBuildingPrice() const { return _buildingPrice; }

private:
    Data::Convert::BuildingPrice _buildingPrice;
    Engine::Ref<Entities::Converters::ConverterBox> converterBox;
    Engine::Ref<ResourceController> resourceController;
};

}  // namespace Gameplay
