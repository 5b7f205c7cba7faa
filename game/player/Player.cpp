#include "game/player/Player.h"

#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/economy/IconsController.h"
#include "game/entities/Factory.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/player/InputController.h"
#include "game/player/InteractionPlayer.h"
#include "game/services/Localizator.h"
#include "game/ui/InputWindow.h"
#include "game/ui/UIManager.h"

namespace Entities::PlayerSystem {

void Player::Start() {
    interactionPlayer = GetComponent<InteractionPlayer>();
    if (interactionPlayer) {
        interactionPlayer->Init();
    }
    inputController = GetComponent<::PlayerSystem::InputController>();
    if (inputController) {
        inputController->Init(*this, GetGameObject().GetComponentInChildren<Engine::MovementController>(),
                              GetGameObject().GetComponentInChildren<Engine::MovementCamera>());
        inputController->MoveEvent.Join(Core::Bind(*this, &Player::MoveEvent));
    }
    laserCutter = GetGameObject().GetComponentInChildren<LaserCutter>();
    if (laserCutter) {
        laserCutter->Init();
    }
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (eventsController) {
        eventsController->SubscribeOnSelectBuildingForBuildEvent(
            Core::Bind(*this, &Player::SelectBuildingForBuild));
        eventsController->SubscribeOnUnselectBuildingForBuildEvent(
            Core::Bind(*this, &Player::UnselectBuildingForBuild));
    }
    if (UI::UIManager* manager = UI::UIManager::Instance()) {
        manager->WindowIsOpenEvent.Join(Core::Bind(*this, &Player::WindowIsOpen));
    }
    inputWindow = UI::UIManager::GetWindow<UI::InputWindow>();
    camera = GetGameObject().GetComponentInChildren<Engine::Camera>();
    ShowAnimation(TypeAnimation::Idle);
}

std::optional<Engine::RaycastHit> Player::CastRay(std::uint32_t mask) const {
    if (!camera) {
        return std::nullopt;
    }
    const Engine::Transform& eye = camera->GetTransform();
    return Engine::Physics::Of(GetRuntime())
        .Raycast(eye.GetPosition(), eye.Forward(), directionRaycast, mask);
}

void Player::LateUpdate() {
    if (!raycastIsActive) {
        return;
    }
    if (buildingForBuild) {
        BuildingRay();
    } else {
        InteractRay();
    }
}

void Player::InteractRay() {
    hit = CastRay(interactMask);
    if (!interactObject && hit) {
        interactObject = hit->gameObject->GetComponent<InteractObject>();
        if (!interactObject) {
            return;
        }
        if (eventsController) {
            eventsController->CanInteractEvent(interactObject.Get());
        }
        std::string message;
        if (const auto* factory = hit->gameObject->GetComponent<Building::Factory>()) {
            message = Localization::Localizator::GetNameObject(NameOf(factory->GetTypeBuilding()));
        }
        if (inputWindow) {
            inputWindow->HighlightInteractButton(message);
        }
    } else if (interactObject && !hit) {
        if (inputWindow) {
            inputWindow->UnhighlightInteractButton();
        }
        if (eventsController) {
            eventsController->StopCanInteractEvent(interactObject.Get());
        }
        interactObject = nullptr;
    }
}

namespace {

// A deposit a building can stand on: free, and with a spot for the building. A deposit without a spot
// (the converter's resource) is never one.
bool IsBuildingSpot(const SceneObject* spot) {
    const auto* mine = dynamic_cast<const ResourceSystem::ResourceMine*>(spot);
    return mine != nullptr && mine->GetPositionForFactoty() != nullptr;
}

}  // namespace

void Player::BuildingRay() {
    hit = CastRay(buildingMask);
    Building::Factory* preview = buildingForBuild.Get();
    if (hit && !sceneObjectForBuild) {
        sceneObjectForBuild = hit->gameObject->GetComponent<SceneObject>();
        if (!IsBuildingSpot(sceneObjectForBuild.Get())) {
            sceneObjectForBuild = nullptr;
        } else if (!static_cast<ResourceSystem::ResourceMine*>(sceneObjectForBuild.Get())->IsMine()) {
            preview->ChangeColorMaterial(validColor);
            if (inputWindow) {
                inputWindow->HighlightInteractButton("");
            }
        }
    }
    if (hit && sceneObjectForBuild) {
        Engine::Transform& placed = preview->GetTransform();
        placed.SetPosition(sceneObjectForBuild->GetPositionForFactoty()->GetTransform().GetPosition());
        placed.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else if (sceneObjectForBuild && !hit) {
        ForgetSpot();
    }
}

void Player::ForgetSpot() {
    sceneObjectForBuild = nullptr;
    if (Building::Factory* preview = buildingForBuild.Get()) {
        preview->ChangeColorMaterial(invalidColor);
        if (buildingPosition) {
            preview->GetTransform().SetPosition(buildingPosition->GetTransform().GetPosition());
        }
    }
    if (inputWindow) {
        inputWindow->UnhighlightInteractButton();
    }
}

void Player::Interact() {
    if (buildingForBuild && sceneObjectForBuild) {
        PlaceBuilding();
    } else if (interactObject && interactionPlayer) {
        interactionPlayer->InteractWithObject(*interactObject);
    }
}

void Player::PlaceBuilding() {
    auto* mine = dynamic_cast<ResourceSystem::ResourceMine*>(sceneObjectForBuild.Get());
    if (mine == nullptr || mine->IsMine() || !IsBuildingSpot(mine)) {
        return;
    }
    Building::Factory& factory = *buildingForBuild;
    Engine::GameObject& spot = *mine->GetPositionForFactoty();
    factory.GetGameObject().SetParent(&spot);
    factory.GetTransform().SetPosition(spot.GetTransform().GetPosition());
    factory.StartMine(*mine, 0);
    if (auto* registry = Core::BoxControllers::GetController<Gameplay::FactoriesController>()) {
        registry->AddFactory(factory);
    }
    if (eventsController) {
        eventsController->BuildBuildingEvent(factory.GetTypeBuilding());
    }
    buildingForBuild = nullptr;
    sceneObjectForBuild = nullptr;
    if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>()) {
        panel->UnhighlightInteractButton();
    }
}

void Player::EnableLaser() {
    if (laserCutter) {
        laserCutter->EnableLaser();
    }
}

void Player::DisableLaser() {
    if (laserCutter) {
        laserCutter->DisableLaser();
    }
}

void Player::MoveEvent(bool value) {
    if (value == isMove) {
        return;
    }
    isMove = value;
    ShowAnimation(isMove ? TypeAnimation::Run : TypeAnimation::Idle);
}

void Player::SelectBuildingForBuild(TypeBuilding typeBuilding) {
    auto* creator = Core::BoxControllers::GetController<Gameplay::CreatorController>();
    Building::Factory* preview = creator != nullptr ? creator->CreateBuilding(typeBuilding) : nullptr;
    if (preview == nullptr) {
        return;
    }
    buildingForBuild = preview;
    if (buildingPosition) {
        preview->GetGameObject().SetParent(buildingPosition.Get());
        preview->GetTransform().SetPosition(buildingPosition->GetTransform().GetPosition());
    }
    if (const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>()) {
        preview->SetMaterial(icons->GetBuildMaterial());
    }
    preview->ChangeColorMaterial(invalidColor);
    buildingMask = preview->GetBuildingMask();
}

void Player::UnselectBuildingForBuild(TypeBuilding) {
    if (Building::Factory* preview = buildingForBuild.Get()) {
        GetRuntime().Destroy(preview->GetGameObject());
    }
    buildingForBuild = nullptr;
    sceneObjectForBuild = nullptr;
}

void Player::ShowAnimation(TypeAnimation animation) {
    if (animator) {
        animator->SetTrigger(NameOf(animation));
    }
}

}  // namespace Entities::PlayerSystem
