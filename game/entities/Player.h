// The player's character, created at game start.
#pragma once

#include "engine/core/Component.h"

namespace Entities::PlayerSystem {

class Player final : public Engine::Component {};

}  // namespace Entities::PlayerSystem
