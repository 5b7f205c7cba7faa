// The scene driver: runs the game scene's start-up once the loader screen has gone.
#pragma once

#include <memory>
#include <vector>

#include <optional>

#include "engine/core/Callbacks.h"
#include "engine/core/ClassId.h"
#include "game/core/Controller.h"
#include "game/core/IInitialize.h"
#include "game/core/Singleton.h"

namespace Core {

class SceneControllers : public Singleton<SceneControllers> {
public:
    // Raised as the very last step of the start-up.
    Engine::Callbacks<> OnInitEvent;

    // Set by the scene: the window manager, whose initialise and start steps the start-up calls, and the
    // class of the registered controller that starts the game.
    Engine::Ref<Engine::Component> windowManager;
    std::optional<Engine::ClassId> gameStartController;

    // The configured controllers, in the order the scene lists them.
    void AddSceneController(std::unique_ptr<Controller> controller);
    const std::vector<std::unique_ptr<Controller>>& GetSceneControllers() const { return sceneControllers; }

    void InitControllers();

protected:
    virtual void OtherActions() {}

private:
    IInitialize* Windows() const;
    void AfterInit();
    void AfterStartControllers();

    std::vector<std::unique_ptr<Controller>> sceneControllers;
};

}  // namespace Core
