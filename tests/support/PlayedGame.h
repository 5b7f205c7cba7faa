// Test fixture: the shipped game booted to a started game in a scratch data folder, with a pilot that
// plays it through the input a person gives.
#pragma once

#include <functional>
#include <memory>

#include "game/autoplay/Pilot.h"
#include "game/core/BoxControllers.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "game/scenes/GameContent.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace Testing {

class PlayedGame : public RuntimeTest {
protected:
    // Boots with the tutorial and analytics off; `edit` may change the content first.
    void Boot(bool isMobile, const std::function<void(Scenes::GameContent&)>& edit = {}) {
        content = Scenes::ReadContent({.folder = IRONWORKS_CONTENT_DIR,
                                       .isMobile = isMobile,
                                       .isNeedTutorial = false,
                                       .analyticIsActive = false});
        if (edit) {
            edit(content);
        }
        Scenes::StartGame(runtime, content, folder.Path());
        for (int i = 0; i < 400 && !Started(); ++i) {
            Step();
        }
        // The player's first frame, which wires its input.
        Step();
        pilot = std::make_unique<Autoplay::Pilot>(runtime, isMobile);
    }

    static bool Started() {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    // Steps until `done` holds, at most `seconds` of game time; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / frameTime);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    template <class T>
    static T& Get() {
        return *Core::BoxControllers::GetController<T>();
    }

    TempFolder folder;
    Scenes::GameContent content;
    std::unique_ptr<Autoplay::Pilot> pilot;
};

}  // namespace Testing
