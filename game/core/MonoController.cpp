/*
 * Hands the component to the controller registry together with its class.
 */
#include "game/core/MonoController.h"

#include "game/core/BoxControllers.h"

namespace Core {

void MonoController::Start() {
    BoxControllers::AddMonoController(GetClass(), *this);
}

}  // namespace Core
