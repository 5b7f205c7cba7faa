// The ironworks executable: reads the command line and the content, then plays the game headless or in a
// window.
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ProblemReport.h"
#include "app/Recording.h"
#include "app/Version.h"
#include "app/WindowModule.h"
#include "engine/core/FolderLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/tools/InputRecorder.h"
#include "engine/tools/SceneDump.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/Content.h"
#include "game/scenes/Game.h"
#include "game/services/LoadSaveManager.h"

namespace {

// Asked by a signal; the frame loop ends after the frame it is in.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) {
    stopAsked = 1;
}

bool StopAsked() {
    return stopAsked != 0;
}

// Two games on one folder would write over each other's saves: false when another game holds it. A folder
// that cannot be used is said at once, and the game is played without saving.
bool TakeDataFolder(Engine::FolderLock& lock, const std::string& folder) {
    std::string error;
    switch (lock.Take(folder, error)) {
        case Engine::FolderLock::Outcome::Held:
            break;
        case Engine::FolderLock::Outcome::HeldElsewhere:
            Engine::Log::Error("The data folder " + folder + " is in use by another running game");
            return false;
        case Engine::FolderLock::Outcome::Unusable:
            Engine::Log::Error("The data folder cannot be used, so progress will not be saved: " + error);
            break;
    }
    return true;
}

// The built-in player, kept across the change of scene.
Autoplay::AutoPlayer& AddAutoPlayer(Engine::Runtime& runtime) {
    Engine::GameObject& host = runtime.CreateObject("Autoplay");
    runtime.DontDestroyOnLoad(host);
    return host.AddComponent<Autoplay::AutoPlayer>();
}

// The run's own faults, after the game has ended: the exit code.
int Finish(Engine::Runtime& runtime, const App::Options& options, const Autoplay::AutoPlayer* player,
           App::Window* window) {
    int exitCode = 0;
    if (player != nullptr && (player->GetOutcome() == Autoplay::AutoPlayer::Outcome::Stuck ||
                              player->GetOutcome() == Autoplay::AutoPlayer::Outcome::Refused)) {
        exitCode = 1;
    }
    if (!options.screenshot.empty()) {
        if (window == nullptr) {
            Engine::Log::Error("No screenshot: there is no window to take it of");
            exitCode = 1;
        } else if (const std::string error = window->Screenshot(options.screenshot); !error.empty()) {
            Engine::Log::Error("Could not write the screenshot " + options.screenshot + ": " + error);
            exitCode = 1;
        }
    }
    if (!options.dumpScene.empty()) {
        if (const std::string error = Engine::SceneDump::Write(runtime, options.dumpScene); !error.empty()) {
            Engine::Log::Error("Could not write the scene dump to " + options.dumpScene + ": " + error);
            exitCode = 1;
        }
    }
    return exitCode;
}

// A replay plays in a folder of its own unless the command line names one.
std::string ReplayFolderOf(const App::Options& options) {
    if (options.dataDir) {
        return App::DataFolderOf(options);
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "ironworks-replay-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        return {};
    }
    Engine::Log::Info("The replay plays in the data folder " + scratch);
    return scratch;
}

// The save the run ended with, named so two can be compared at a glance.
std::string SaveHash(const std::string& dataFolder) {
    const std::optional<std::string> save = App::StateOf(dataFolder).first;
    if (!save) {
        return "none";
    }
    Engine::Fnv1a hash;
    hash.Add(*save);
    return hash.Hex();
}

