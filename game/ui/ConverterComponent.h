// The converter's recipe panel: what goes in, what comes out, and a button that asks to add a resource.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BuildingPrice.h"

namespace UI::Converter {

class ConverterComponent final : public Engine::Component {
public:
    // Set by the scene; the panel shows whatever the scene gives these.
    Engine::Ref<Engine::UI::Image> resourceImage;
    Engine::Ref<Engine::UI::Image> finalResourceImage;
    Engine::Ref<Engine::UI::Text> countResourceText;
    Engine::Ref<Engine::UI::Text> countFinalResourceText;
    Engine::Ref<Engine::UI::Button> addResourceButton;

    // The panel does not fill itself from a recipe.
    void SetData(const Data::Convert::BuildingPrice&) {}

protected:
    void Start() override;

private:
    void AddResource();
};

}  // namespace UI::Converter
