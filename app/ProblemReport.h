// Problem reports: asked by the player (F9, the pause menu), written once the frame is over into the data
// folder's "reports/<date-time>": the save and the settings as they are, the log's last lines, the input
// recording held in memory, a screenshot when there is a window, and report.json with the facts of the run.
#pragma once

#include <cstddef>
#include <string>

namespace Engine {
class RecentLog;
class Runtime;
}  // namespace Engine

namespace App {

class Window;

// How many of the log's lines a report keeps.
constexpr std::size_t reportLogLines = 2000;

class ProblemReporter {
public:
    ProblemReporter(Engine::Runtime& runtime, std::string dataFolder, const Engine::RecentLog& log,
                    std::string contentHash);

    // After each frame: writes the report when one was asked, and says where it went. `window` is the
    // run's window, when there is one.
    void AfterFrame(Window* window);

private:
    void Write(Window* window);

    Engine::Runtime& runtime;
    std::string dataFolder;
    const Engine::RecentLog& log;
    std::string contentHash;
};

}  // namespace App
