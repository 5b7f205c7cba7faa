/*
 * Waking only asks for the runtime's pointer dispatcher; the result goes unused.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/PointerDispatcher.h"

namespace Engine::UI {

void Canvas::Awake() {
    PointerDispatcher::Of(GetRuntime());
}

}  // namespace Engine::UI
