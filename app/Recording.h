// Recording a run and playing one back: the header that says what the run started from, the content's
// hash, and the replay that feeds a recording's events to the frames that took them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Options.h"
#include "engine/tools/InputRecording.h"
#include "game/scenes/GameContent.h"

namespace Engine {
class Runtime;
}

namespace App {

// Of every file under the content folder, its path inside it and its bytes, in the order of the paths. The
// reason it cannot be read is set in `error` instead.
std::string ContentHash(const std::string& folder, std::string& error);

// The save and the settings files of the data folder as they are; none where a file is missing or unreadable.
std::pair<std::optional<std::string>, std::optional<std::string>> StateOf(const std::string& dataFolder);

// What this run starts from, as a recording's header says it: the machine's language as the game takes it.
Engine::Recording::Header HeaderOf(const Options& options, const Scenes::GameContent& content,
                                   const std::string& contentHash, const std::string& dataFolder,
                                   const std::string& systemLanguage);

// The command line a recording's header asks for, over the one given: the layout, the language, the flags
// and the frame time of the recorded run.
void TakeRecordedOptions(const Engine::Recording::Header& header, Options& options);

// Puts the recorded save and settings into an empty data folder; the reason it cannot, else empty.
std::string PrepareReplayFolder(const Engine::Recording::Header& header, const std::string& folder);

class Replay {
public:
    // Reads the recording and its header; the reason it cannot be played, else empty.
    std::string Open(const std::string& path);
    const Engine::Recording::Header& GetHeader() const { return header; }

    // Before each frame: queues the events of the frame the runtime runs next. False once the recording has
    // no more frames, or when a damaged line stops it (`Fault` then says which).
    bool Feed(Engine::Runtime& runtime);
    const std::string& Fault() const { return fault; }

private:
    // The next line, read and kept until its frame comes; false at the end of the text or a damaged line.
    bool Peek();

    std::string path;
    std::string text;
    std::size_t next = 0;
    int lineNumber = 1;
    Engine::Recording::Header header;
    std::optional<Engine::Recording::EventLine> waiting;
    std::optional<long long> endFrame;
    long long lastFrame = 0;
    std::string fault;
};

}  // namespace App
