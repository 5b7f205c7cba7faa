// The player: wires its companions on its first frame, casts one ray a frame from its camera (for an
// object to use, or a free deposit for the building it carries), and places buildings.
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
class InputWindow;
}
namespace Entities {
class InteractObject;
class LaserCutter;
class SceneObject;
}  // namespace Entities
namespace Entities::Building {
class Factory;
}

namespace Entities::PlayerSystem {

class InteractionPlayer;

class Player final : public Engine::Component {
public:
    static constexpr glm::vec4 invalidColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 validColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Set by the template.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> buildingPosition;
    std::uint32_t interactMask = 0;
    float directionRaycast = 5.0f;

    // Places the carried building on the spot under it, or uses the object in view.
    void Interact();
    void EnableLaser();
    void DisableLaser();

    Building::Factory* GetBuildingForBuild() const { return buildingForBuild.Get(); }
    SceneObject* GetSceneObjectForBuild() const { return sceneObjectForBuild.Get(); }
    InteractObject* GetInteractObject() const { return interactObject.Get(); }
    Engine::Camera* GetCamera() const { return camera.Get(); }
    bool IsRaycastActive() const { return raycastIsActive; }

protected:
    void Start() override;
    // After the frame's turn and walk, so the ray sees what is drawn and a snapped preview stays on its spot.
    void LateUpdate() override;

private:
    void InteractRay();
    void BuildingRay();
    void ForgetSpot();
    void PlaceBuilding();
    void MoveEvent(bool value);
    void SelectBuildingForBuild(TypeBuilding typeBuilding);
    void UnselectBuildingForBuild(TypeBuilding typeBuilding);
    void WindowIsOpen(bool isOpen) { raycastIsActive = !isOpen; }
    void ShowAnimation(TypeAnimation animation);
    std::optional<Engine::RaycastHit> CastRay(std::uint32_t mask) const;

    Engine::Ref<::PlayerSystem::InputController> inputController;
    Engine::Ref<InteractionPlayer> interactionPlayer;
    Engine::Ref<Core::EventsController> eventsController;
    Engine::Ref<UI::InputWindow> inputWindow;
    Engine::Ref<LaserCutter> laserCutter;
    Engine::Ref<Engine::Camera> camera;
    bool raycastIsActive = true;
    std::optional<Engine::RaycastHit> hit;
    Engine::Ref<InteractObject> interactObject;
    bool isMove = false;
    Engine::Ref<Building::Factory> buildingForBuild;
    std::uint32_t buildingMask = 0;
    Engine::Ref<SceneObject> sceneObjectForBuild;
};

}  // namespace Entities::PlayerSystem
