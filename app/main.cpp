// The ironworks executable: reads the command line and the content, then runs the game's frame loop.
#include <CLI/CLI.hpp>

#include <charconv>
#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FolderLock.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/tools/SceneDump.h"
#include "frontend/DesktopGame.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/Types.h"
#include "game/scenes/Content.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/LoadSaveManager.h"

namespace {

// Asked by a signal; the frame loop ends after the frame it is in.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) {
    stopAsked = 1;
}

// What factories extracted since the last save reaches the file when the game ends while it is played.
void SaveOnQuit(Engine::Runtime& runtime) {
    if (runtime.ActiveSceneIndex() == static_cast<int>(TypeScene::Game) &&
        runtime.FindComponent<Core::LoadSaveManager>() != nullptr) {
        Core::LoadSaveManager::Save();
    }
}

// With the built-in player in a window, a screenshot at each tutorial step and each completed quest, taken a
// little after the change so the hints and panels it brings have come in.
struct Progress {
    static constexpr double settle = 0.6;
    int step = 0;
    int quest = -1;
    std::string pending;
    double due = 0.0;

    void Snap(const Autoplay::AutoPlayer& player, Frontend::DesktopGame& desktop, const std::string& folder,
              double now) {
        if (player.GetTutorialStep() != step && player.GetTutorialStep() > 0) {
            step = player.GetTutorialStep();
            Take(desktop, folder);
            pending = Engine::Format("tutorial-step-{0}.png",
                                     step < 10 ? "0" + std::to_string(step) : std::to_string(step));
            due = now + settle;
        } else if (player.GetQuestNumber() != quest) {
            const bool first = quest < 0;
            quest = player.GetQuestNumber();
            if (!first) {
                Take(desktop, folder);
                pending = Engine::Format("quest-{0}-done.png", quest);
                due = now + settle;
            }
        }
        if (!pending.empty() && now >= due) {
            Take(desktop, folder);
        }
    }

    // The shot waiting, at once: a new change may not wait for it.
    void Take(Frontend::DesktopGame& desktop, const std::string& folder) {
        if (pending.empty()) {
            return;
        }
        if (const std::string error = desktop.Screenshot(folder + "/" + pending); !error.empty()) {
            Engine::Log::Error("Could not write the screenshot " + pending + ": " + error);
        }
        pending.clear();
    }
};

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::string> dataDir;
    std::string contentDir = IRONWORKS_CONTENT_DIR;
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
};

std::string PositiveWholeNumber(const std::string& value) {
    const bool digits =
        !value.empty() && value.size() < 18 && value.find_first_not_of("0123456789") == std::string::npos;
    return digits && std::stoll(value) > 0 ? std::string()
                                           : std::string("expects a whole number of frames above 0");
}

// NaN passes every range check made of comparisons, so the text is read as a number and held to the range.
std::string FrameTime(const std::string& value) {
    double seconds = 0.0;
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, seconds);
    const bool inRange = fault == std::errc() && stop == end && seconds >= 1e-4 && seconds <= 1.0;
    return inRange ? std::string() : std::string("expects a frame time between 0.0001 and 1 second");
}

std::string Folder(const std::string& value) {
    return value.empty() ? std::string("expects a folder, not an empty text") : std::string();
}

const std::map<std::string, bool> onOff{{"on", true}, {"off", false}};

