// The one way into the game for the program, its tests and its benchmarks: the content read with the
// switches laid over it, both scenes built with the data folder handed to the managers that keep files, the
// init scene opened; and the save that ending the game makes.
#pragma once

#include <optional>
#include <string>

#include "game/core/Types.h"
#include "game/scenes/GameContent.h"

namespace Engine {
class Runtime;
}

namespace Scenes {

// Where the content is read from, and switches that win over its application flags, each only when set.
struct ContentOptions {
    std::string folder;
    std::optional<bool> isMobile{};
    std::optional<bool> isNeedTutorial{};
    std::optional<bool> analyticIsActive{};
    std::optional<bool> isTestBuild{};
    std::optional<TypeLanguage> language{};
};

// Throws ContentError naming the file, the place and the fault.
GameContent ReadContent(const ContentOptions& options);

// Builds both scenes from `content`, the save manager and the analytics writing into `dataFolder`, and
// opens the init scene, whose managers carry the application into the game scene.
void StartGame(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder);

// What factories extracted since the last save reaches the file when the game ends while it is played.
void SaveOnQuit(Engine::Runtime& runtime);

}  // namespace Scenes
