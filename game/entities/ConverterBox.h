// The converter station: a box that opens and closes, holds one resource object, and runs timed
// conversions shown on its own display.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "game/core/BuildingPrice.h"
#include "game/core/Types.h"
#include "game/entities/ResourceMine.h"
#include "game/entities/SceneObject.h"

namespace UI::Converter {
class ConverterBoxUI;
}

namespace Entities::Converters {

class ConverterBox final : public InteractObject {
public:
    // Seconds after opening before the resource inside can be cut: the box has opened by then.
    static constexpr double openDelay = 0.2;

    // Set by the level.
    TypeResource typeConvertResource = TypeResource::Stone;
    // Where the resource object goes when a conversion completes.
    Engine::Ref<Engine::GameObject> resourcePosition;
    // The resource object in the box; it carries a box collider.
    Engine::Ref<ResourceSystem::ResourceMine> _resourceMineInBox;
    // What a player pays for a conversion, how many seconds it runs and how many units of the resource
    // inside it gives.
    Data::Convert::BuildingPrice recipe;
    float timeConvert = 1.0f;
    int countOutput = 1;

    // The running recipe, or none.
    const std::optional<Data::Convert::BuildingPrice>& GetBuildingData() const { return _buildingData; }
    bool IsConvertNow() const { return isConvertNow; }

    void Init() override;
    // Opens the box unless a conversion is running.
    void Interact() override;
    // Closes the box, whatever runs.
    void CancelInteract() override;
    void StartConvert(const Data::Convert::BuildingPrice& buildingData, float timeConvert);
    // Called by the display when its last step is done.
    void CompleteConvert();
    void DeleteResourceInBox();
    // Puts the resource object back where it lay at Init, after a conversion moved it out.
    void ReloadResource();

private:
    void SetResourceCollider(bool enabled);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<UI::Converter::ConverterBoxUI> ui;
    bool isConvertNow = false;
    std::optional<Data::Convert::BuildingPrice> _buildingData;
    glm::vec3 resourceHome{0.0f};
};

}  // namespace Entities::Converters
