// The converter's controller: remembers which box was opened and with which recipe, takes the recipe's price
// from the ledger to start a conversion, and hands over what a paid conversion gives.
#pragma once

#include <optional>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "game/core/BuildingPrice.h"
#include "game/core/Controller.h"
#include "game/core/Types.h"

namespace Entities::Converters {
class ConverterBox;
}

namespace Gameplay {

class ResourceController;

class ConverterController final : public Core::Controller {
public:
    // Raised by each add request of the recipe panel, after the request has started what it could.
    Engine::Callbacks<> AddResourceEvent;

    std::unique_ptr<Controller> Clone() const override {
        return std::make_unique<ConverterController>(*this);
    }

    void OnStart() override;

    // Only remembers the box and the recipe; nothing opens or runs yet.
    void OpenConverterBox(const Data::Convert::BuildingPrice& priceData,
                          Entities::Converters::ConverterBox& box);
    // Called when the box closes; nothing to undo.
    void CloseConverterBox() {}
    // The recipe panel's add button: starts the conversion when it can, then raises AddResourceEvent.
    void AddResource();
    // Pays the recipe from the ledger, opens the box and starts its conversion; nothing at all unless
    // CanConvert.
    void StartConvert();
    void Player() {}
    // Called by a box whose conversion ended: one this controller started gives its units of the resource
    // inside to the ledger, and the box closes.
    void CompleteConvert(Entities::Converters::ConverterBox& box);

    // Whether the opened box can start its recipe now: it is idle, holds its resource, and the ledger holds
    // the price.
    bool CanConvert() const;
    // How much of the recipe's resource the ledger holds.
    int GetCountHeld() const;
    // What a conversion of the opened box gives: the kind of the resource inside, and how many.
    struct Output {
        TypeResource kind;
        int count;
    };
    // None without an opened box or a resource inside it.
    std::optional<Output> GetOutput() const;

    Entities::Converters::ConverterBox* GetConverterBox() const { return converterBox.Get(); }
    const Data::Convert::BuildingPrice& GetBuildingPrice() const { return _buildingPrice; }

private:
    Data::Convert::BuildingPrice _buildingPrice;
    Engine::Ref<Entities::Converters::ConverterBox> converterBox;
    Engine::Ref<ResourceController> resourceController;
    // The box whose running conversion was paid for; a test panel's conversion is not.
    Engine::Ref<Entities::Converters::ConverterBox> paidBox;
};

}  // namespace Gameplay
