/*
 * Describes the start of a run in a recording's header and plays such a recording back. HeaderOf
 * gathers the flags, the content's hash and the state files; TakeRecordedOptions and
 * PrepareReplayFolder put the same start in place again. Replay holds the whole text in memory:
 * Open takes the header line, then Feed, called before each frame, draws on Peek, which reads one
 * line ahead. Frames in the text are numbered from the header's start frame, and events must come
 * in the order of their frames.
 */
#include "app/Recording.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/Version.h"
#include "engine/core/Files.h"
#include "engine/core/Hash.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace App {
namespace {

namespace fs = std::filesystem;

// No content file comes near this; a recording of a whole evening's play neither.
constexpr std::size_t largestContentFile = 64u << 20;
// In bytes: 512 shifted by 20 is 512 MiB, the limit for the one file Replay::Open reads whole.
constexpr std::size_t largestRecording = 512u << 20;
constexpr std::size_t largestStateFile = 64u << 20;

// A file that is missing and one that cannot be read give the same empty result; the reason is
// dropped.
std::optional<std::string> ReadIfThere(const std::string& path) {
    std::error_code missing;
    if (!fs::exists(path, missing)) {
        return std::nullopt;
    }
    std::string error;
    return Engine::Files::ReadRegularFile(path, largestStateFile, error);
}

}  // namespace

std::string ContentHash(const std::string& folder, std::string& error) {
    std::vector<std::string> names;
    std::error_code failed;
    // Linked folders are walked too. The error code versions are used throughout, so a folder that
    // cannot be opened gives an error text and not an exception.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, failed),
         end;
         !failed && it != end; it.increment(failed)) {
        if (it->is_regular_file(failed)) {
            // Kept relative and with forward slashes, so the same content in another place gives
            // the same hash.
            names.push_back(fs::relative(it->path(), folder, failed).generic_string());
        }
    }
    if (failed) {
        error = failed.message();
        return {};
    }
    // The walk's order is the file system's; the hash must not be.
    std::sort(names.begin(), names.end());
    // The name and the size, each closed by a zero byte, mark where one file ends and the next
    // begins. Without them, moving bytes from the end of one file to the start of the next could
    // leave the hash as it was.
    Engine::Fnv1a hash;
    for (const std::string& name : names) {
        const std::optional<std::string> bytes =
            Engine::Files::ReadRegularFile(folder + "/" + name, largestContentFile, error);
        if (!bytes) {
            error = name + ": " + error;
            return {};
        }
        hash.Add(name);
        hash.Add(std::string_view("\0", 1));
        hash.Add(std::to_string(bytes->size()));
        hash.Add(std::string_view("\0", 1));
        hash.Add(*bytes);
    }
    return hash.Hex();
}

// The save is first, the settings second; callers unpack the pair by position.
std::pair<std::optional<std::string>, std::optional<std::string>> StateOf(const std::string& dataFolder) {
    return {ReadIfThere(dataFolder + "/SaveGame.json"), ReadIfThere(dataFolder + "/Settings.json")};
}

Engine::Recording::Header HeaderOf(const Options& options, const Scenes::GameContent& content,
                                   const std::string& contentHash, const std::string& dataFolder,
                                   const std::string& systemLanguage) {
    // The flags come from the loaded content, where they are settled, not from the switches, which
    // may be unset. The language stays as the command line gave it, possibly none, with the
    // system's beside it.
    Engine::Recording::Header header;
    header.gameVersion = GameVersion();
    header.contentHash = contentHash;
    header.mobile = content.flags.isMobile;
    header.language = options.language;
    header.systemLanguage = systemLanguage;
    header.screenWidth = options.width.value_or(0);
    header.screenHeight = options.height.value_or(0);
    header.dt = options.dt;
    header.tutorial = content.flags.isNeedTutorial;
    header.analytics = content.flags.analyticIsActive;
    header.testBuild = content.flags.isTestBuild;
    // The files are read at this moment, so a call after the game has saved would describe a later
    // state than the start.
    std::tie(header.save, header.settings) = StateOf(dataFolder);
    return header;
}

void TakeRecordedOptions(const Engine::Recording::Header& header, Options& options) {
    options.mobile = header.mobile;
    // One of the two is always set, so ContentOptionsOf always overrides the content's own layout
    // with the recorded one.
    options.desktop = !header.mobile;
    options.language = header.language;
    options.tutorial = header.tutorial;
    options.analytics = header.analytics;
    options.testBuild = header.testBuild;
    options.dt = header.dt;
    if (header.screenWidth > 0 && header.screenHeight > 0) {
        options.width = header.screenWidth;
        options.height = header.screenHeight;
    }
}

