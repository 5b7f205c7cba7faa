// Marks a widget's object as a place to drop dragged things on; it is told what was dropped.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Found from the topmost widget under the release point, on its object or above; what is being dragged,
// and everything under it, is looked through, so a thing is never dropped on itself.
class DropTarget final : public Component {
public:
    // The dragged handler's object.
    Callbacks<GameObject&> onDrop;
};

}  // namespace Engine::UI
