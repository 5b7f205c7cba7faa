// Keeps its scene object alive across scene loads.
#pragma once

#include "engine/core/Component.h"

namespace Core {

class DontDestroy final : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Core
