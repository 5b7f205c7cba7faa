#include "game/ui/ConverterComponent.h"

#include "game/core/BoxControllers.h"
#include "game/entities/ConverterController.h"

namespace UI::Converter {

void ConverterComponent::Start() {
    if (addResourceButton) {
        addResourceButton->onClick.Join(*this, &ConverterComponent::AddResource);
    }
}

// Looked up at each click, so a registry that comes after the panel's first frame is still reached.
void ConverterComponent::AddResource() {
    if (auto* controller = Core::BoxControllers::GetController<Gameplay::ConverterController>()) {
        controller->AddResource();
    }
}

}  // namespace UI::Converter
