// Starts a game once the game scene's controllers are ready.
#pragma once

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/core/IGameStart.h"

namespace Entities::PlayerSystem {
class Player;
}

namespace Gameplay {

class GameController final : public Core::Controller, public Core::IGameStart {
public:
    std::unique_ptr<Core::Controller> Clone() const override {
        return std::make_unique<GameController>(*this);
    }

    // Called once per load of the game scene, as the start-up's last step before the unpause.
    void StartGame() override;
    bool IsGameStarted() const { return gameStarted; }
    Entities::PlayerSystem::Player* GetPlayer() const { return player.Get(); }

private:
    Engine::Ref<Entities::PlayerSystem::Player> player;
    bool gameStarted = false;
};

}  // namespace Gameplay