// Command-line switches win over the application's flags from content.
void ApplyOptions(const Options& options, Scenes::GameContent& content) {
    if (options.mobile) {
        content.flags.isMobile = true;
    }
    if (options.desktop) {
        content.flags.isMobile = false;
    }
    if (options.tutorial) {
        content.flags.isNeedTutorial = *options.tutorial;
    }
    if (options.analytics) {
        content.flags.analyticIsActive = *options.analytics;
    }
    if (options.testBuild) {
        content.flags.isTestBuild = true;
    }
    if (options.language) {
        content.language = *options.language == "ru" ? TypeLanguage::RU : TypeLanguage::EN;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Ironworks: cut deposits, craft factories, build an industry."};
    cli.add_flag("--headless", options.headless, "no window and no audio device; fixed frame time");
    cli.add_option("--frames", options.frames, "stop after N frames")->check(PositiveWholeNumber);
    cli.add_option("--dt", options.dt, "frame time in seconds for headless runs")
        ->check(CLI::Validator(FrameTime, "between 0.0001 and 1 second"));
    cli.add_option("--data-dir", options.dataDir, "the persistent data folder")->check(Folder);
    cli.add_option("--content-dir", options.contentDir, "the folder of designer data")->check(Folder);
    cli.add_option("--lang", options.language, "override the system language")
        ->check(CLI::IsMember({"ru", "en"}));
    auto* mobile = cli.add_flag("--mobile", options.mobile, "on-screen controls");
    cli.add_flag("--desktop", options.desktop, "keyboard and mouse")->excludes(mobile);
    cli.add_option("--tutorial", options.tutorial, "the first-run tutorial: on or off")
        ->transform(CLI::CheckedTransformer(onOff, CLI::ignore_case));
    cli.add_option("--analytics", options.analytics, "analytics events: on or off")
        ->transform(CLI::CheckedTransformer(onOff, CLI::ignore_case));
    cli.add_flag("--test-build", options.testBuild, "the test panel's buttons work");
    cli.add_option("--dump-scene", options.dumpScene, "at exit, write the live scene as JSON to FILE");
    cli.add_flag("--autoplay", options.autoplay, "the built-in player plays the whole game");
    cli.add_option("--screenshot", options.screenshot, "after the last frame, write the window as a PNG");
    cli.add_option("--screenshots", options.screenshots,
                   "with --autoplay in a window: a PNG at each tutorial step and completed quest in DIR");
    cli.add_flag("--fullscreen", options.fullscreen, "full screen");
    cli.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(320, 16384));
    cli.add_option("--height", options.height, "window height in pixels")->check(CLI::Range(240, 16384));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 2;
    }

    Scenes::GameContent content;
    try {
        content = Scenes::LoadGameContent(options.contentDir);
    } catch (const Scenes::ContentError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
    ApplyOptions(options, content);

    Engine::ConsoleLogSink console;
    Engine::Log::AddSink(console);
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    long long frames = 0;
    int exitCode = 0;
    try {
        Engine::Runtime runtime;
        Engine::Platform& platform = Engine::Platform::Of(runtime);
        if (options.dataDir) {
            platform.SetPersistentDataPath(*options.dataDir);
        }
        // Two games on one folder would write over each other's saves; the second one stops here. A folder
        // that cannot be used is said at once, and the game is played without saving.
        Engine::FolderLock folderLock;
        std::string folderError;
        switch (folderLock.Take(platform.PersistentDataPath(), folderError)) {
            case Engine::FolderLock::Outcome::Held:
                break;
            case Engine::FolderLock::Outcome::HeldElsewhere:
                Engine::Log::Error("The data folder " + platform.PersistentDataPath() +
                                   " is in use by another running game");
                Engine::Log::RemoveSink(console);
                return 1;
            case Engine::FolderLock::Outcome::Unusable:
                Engine::Log::Error("The data folder cannot be used, so progress will not be saved: " +
                                   folderError);
                break;
        }
        std::unique_ptr<Frontend::DesktopGame> desktop;
        if (!options.headless) {
            desktop = std::make_unique<Frontend::DesktopGame>(runtime);
            const std::string error = desktop->Open(
                {options.width.value_or(1280), options.height.value_or(720), options.fullscreen});
            if (!error.empty()) {
                // A machine without a display still shows the game: the built-in player, headless.
                Engine::Log::Info("No display (" + error + "): playing the built-in player headless instead");
                desktop.reset();
                options.headless = true;
                options.autoplay = true;
            }
        }
        if (options.headless && (options.width || options.height)) {
            // Headless, the size is the screen the interface is laid out for.
            const glm::vec2 screen = Engine::Input::Of(runtime).ScreenSize();
            Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(
                {options.width ? static_cast<float>(*options.width) : screen.x,
                 options.height ? static_cast<float>(*options.height) : screen.y}));
        }
        Scenes::RegisterScenes(runtime, content);
        Autoplay::AutoPlayer* player = nullptr;
        if (options.autoplay) {
            Engine::GameObject& host = runtime.CreateObject("Autoplay");
            runtime.DontDestroyOnLoad(host);
            player = &host.AddComponent<Autoplay::AutoPlayer>();
        }
        Scenes::Boot(runtime);
        if (desktop) {
            Progress progress;
            frames = desktop->Run(
                options.frames, [] { return stopAsked != 0; },
                [&] {
                    if (player != nullptr && !options.screenshots.empty()) {
                        progress.Snap(*player, *desktop, options.screenshots, runtime.Time());
                    }
                });
            progress.Take(*desktop, options.screenshots);
        } else {
            while (!runtime.IsQuitRequested() && stopAsked == 0 &&
                   (!options.frames || frames < *options.frames)) {
                runtime.Step(options.dt);
                ++frames;
            }
        }
        Engine::Log::Info("Ran " + std::to_string(frames) + " frames, " + std::to_string(runtime.Time()) +
                          " s of game time");
        SaveOnQuit(runtime);
        if (player != nullptr && player->GetOutcome() == Autoplay::AutoPlayer::Outcome::Stuck) {
            exitCode = 1;
        }
        if (!options.screenshot.empty()) {
            if (!desktop) {
                Engine::Log::Error("No screenshot: there is no window to take it of");
            } else if (const std::string error = desktop->Screenshot(options.screenshot); !error.empty()) {
                Engine::Log::Error("Could not write the screenshot " + options.screenshot + ": " + error);
                exitCode = 1;
            }
        }
        if (!options.dumpScene.empty()) {
            if (const std::string error = Engine::SceneDump::Write(runtime, options.dumpScene);
                !error.empty()) {
                Engine::Log::Error("Could not write the scene dump to " + options.dumpScene + ": " + error);
                exitCode = 1;
            }
        }
    } catch (const std::exception& error) {
        // Hooks, routines and tweens report their own failures; anything that still gets here ends the run
        // with one line instead of an abort. The save on disk is whole either way.
        Engine::Log::Error(std::string("The game stopped: ") + error.what());
        exitCode = 1;
    }
    Engine::Log::RemoveSink(console);
    return exitCode;
}
