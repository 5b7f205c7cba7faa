/*
 * Runs the start-up as a chain: a 0.1-second delay, the initialise pass, the start pass, then the
 * closing actions. Before each pass the next method is joined to the registry's OnInit callback,
 * whose raise brings control back here. The windows take their matching step after each pass.
 */
#include "game/core/SceneControllers.h"

#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/core/IGameStart.h"

namespace Core {

void SceneControllers::AddSceneController(std::unique_ptr<Controller> controller) {
    sceneControllers.push_back(std::move(controller));
}

void SceneControllers::InitControllers() {
    GetRuntime()
        .GetTweens()
        .DelayedCall(0.1,
                     [this] {
                         // Joined before the pass begins, so a raise from within InitControllers
                         // is not missed.
                         BoxControllers::OnInit().Join(*this, &SceneControllers::AfterInit);
                         std::vector<const Controller*> list;
                         for (const auto& controller : sceneControllers) {
                             list.push_back(controller.get());
                         }
                         BoxControllers::InitControllers(std::move(list));
                     })
        .SetLink(*this);
}

IInitialize* SceneControllers::Windows() const {
    // The cast gives null when no manager is set or it lacks IInitialize, and the window steps are
    // then skipped.
    return dynamic_cast<IInitialize*>(windowManager.Get());
}

void SceneControllers::AfterInit() {
    BoxControllers::OnInit().Leave(*this, &SceneControllers::AfterInit);
    if (IInitialize* windows = Windows()) {
        windows->OnInitialize();
    }
    // Joined during the raise that called us, so that raise does not call it; the next one does.
    BoxControllers::OnInit().Join(*this, &SceneControllers::AfterStartControllers);
    BoxControllers::StartControllers();
}

void SceneControllers::AfterStartControllers() {
    // Leaving keeps a later raise from running the end of the start-up again.
    BoxControllers::OnInit().Leave(*this, &SceneControllers::AfterStartControllers);
    if (IInitialize* windows = Windows()) {
        windows->OnStart();
    }
    OtherActions();
    if (auto* events = BoxControllers::GetController<EventsController>()) {
        events->ChangeLocalization();
    }
    if (gameStartController) {
        if (auto* game = dynamic_cast<IGameStart*>(BoxControllers::GetController(*gameStartController))) {
            game->StartGame();
        }
    }
    OnInitEvent.Raise();
}

}  // namespace Core
