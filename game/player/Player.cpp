/*
 * Works in one of two modes on each late update, chosen by whether buildingForBuild is set: with
 * nothing carried, a camera ray picks the object in view; with a building carried, it picks the
 * deposit to stand it on. The rays only store what they find, in interactObject or in placement
 * and sceneObjectForBuild, and Interact acts later on what the last ray left there. Selecting a
 * building enters the second mode, and placing or unselecting it ends in LeavePlacement, which
 * resets the shared state. Start has to run first, since it joins those events and finds the
 * camera.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/control/BuildingPlacer.h"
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
#include "game/entities/ConverterBox.h"
#include "game/entities/Factory.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/player/InputController.h"
#include "game/player/InteractionPlayer.h"
#include "game/services/AudioManager.h"
#include "game/services/Localizator.h"
#include "game/ui/Crosshair.h"
#include "game/ui/InputWindow.h"
#include "game/ui/UIManager.h"

namespace Entities::PlayerSystem {
namespace {

// The line's icons: a tick where the carried building can go, a cross where it cannot, a hand on the
// converter, which has no icon of its own.
constexpr const char* validIcon = "icon_confirm";
constexpr const char* refusedIcon = "icon_cancel";
constexpr const char* converterIcon = "icon_hand";
// How far below the camera's height the ground under a preview is looked for.
constexpr float groundSearch = 3.0f;

// A kind whose name is X gives the id DepositX. The plain aim line and the valid placement line
// both build their text here, so a deposit is named alike in either mode.
std::string DepositTextId(TypeResource kind) {
    return "Deposit" + NameOf(kind);
}

// What the line beside the crosshair names for an object in view; nothing for an object it has no name for.
UI::Crosshair::AimLine NameLine(const Engine::GameObject& inView) {
    // May be null; the line then keeps its text and goes without an icon.
    const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>();
    // The first component found names the object, so the order of these checks decides for an
    // object that has more than one of them.
    if (const auto* factory = inView.GetComponent<Building::Factory>()) {
        const TypeBuilding kind = factory->GetTypeBuilding();
        return {NameOf(kind), true, icons != nullptr ? icons->GetBuildingIcon(kind) : ""};
    }
    if (const auto* deposit = inView.GetComponent<ResourceSystem::ResourceMine>()) {
        const TypeResource kind = deposit->GetTypeResource();
        return {DepositTextId(kind), false, icons != nullptr ? icons->GetResourceIcon(kind) : ""};
    }
    if (inView.GetComponent<Converters::ConverterBox>() != nullptr) {
        return {"ConverterBox", true, converterIcon};
    }
    return {};
}

// A deposit a building can stand on once it is free: one with a spot for the building. A deposit without
// a spot (the converter's resource) is never one.
bool IsBuildingSpot(const ResourceSystem::ResourceMine* mine) {
    // Accepts null, so a failed component lookup can be passed straight in. It doesn't ask whether
    // the deposit is taken; BuildingRay tests that afterwards.
    return mine != nullptr && mine->GetPositionForFactoty() != nullptr;
}

}  // namespace

// Looks for companions on the player's own object, among its children and in the controllers. One
// that isn't found is skipped here, and the methods that use it later test it again, so the player
// still runs without it.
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
    crosshair = GetRuntime().FindComponent<UI::Crosshair>();
    camera = GetGameObject().GetComponentInChildren<Engine::Camera>();
    // Set directly rather than through MoveEvent, which ignores a value equal to isMove; isMove
    // begins as false, so a first report of standing still would trigger nothing.
    ShowAnimation(TypeAnimation::Idle);
}

// Without a camera the answer is the same as for a ray that hits nothing, so callers have a single
// empty case to handle.
std::optional<Engine::RaycastHit> Player::CastRay(std::uint32_t mask, float distance) const {
    if (!camera) {
        return std::nullopt;
    }
    const Engine::Transform& eye = camera->GetTransform();
    return Engine::Physics::Of(GetRuntime()).Raycast(eye.GetPosition(), eye.Forward(), distance, mask);
}

void Player::LateUpdate() {
    // While a window is open neither mode runs, so the object in view, the placement and the
    // crosshair line keep their last values until it closes.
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
    // Deposits are in the ray as well as what can be used: the nearest of them all is what the crosshair
    // is on. A deposit a factory stands on is the factory's front, so aiming at it is aiming at the factory.
    const std::uint32_t depositMask = laserCutter ? laserCutter->mineMask : 0;
    const auto hit = CastRay(interactMask | depositMask, directionRaycast);
    Engine::GameObject* inView = hit ? hit->gameObject : nullptr;
    if (inView != nullptr) {
        // FactoryOn takes null, so an object that is no deposit passes through unchanged. The swap
        // comes before both calls below, so the event and the crosshair speak of the same factory.
        if (Building::Factory* owner = FactoryOn(inView->GetComponent<ResourceSystem::ResourceMine>())) {
            inView = &owner->GetGameObject();
        }
    }
    SetInteractObject(inView != nullptr ? inView->GetComponent<InteractObject>() : nullptr);
    ShowAim(inView);
}

// Searches the registered factories for the one whose mine is this deposit. A deposit for which
// IsMine is false ends the call before the search, which spares free deposits the loop on each
// frame they are in view.
Building::Factory* Player::FactoryOn(const ResourceSystem::ResourceMine* deposit) {
    const auto* registry = Core::BoxControllers::GetController<Gameplay::FactoriesController>();
    if (deposit == nullptr || !deposit->IsMine() || registry == nullptr) {
        return nullptr;
    }
    for (const Engine::Ref<Building::Factory>& factory : registry->GetFactories()) {
        if (factory && factory->GetResourceMine() == deposit) {
            return factory.Get();
        }
    }
    return nullptr;
}

void Player::SetInteractObject(InteractObject* inView) {
    // InteractRay calls this on each of its frames; this test is what limits the events and the
    // button changes to the moments when the object differs.
    if (inView == interactObject.Get()) {
        return;
    }
    // The old object is closed before the new one is opened. When the view goes straight from one
    // object to another, the reverse order would leave the button unhighlighted, and
    // GetInteractObject still returns the old object while its stop event is raised.
    if (InteractObject* left = interactObject.Get()) {
        if (inputWindow) {
            inputWindow->UnhighlightInteractButton();
        }
        if (eventsController) {
            eventsController->StopCanInteractEvent(left);
        }
    }
    interactObject = inView;
    if (inView == nullptr) {
        return;
    }
    if (eventsController) {
        eventsController->CanInteractEvent(inView);
    }
    // Stays empty for anything but a factory, so other objects light the button without a name.
    std::string message;
    if (const auto* factory = dynamic_cast<const Building::Factory*>(inView)) {
        message = Localization::Localizator::GetNameObject(NameOf(factory->GetTypeBuilding()));
    }
    if (inputWindow) {
        inputWindow->HighlightInteractButton(message);
    }
}

void Player::ShowAim(const Engine::GameObject* inView) {
    if (crosshair) {
        crosshair->ShowAim(inView != nullptr ? NameLine(*inView) : UI::Crosshair::AimLine{});
    }
}

void Player::BuildingRay() {
    // Past the reach, so a deposit too far away is told apart from no deposit at all.
    const auto seen = CastRay(buildingMask, std::max(sightRaycast, directionRaycast));
    auto* deposit = seen ? seen->gameObject->GetComponent<ResourceSystem::ResourceMine>() : nullptr;
    Placement next = Placement::AimAtFreeDeposit;
    // Being taken is tested before distance: with a reach of 5, a taken deposit at 20 is Occupied,
    // a free one at 20 is OutOfReach, and a free one at exactly 5 is still Valid. A deposit
    // without a spot leaves the result at AimAtFreeDeposit.
    if (IsBuildingSpot(deposit)) {
        next = deposit->IsMine()                   ? Placement::Occupied
               : seen->distance > directionRaycast ? Placement::OutOfReach
                                                   : Placement::Valid;
    }
    // Only a free spot takes the preview: on a taken one it would stand inside the factory there, face
    // against face, and the two would fight over every pixel they share.
    SetPlacement(next, next == Placement::Valid ? deposit : nullptr);
    if (next == Placement::Valid) {
        SnapOnto(*deposit);
    } else {
        RestOnGround();
    }
}

// Needs a carried building, and a spot that isn't null when next is Valid, because both are
// dereferenced here.
void Player::SetPlacement(Placement next, ResourceSystem::ResourceMine* spot) {
    Building::Factory& preview = *buildingForBuild;
    const bool valid = next == Placement::Valid;
    // The colour and the button change only on a step between valid and not valid. Going from
    // Occupied to OutOfReach changes just the line below. This relies on the starting colour and
    // the starting placement agreeing, which SelectBuildingForBuild sees to.
    if (valid != (placement == Placement::Valid)) {
        preview.ChangeColorMaterial(valid ? validColor : invalidColor);
        if (inputWindow && valid) {
            inputWindow->HighlightInteractButton("");
        } else if (inputWindow) {
            inputWindow->UnhighlightInteractButton();
        }
    }
    placement = next;
    // Null for each result but Valid, so Interact can't place onto a deposit left over from an
    // earlier frame.
    sceneObjectForBuild = spot;
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->SetPreviewValid(valid);
    }
    if (!crosshair) {
        return;
    }
    // Runs on each call, not just on a change of validity, since the reason or the deposit named
    // may differ while validity stays the same.
    switch (next) {
        case Placement::Valid:
            crosshair->ShowAim({DepositTextId(spot->GetTypeResource()), false, validIcon});
            break;
        case Placement::AimAtFreeDeposit:
            crosshair->ShowAim({"PlaceAimAtDeposit", false, refusedIcon, true});
            break;
        case Placement::Occupied:
            crosshair->ShowAim({"PlaceOccupied", false, refusedIcon, true});
            break;
        case Placement::OutOfReach:
            crosshair->ShowAim({"OutOfReach", false, refusedIcon, true});
            break;
    }
}

void Player::SnapOnto(const ResourceSystem::ResourceMine& spot) {
    Engine::Transform& placed = buildingForBuild->GetTransform();
    placed.SetPosition(spot.GetPositionForFactoty()->GetTransform().GetPosition());
    // The identity rotation, so a snapped building no longer turns with the player as it does in
    // RestOnGround.
    placed.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Player::RestOnGround() {
    const Engine::Transform& body = GetTransform();
    glm::vec3 ahead = body.Forward();
    ahead.y = 0.0f;
    // A forward direction that is almost vertical has no usable horizontal part, and normalizing a
    // zero vector would divide by zero; the world's Z axis stands in for it.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
    // As far ahead as the holding spot, whatever the camera's tilt.
    const float distance = buildingPosition ? buildingPosition->GetTransform().GetLocalPosition().z : 3.0f;
    glm::vec3 at = body.GetPosition() + ahead * distance;
    // Down onto the ground or the scenery, through the player and everything it deals with.
    const std::uint32_t through = (1u << GetGameObject().GetLayer()) | interactMask | buildingMask;
    // The camera's height above the player's own position. With the camera at 1.7 and the player
    // at 0, the ray starts at 1.7 and is 4.7 long, so it reaches 3 below the player's position. If
    // it hits nothing, the preview stays at the player's height.
    const float from = camera ? camera->GetTransform().GetPosition().y - at.y : 2.0f;
    if (const auto ground = Engine::Physics::Of(GetRuntime())
                                .Raycast(at + glm::vec3(0.0f, from, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                         from + groundSearch, ~through)) {
        at.y = ground->point.y;
    }
    Engine::Transform& placed = buildingForBuild->GetTransform();
    placed.SetPosition(at);
    placed.SetRotation(body.GetRotation());
}

// Casts no ray of its own: it acts on what the last LateUpdate stored, so what happens agrees with
// what the crosshair shows.
void Player::Interact() {
    if (!buildingForBuild) {
        if (interactObject && interactionPlayer) {
            interactionPlayer->InteractWithObject(*interactObject);
        }
        return;
    }
    auto* placer = Engine::BuildingPlacer::Instance(GetRuntime());
    // The reference is tested besides the placement because PlaceBuilding dereferences the deposit
    // without a check of its own.
    const bool placeable = placement == Placement::Valid && sceneObjectForBuild;
    // Confirm is asked only once the spot is good, and its refusal ends in Refuse like a bad spot
    // does. With no placer, the spot alone decides.
    if (placeable && (placer == nullptr || placer->Confirm())) {
        PlaceBuilding();
    } else {
        Refuse();
    }
}

// Leaves the line's text alone: SetPlacement has already written the reason, and the shake draws
// the eye to it.
void Player::Refuse() {
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(TypeSound::Refused);
    }
    if (crosshair) {
        crosshair->Shake();
    }
}

void Player::PlaceBuilding() {
    // The field is typed as SceneObject but is filled only from a ResourceMine, so the cast gets
    // back the type that was stored.
    auto* mine = dynamic_cast<ResourceSystem::ResourceMine*>(sceneObjectForBuild.Get());
    Building::Factory& factory = *buildingForBuild;
    Engine::GameObject& spot = *mine->GetPositionForFactoty();
    factory.GetGameObject().SetParent(&spot);
    // Set after the change of parent, so the factory ends exactly on the spot whatever the new
    // parent does to its position.
    factory.GetTransform().SetPosition(spot.GetTransform().GetPosition());
    factory.StartMine(*mine, 0);
    if (auto* registry = Core::BoxControllers::GetController<Gameplay::FactoriesController>()) {
        registry->AddFactory(factory);
    }
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(TypeSound::Placed);
    }
    // Raised once the factory is mining and registered, so listeners find it in place. The quest
    // chain listens to this event.
    if (eventsController) {
        eventsController->BuildBuildingEvent(factory.GetTypeBuilding());
    }
    // Last, because it clears buildingForBuild. The factory itself stays in the scene, now under
    // the spot.
    LeavePlacement();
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
    // A repeated report is dropped, so the trigger is set once for each change between standing
    // and running.
    if (value == isMove) {
        return;
    }
    isMove = value;
    ShowAnimation(isMove ? TypeAnimation::Run : TypeAnimation::Idle);
}

void Player::SelectBuildingForBuild(TypeBuilding typeBuilding) {
    auto* creator = Core::BoxControllers::GetController<Gameplay::CreatorController>();
    Building::Factory* preview = creator != nullptr ? creator->CreateBuilding(typeBuilding) : nullptr;
    // Nothing has been touched yet, so a failed creation leaves the player in the mode it was in.
    if (preview == nullptr) {
        return;
    }
    // The crosshair speaks of where the building goes now, not of what was in view.
    SetInteractObject(nullptr);
    buildingForBuild = preview;
    if (buildingPosition) {
        preview->GetGameObject().SetParent(buildingPosition.Get());
    }
    if (const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>()) {
        preview->SetMaterial(icons->GetBuildMaterial());
    }
    // The colour and the placement are set as a pair: SetPlacement repaints only when validity
    // changes, so a preview that began in another colour would keep it until the first valid spot.
    preview->ChangeColorMaterial(invalidColor);
    placement = Placement::AimAtFreeDeposit;
    // Has to be set before RestOnGround below, which leaves these layers out of its search for
    // ground.
    buildingMask = preview->GetBuildingMask();
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->ChangeMode(Engine::BuildingPlacer::Mode::Place, false);
        placer->SetPreview(&preview->GetGameObject());
    }
    // At once, for the frames a window may keep the ray waiting.
    RestOnGround();
}

// The type is ignored, as at most one building is carried. The preview is destroyed before
// LeavePlacement drops the only reference kept to it here.
void Player::UnselectBuildingForBuild(TypeBuilding) {
    if (Building::Factory* preview = buildingForBuild.Get()) {
        GetRuntime().Destroy(preview->GetGameObject());
    }
    LeavePlacement();
}

// Shared by placing and putting away, so it destroys nothing: whether the building lives on is
// settled by the caller. Since interactObject was cleared on selection, the next InteractRay
// raises a fresh start event for whatever is in view.
void Player::LeavePlacement() {
    buildingForBuild = nullptr;
    sceneObjectForBuild = nullptr;
    placement = Placement::AimAtFreeDeposit;
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->ChangeMode(Engine::BuildingPlacer::Mode::None, false);
    }
    if (inputWindow) {
        inputWindow->UnhighlightInteractButton();
    }
    if (crosshair) {
        crosshair->ShowAim({});
    }
}

void Player::ShowAnimation(TypeAnimation animation) {
    if (animator) {
        // The trigger is the enum value's name, so the animator needs triggers under those same
        // names.
        animator->SetTrigger(NameOf(animation));
    }
}

}  // namespace Entities::PlayerSystem
