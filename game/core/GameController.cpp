#include "game/core/GameController.h"

namespace Gameplay {

// The music, the player, the level's objects and the tutorial or quest chain join here as they are built.
void GameController::StartGame() {
    gameStarted = true;
}

}  // namespace Gameplay