int Play(App::Options options, const Scenes::GameContent& content, const std::string& contentHash,
         App::Replay* replay) {
    try {
        Engine::Runtime runtime;
        Engine::RecentLog recentLog(App::reportLogLines);
        Engine::Log::AddSink(recentLog);
        const struct Unhook {
            Engine::RecentLog& sink;
            ~Unhook() { Engine::Log::RemoveSink(sink); }
        } unhook{recentLog};
        const std::string dataFolder =
            replay != nullptr ? ReplayFolderOf(options) : App::DataFolderOf(options);
        if (dataFolder.empty()) {
            Engine::Log::Error("No scratch data folder for the replay: " + std::string(std::strerror(errno)));
            return 1;
        }
        Engine::FolderLock folderLock;
        if (!TakeDataFolder(folderLock, dataFolder)) {
            return 1;
        }
        if (replay != nullptr) {
            if (const std::string error = App::PrepareReplayFolder(replay->GetHeader(), dataFolder);
                !error.empty()) {
                Engine::Log::Error("The replay cannot start: " + error);
                return 1;
            }
            // The recorded machine's language, wherever the replay runs.
            Engine::MachineFacts::Of(runtime).systemLanguage = replay->GetHeader().systemLanguage;
        }
        std::unique_ptr<App::Window> window;
        if (!options.headless) {
            std::string error;
            window = App::LoadWindow(runtime, options, dataFolder, error);
            if (window) {
                if (replay != nullptr) {
                    window->OnlyWatch();
                }
                if (const std::string logError = window->OpenFrameLog(); !logError.empty()) {
                    Engine::Log::Error("Could not write the frame log to " + options.frameLog + ": " +
                                       logError);
                    return 1;
                }
                error = window->Open();
                if (!error.empty()) {
                    error = "No display (" + error + ")";
                }
            } else {
                error = "No window (" + error + ")";
            }
            if (!error.empty()) {
                // A machine without a display still shows the game: the built-in player, headless.
                const std::string instead = replay != nullptr ? "the replay" : "the built-in player";
                Engine::Log::Info(error + ": playing " + instead + " headless instead");
                window.reset();
                options.headless = true;
                options.autoplay = replay == nullptr;
            }
        }
        if (options.headless && replay == nullptr) {
            App::PrepareHeadless(runtime, options);
        }
        Engine::Recording::Header header = App::HeaderOf(options, content, contentHash, dataFolder,
                                                         Engine::MachineFacts::Of(runtime).systemLanguage);
        if (window) {
            header.screenWidth = window->WindowSize().x;
            header.screenHeight = window->WindowSize().y;
        } else if (header.screenWidth == 0 || header.screenHeight == 0) {
            const glm::vec2 screen = Engine::Input::Of(runtime).ScreenSize();
            header.screenWidth = options.width.value_or(static_cast<int>(screen.x));
            header.screenHeight = options.height.value_or(static_cast<int>(screen.y));
        }
        Engine::InputRecorder& recorder = Engine::InputRecorder::Of(runtime);
        recorder.Begin(header, [&runtime, dataFolder] {
            // The save being written is on disk first, so the state taken is the last save's, whatever the
            // writer's pace.
            if (runtime.FindComponent<Core::LoadSaveManager>() != nullptr) {
                Core::LoadSaveManager::Flush();
            }
            return App::StateOf(dataFolder);
        });
        if (!options.record.empty()) {
            if (const std::string error = recorder.RecordTo(options.record); !error.empty()) {
                Engine::Log::Error("Could not write the input recording to " + options.record + ": " + error);
                return 1;
            }
        }
        App::ProblemReporter reporter(runtime, dataFolder, recentLog, contentHash);
        App::StepHooks hooks;
        hooks.after = [&] { reporter.AfterFrame(window.get()); };
        if (replay != nullptr) {
            hooks.before = [&] { return replay->Feed(runtime); };
        }

        const Autoplay::AutoPlayer* player = options.autoplay ? &AddAutoPlayer(runtime) : nullptr;
        Scenes::StartGame(runtime, content, dataFolder);
        const long long frames = window ? window->Run(player, StopAsked, hooks)
                                        : App::RunHeadless(runtime, options, StopAsked, hooks);
        Engine::Log::Info("Ran " + std::to_string(frames) + " frames, " + std::to_string(runtime.Time()) +
                          " s of game time");
        Scenes::SaveOnQuit(runtime);
        recorder.End();
        int exitCode = Finish(runtime, options, player, window.get());
        if (replay != nullptr) {
            if (!replay->Fault().empty()) {
                Engine::Log::Error(replay->Fault());
                exitCode = 1;
            }
            std::cout << "Replayed " << frames << " frames; the save's hash is " << SaveHash(dataFolder)
                      << '\n';
        }
        return exitCode;
    } catch (const std::exception& error) {
        // Hooks, routines and tweens report their own failures; anything that still gets here ends the run
        // with one line instead of an abort. The save on disk is whole either way.
        Engine::Log::Error(std::string("The game stopped: ") + error.what());
        return 1;
    }
}

// A signal at any moment of the run asks it to stop, however early: one that comes before the game is
// loaded ends the run with nothing to save. A launcher may have blocked them; the game hears them anyway.
void HearStopSignals() {
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    HearStopSignals();
    App::Options options;
    if (const std::optional<int> exitCode = App::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    std::optional<App::Replay> replay;
    if (!options.replay.empty()) {
        replay.emplace();
        if (const std::string error = replay->Open(options.replay); !error.empty()) {
            std::cerr << "error: The recording " << options.replay << " cannot be played: " << error << '\n';
            return 1;
        }
        App::TakeRecordedOptions(replay->GetHeader(), options);
        options.headless = options.headless || !options.watch;
    }
    // The hash reads the folder again, beside the reading of it; a fault in the content is named first.
    std::future<std::pair<std::string, std::string>> hashing = std::async(std::launch::async, [&options] {
        std::string error;
        std::string hash = App::ContentHash(options.contentDir, error);
        return std::pair{std::move(hash), std::move(error)};
    });
    Scenes::GameContent content;
    try {
        content = Scenes::ReadContent(App::ContentOptionsOf(options));
    } catch (const Scenes::ContentError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    const auto [contentHash, hashError] = hashing.get();
    if (!hashError.empty()) {
        std::cerr << "error: The content folder " << options.contentDir
                  << " cannot be read whole: " << hashError << '\n';
        return 1;
    }
    if (replay && replay->GetHeader().contentHash != contentHash) {
        std::cerr << "error: The recording " << options.replay << " was made with other content ("
                  << replay->GetHeader().contentHash << ", this content is " << contentHash
                  << "): not replayed\n";
        return 1;
    }
    if (StopAsked()) {
        return 0;
    }

    Engine::ConsoleLogSink console;
    Engine::Log::AddSink(console);
    if (replay && replay->GetHeader().gameVersion != App::GameVersion()) {
        Engine::Log::Info("The recording was made by the game " + replay->GetHeader().gameVersion +
                          "; this is " + App::GameVersion() + ", which may play it otherwise");
    }
    const int exitCode = Play(std::move(options), content, contentHash, replay ? &*replay : nullptr);
    Engine::Log::RemoveSink(console);
    return exitCode;
}
