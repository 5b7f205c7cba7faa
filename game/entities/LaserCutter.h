// The hand-held laser: while it is on, a short ray from the beam's muzzle looks for a deposit and
// announces when cutting starts and stops.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace Core {
class EventsController;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}

namespace Entities {

class LaserCutter final : public Engine::Component {
public:
    // Set by the template.
    float sizeLaser = 4.0f;
    Engine::Ref<Engine::GameObject> cutterView;
    Engine::Ref<Engine::GameObject> laserView;
    Engine::Ref<Engine::GameObject> laserEffect;
    std::uint32_t mineMask = 0;

    void Init();
    void EnableLaser();
    void DisableLaser();

    bool IsLaserEnabled() const { return laserIsEnable; }
    ResourceSystem::ResourceMine* GetResourceMine() const { return resourceMine.Get(); }

protected:
    void Update() override;

private:
    void CastRay();

    Engine::Ref<Core::EventsController> eventsController;
    bool isInit = false;
    bool laserIsEnable = false;
    std::optional<Engine::RaycastHit> hit;
    Engine::Ref<ResourceSystem::ResourceMine> resourceMine;
};

}  // namespace Entities
