// The player: wires its companions on its first frame, casts one ray a frame from its camera (for what the
// crosshair is on, or a free deposit for the building it carries), names what it finds beside the
// crosshair, and places buildings.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "game/core/Types.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine
namespace Core {
class EventsController;
}
namespace PlayerSystem {
class InputController;
}
namespace UI {
class Crosshair;
class InputWindow;
}  // namespace UI
namespace Entities {
class InteractObject;
class LaserCutter;
class SceneObject;
}  // namespace Entities
namespace Entities::Building {
class Factory;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}

namespace Entities::PlayerSystem {

class InteractionPlayer;

class Player final : public Engine::Component {
public:
    // Whether the carried building can go where the crosshair is, and if not, why.
    enum class Placement { Valid, AimAtFreeDeposit, Occupied, OutOfReach };

    static constexpr glm::vec4 invalidColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 validColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Set by the template.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> buildingPosition;
    std::uint32_t interactMask = 0;
    float directionRaycast = 5.0f;

    // How far a carried building still finds a deposit, to say it is out of reach rather than not there.
    float sightRaycast = 60.0f;

    // Places the carried building on the spot under it, or refuses with a sound and a shake of the line
    // that says why; with nothing carried, uses the object in view.
    void Interact();
    void EnableLaser();
    void DisableLaser();

    Building::Factory* GetBuildingForBuild() const { return buildingForBuild.Get(); }
    SceneObject* GetSceneObjectForBuild() const { return sceneObjectForBuild.Get(); }
    InteractObject* GetInteractObject() const { return interactObject.Get(); }
    // Only meaningful while a building is carried.
    Placement GetPlacement() const { return placement; }
    Engine::Camera* GetCamera() const { return camera.Get(); }
    bool IsRaycastActive() const { return raycastIsActive; }

protected:
    void Start() override;
    // After the frame's turn and walk, so the ray sees what is drawn and a snapped preview stays on its spot.
    void LateUpdate() override;

private:
    void InteractRay();
    // The factory standing on the deposit, if one does.
    static Building::Factory* FactoryOn(const ResourceSystem::ResourceMine* deposit);
    void BuildingRay();
    // Raises the end of the old object's turn in view and the start of the new one's, when they differ.
    void SetInteractObject(InteractObject* inView);
    void SetPlacement(Placement next, ResourceSystem::ResourceMine* spot);
    void SnapOnto(const ResourceSystem::ResourceMine& spot);
    // Upright on the ground in front of the player, turned as the player is.
    void RestOnGround();
    void PlaceBuilding();
    void Refuse();
    // The building is placed or put away: the crosshair goes back to naming what it is on.
    void LeavePlacement();
    void ShowAim(const Engine::GameObject* inView);
    void MoveEvent(bool value);
    void SelectBuildingForBuild(TypeBuilding typeBuilding);
    void UnselectBuildingForBuild(TypeBuilding typeBuilding);
    void WindowIsOpen(bool isOpen) { raycastIsActive = !isOpen; }
    void ShowAnimation(TypeAnimation animation);
    std::optional<Engine::RaycastHit> CastRay(std::uint32_t mask, float distance) const;

    Engine::Ref<::PlayerSystem::InputController> inputController;
    Engine::Ref<InteractionPlayer> interactionPlayer;
    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<UI::InputWindow> inputWindow;
    Engine::Ref<LaserCutter> laserCutter;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<UI::Crosshair> crosshair;
    bool raycastIsActive = true;
    Engine::Ref<InteractObject> interactObject;
    bool isMove = false;
    Engine::Ref<Building::Factory> buildingForBuild;
    std::uint32_t buildingMask = 0;
    // The free deposit in reach that the carried building stands on, while there is one.
    Engine::Ref<SceneObject> sceneObjectForBuild;
    Placement placement = Placement::AimAtFreeDeposit;
};

}  // namespace Entities::PlayerSystem
