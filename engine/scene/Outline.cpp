#include "engine/scene/Outline.h"

namespace Engine {

bool Outline::IsDrawn() const {
    return on && IsEnabled() && IsAlive();
}

}  // namespace Engine
