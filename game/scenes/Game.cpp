/*
 * Reads the content with the caller's switches laid over it, starts the game on a runtime and
 * saves when it ends. ReadContent comes first, since StartGame builds the scenes from its result.
 */
#include "game/scenes/Game.h"

#include "engine/core/Runtime.h"
#include "game/scenes/Scenes.h"
#include "game/services/LoadSaveManager.h"

namespace Scenes {

GameContent ReadContent(const ContentOptions& options) {
    GameContent content = LoadGameContent(options.folder);
    Core::AppFlags& flags = content.flags;
    // A switch set to false still wins over a true in the file; only an unset one falls back.
    flags.isMobile = options.isMobile.value_or(flags.isMobile);
    flags.isNeedTutorial = options.isNeedTutorial.value_or(flags.isNeedTutorial);
    flags.analyticIsActive = options.analyticIsActive.value_or(flags.analyticIsActive);
    flags.isTestBuild = options.isTestBuild.value_or(flags.isTestBuild);
    if (options.language) {
        content.language = options.language;
    }
    return content;
}

void StartGame(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder) {
    RegisterScenes(runtime, content, dataFolder);
    runtime.LoadScene(static_cast<int>(TypeScene::Main));
}

void SaveOnQuit(Engine::Runtime& runtime) {
    // Without a save manager in the runtime there is neither a save to make nor one to flush.
    if (runtime.FindComponent<Core::LoadSaveManager>() == nullptr) {
        return;
    }
    if (runtime.ActiveSceneIndex() == static_cast<int>(TypeScene::Game)) {
        Core::LoadSaveManager::Save();
    }
    // Whatever ends the game, the last save is on disk before it goes.
    Core::LoadSaveManager::Flush();
}

}  // namespace Scenes
