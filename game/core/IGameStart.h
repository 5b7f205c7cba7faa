// The game start as the scene driver sees it: the controller that starts a game in the start-up's last step.
#pragma once

namespace Core {

class IGameStart {
public:
    virtual ~IGameStart() = default;
    virtual void StartGame() = 0;
};

}  // namespace Core
