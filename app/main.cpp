// The ironworks executable: reads the command line and the content, then plays the game headless or in a
// window.
#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"
#include "engine/core/FolderLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tools/SceneDump.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/Content.h"
#include "game/scenes/Game.h"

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
           App::WindowedRun* window) {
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

int Play(App::Options options, const Scenes::GameContent& content) {
    try {
        Engine::Runtime runtime;
        const std::string dataFolder = App::DataFolderOf(options);
        Engine::FolderLock folderLock;
        if (!TakeDataFolder(folderLock, dataFolder)) {
            return 1;
        }
        std::unique_ptr<App::WindowedRun> window;
        if (!options.headless) {
            window = std::make_unique<App::WindowedRun>(runtime, options, dataFolder);
            if (const std::string error = window->OpenFrameLog(); !error.empty()) {
                Engine::Log::Error("Could not write the frame log to " + options.frameLog + ": " + error);
                return 1;
            }
            if (const std::string error = window->Open(); !error.empty()) {
                // A machine without a display still shows the game: the built-in player, headless.
                Engine::Log::Info("No display (" + error + "): playing the built-in player headless instead");
                window.reset();
                options.headless = true;
                options.autoplay = true;
            }
        }
        if (options.headless) {
            App::PrepareHeadless(runtime, options);
        }
        const Autoplay::AutoPlayer* player = options.autoplay ? &AddAutoPlayer(runtime) : nullptr;
        Scenes::StartGame(runtime, content, dataFolder);
        const long long frames =
            window ? window->Run(player, StopAsked) : App::RunHeadless(runtime, options, StopAsked);
        Engine::Log::Info("Ran " + std::to_string(frames) + " frames, " + std::to_string(runtime.Time()) +
                          " s of game time");
        Scenes::SaveOnQuit(runtime);
        return Finish(runtime, options, player, window.get());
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
    Scenes::GameContent content;
    try {
        content = Scenes::ReadContent(App::ContentOptionsOf(options));
    } catch (const Scenes::ContentError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    if (StopAsked()) {
        return 0;
    }

    Engine::ConsoleLogSink console;
    Engine::Log::AddSink(console);
    const int exitCode = Play(std::move(options), content);
    Engine::Log::RemoveSink(console);
    return exitCode;
}
