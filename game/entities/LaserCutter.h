// The hand-held laser: while it is on, a short ray along the beam looks for a deposit and announces when
// cutting starts and stops; the beam ends where it touches and fades out where it touches nothing. It sounds
// as it switches on and off and hums while it cuts, higher as the unit comes loose.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "game/core/Types.h"

namespace Core {
class EventsController;
}
namespace Engine {
class MeshRenderer;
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
    // A point the player's body always holds (the eye): the ray sets out from here to the muzzle before it
    // follows the beam, so a deposit the muzzle is already inside is touched too.
    Engine::Ref<Engine::GameObject> castFrom;
    // The beam's pieces from the muzzle out, of equal length, together one unit long along the beam's +z.
    std::vector<Engine::Ref<Engine::MeshRenderer>> beamParts;

    void Init();
    void EnableLaser();
    void DisableLaser();

    bool IsLaserEnabled() const { return laserIsEnable; }
    // The laser is on and its beam touches nothing within reach.
    bool IsOutOfReach() const { return laserIsEnable && !hit; }
    ResourceSystem::ResourceMine* GetResourceMine() const { return resourceMine.Get(); }

protected:
    void Update() override;

private:
    void CastRay();
    // The beam drawn `length` long, its far end faded out when it touches nothing.
    void DrawBeam(float length, bool touches);
    static void Sound(TypeSound typeSound);
    // The hum on while a deposit is being cut, its pitch following the unit; off otherwise.
    void FollowCut();
    // Ends the hum with its stop sound; whether there was one.
    static bool EndHum();

    Engine::Ref<Core::EventsController> eventsController;
    bool isInit = false;
    bool laserIsEnable = false;
    std::optional<Engine::RaycastHit> hit;
    Engine::Ref<ResourceSystem::ResourceMine> resourceMine;
    // The pieces' alphas as the template made them.
    std::vector<float> beamAlphas;
};

}  // namespace Entities
