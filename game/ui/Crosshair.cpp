#include "game/ui/Crosshair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/entities/LaserCutter.h"

namespace UI {

void Crosshair::Start() {
    image = GetComponent<Engine::UI::Image>();
    if (image) {
        color = image->color;
    }
    line = GetGameObject().FindChild("OutOfReach");
}

void Crosshair::LateUpdate() {
    // The player, and its laser, come with the game's start.
    if (!laser) {
        laser = GetRuntime().FindComponent<Entities::LaserCutter>();
    }
    const bool outOfReach = laser && laser->IsOutOfReach();
    if (image) {
        image->color = outOfReach ? outOfReachColor : color;
    }
    if (line) {
        line->SetActive(outOfReach);
    }
}

}  // namespace UI
