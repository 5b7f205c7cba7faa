// A registered controller kept for designers' bindings; touching an entity shows nothing yet.
#pragma once

#include "game/core/Controller.h"

namespace Entities {
class SceneObject;
}

namespace Gameplay {

class InfoController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<InfoController>(*this); }

    void ShowInfoTouchEntity(Entities::SceneObject*) {}
    void HideInfoTouchEntity() {}
};

}  // namespace Gameplay
