// The command line: what one run of the program is asked to do.
#pragma once

#include <optional>
#include <string>

#include "app/ContentFolder.h"
#include "game/scenes/Game.h"

namespace App {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::string> dataDir;
    std::string contentDir = App::DefaultContentFolder();
    std::optional<std::string> language;
    bool mobile = false;
    bool desktop = false;
    std::optional<bool> tutorial;
    std::optional<bool> analytics;
    bool testBuild = false;
    std::string dumpScene;
    bool autoplay = false;
    std::string screenshot;
    std::string screenshots;
    bool fullscreen = false;
    std::optional<int> width;
    std::optional<int> height;
    std::string frameLog;
    // The run's input into this file, as it happens.
    std::string record;
    // A recording played back instead of a player; in a window at real time with `watch`.
    std::string replay;
    bool watch = false;
};

// Reads the command line into `options`. When the program ends here instead, its exit code: 0 after the
// help, 2 after a fault said in one line.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// The content folder, and the switches that win over the application's flags from content.
Scenes::ContentOptions ContentOptionsOf(const Options& options);

// The data folder the command line names, else the machine's default one.
std::string DataFolderOf(const Options& options);

}  // namespace App
