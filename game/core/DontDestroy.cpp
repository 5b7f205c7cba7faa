/*
 * On waking, has the runtime keep its whole object.
 */
#include "game/core/DontDestroy.h"

#include "engine/core/Runtime.h"

namespace Core {

void DontDestroy::Awake() {
    GetRuntime().DontDestroyOnLoad(GetGameObject());
}

}  // namespace Core
