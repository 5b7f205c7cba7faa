#include "game/ui/InteractWindow.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/economy/IconsController.h"
#include "game/entities/Factory.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/UIManager.h"

namespace UI::Interact {

using Localization::Localizator;

void InteractWindow::SetFactory(Entities::Building::Factory* value) {
    factory = value;
}

Entities::Building::Factory* InteractWindow::GetFactory() const {
    return factory.Get();
}

void InteractWindow::OnStart() {
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
    if (resourceLabelCountText) {
        resourceLabelCountText->SetText(Localizator::GetTextUI("ResourceCount"));
    }
    if (takeResourceButton) {
        if (auto* caption = takeResourceButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>()) {
            caption->SetText(Localizator::GetTextUI("TakeResource"));
        }
        takeResourceButton->onClick.Join(Core::Bind(*this, &InteractWindow::TakeResource));
    }
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &InteractWindow::Close));
    }
}

void InteractWindow::Show() {
    if (!factory) {
        return;
    }
    factory->ChangeResourceEvent.Join(Core::Bind(*this, &InteractWindow::UpdateInfo));
    if (iconsController) {
        if (factoryImage) {
            factoryImage->sprite = iconsController->GetBuildingIcon(factory->GetTypeBuilding());
        }
        if (resourceImage) {
            resourceImage->sprite = iconsController->GetResourceIcon(factory->GetTypeResourceMine());
        }
    }
    if (factoryNameText) {
        factoryNameText->SetText(Localizator::GetNameObject(NameOf(factory->GetTypeBuilding())));
    }
    if (factoryLevelText) {
        factoryLevelText->SetText(Localizator::GetTextUI("Level") + " 1");
    }
    UpdateInfo();
    SetActive(background, true);
    if (EndShow.HasListeners()) {
        EndShow.Raise();
    }
}

void InteractWindow::Hide() {
    SetActive(background, false);
    if (factory) {
        factory->ChangeResourceEvent.Leave(Core::Bind(*this, &InteractWindow::UpdateInfo));
    }
}

void InteractWindow::UpdateInfo() {
    if (factory && resourceCountText) {
        resourceCountText->SetText(
            Engine::Format("{0}/{1}", factory->GetCountResourceMine(), factory->GetMaxResourceCount()));
    }
}

void InteractWindow::TakeResource() {
    if (factory) {
        factory->Interact();
    }
}

void InteractWindow::Close() {
    UIManager::HideWindow<InteractWindow>();
}

}  // namespace UI::Interact
