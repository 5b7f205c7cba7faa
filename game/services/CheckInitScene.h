// Sends the application to the init scene when the game scene is opened without it.
#pragma once

#include "engine/core/Component.h"

namespace Core {

class CheckInitScene final : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Core
