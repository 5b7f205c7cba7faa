// A marker on the player's template for trigger contacts; the game gives it nothing to do.
#pragma once

#include "engine/core/Component.h"

namespace Entities::PlayerSystem {

class CheckCollider final : public Engine::Component {};

}  // namespace Entities::PlayerSystem
