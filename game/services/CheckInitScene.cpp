/*
 * Loads the scene numbered TypeScene::Main on waking when no AppManager exists, and otherwise does
 * nothing.
 */
#include "game/services/CheckInitScene.h"

#include "engine/core/Runtime.h"
#include "game/core/Types.h"
#include "game/services/AppManager.h"

namespace Core {

void CheckInitScene::Awake() {
    if (AppManager::Instance() == nullptr) {
        GetRuntime().LoadScene(static_cast<int>(TypeScene::Main));
    }
}

}  // namespace Core