std::string PrepareReplayFolder(const Engine::Recording::Header& header, const std::string& folder) {
    // A replay starts from the recorded files: it must not take the place of a player's own.
    for (const char* name : {"SaveGame.json", "Settings.json"}) {
        std::error_code ignored;
        if (fs::exists(folder + "/" + name, ignored)) {
            return folder + " already holds " + name +
                   ", which the replay would replace; give an empty folder";
        }
    }
    // Pointers to the header's texts, so a large save is not copied just to loop over it.
    const std::pair<const char*, const std::optional<std::string>*> files[] = {
        {"SaveGame.json", &header.save}, {"Settings.json", &header.settings}};
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        return failed.message();
    }
    for (const auto& [name, text] : files) {
        // A file the recorded run did not have is not created, so the replay starts without it
        // too.
        if (*text) {
            if (const std::string error = Engine::Files::WriteAtomically(folder + "/" + name, **text);
                !error.empty()) {
                return error;
            }
        }
    }
    return {};
}

// Must succeed before Feed is called, since it sets the header, the start frame and the place of
// the first event line.
std::string Replay::Open(const std::string& file) {
    path = file;
    std::string error;
    std::optional<std::string> read = Engine::Files::ReadRegularFile(path, largestRecording, error);
    if (!read) {
        return error;
    }
    text = std::move(*read);
    const std::size_t end = text.find('\n');
    // A text without a newline is all header: substr then takes everything, and `next` lands at
    // the end, leaving no events.
    const std::optional<Engine::Recording::Header> readHeader =
        Engine::Recording::ReadHeader(std::string_view(text).substr(0, end), error);
    if (!readHeader) {
        return error;
    }
    header = *readHeader;
    lastFrame = header.startFrame;
    next = end == std::string::npos ? text.size() : end + 1;
    return {};
}

bool Replay::Peek() {
    // Stops as soon as one event waits, so no line is read before it is needed. After a fault or
    // the end line nothing more is read, whatever text follows.
    while (!waiting && fault.empty() && !endFrame && next < text.size()) {
        const std::size_t end = text.find('\n', next);
        const std::string_view line =
            std::string_view(text).substr(next, end == std::string::npos ? end : end - next);
        next = end == std::string::npos ? text.size() : end + 1;
        ++lineNumber;
        std::string error;
        const auto read = Engine::Recording::ReadLine(line, error);
        if (read) {
            const long long frame = std::visit([](const auto& taken) { return taken.frame; }, *read);
            // Equal frames are fine, as one frame can take several events. With a start frame of
            // 0, events at 3, 3 and 5 pass, and a 4 after them is a fault, as is any frame not
            // above the start.
            if (frame < lastFrame || frame <= header.startFrame) {
                error =
                    "its frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame);
            } else if (const auto* event = std::get_if<Engine::Recording::EventLine>(&*read)) {
                waiting = *event;
                lastFrame = frame;
            } else {
                endFrame = frame;
            }
        }
        if (!error.empty()) {
            fault =
                "The recording " + path + " is damaged at line " + std::to_string(lineNumber) + ": " + error;
        }
    }
    return waiting.has_value();
}

bool Replay::Feed(Engine::Runtime& runtime) {
    // The recorded number of the frame about to run: with a start frame of 100 and no frame run
    // yet it is 101.
    const long long frame = header.startFrame + runtime.FrameCount() + 1;
    Engine::Input& input = Engine::Input::Of(runtime);
    // Pushes the events of this frame in their order and leaves the first one of a later frame
    // waiting. The match is exact, so Feed must be called for every frame: an event whose frame
    // was passed over would stay in `waiting` and hold up the rest.
    while (Peek() && waiting->frame == frame) {
        input.Push(waiting->event);
        waiting.reset();
    }
    if (!fault.empty()) {
        return false;
    }
    // The end line's own frame still runs: with an end at 10, frame 10 gives true and frame 11
    // false.
    if (endFrame) {
        return frame <= *endFrame;
    }
    // A recording without an end line runs as far as its last event: if that is at frame 7, frame
    // 7 is played and 8 is not.
    return waiting.has_value() || frame <= lastFrame;
}

}  // namespace App
