// The crosshair says when the laser is on but its beam touches nothing it can reach: it dims to a warning
// colour and a line under it says so, so a beam that only looks as if it reaches never pretends to cut.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Image;
}
namespace Entities {
class LaserCutter;
}

namespace UI {

class Crosshair final : public Engine::Component {
public:
    // The crosshair's colour while the beam is out of reach.
    glm::vec4 outOfReachColor{1.0f, 0.45f, 0.35f, 0.6f};

protected:
    // Takes the image on its own object and the line on the child "OutOfReach".
    void Start() override;
    // After the laser's ray of this frame.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::GameObject> line;
    Engine::Ref<Entities::LaserCutter> laser;
    glm::vec4 color{1.0f};
};

}  // namespace UI
