#include "app/WindowedRun.h"

#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "frontend/DisplayLoss.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/Game.h"
#include "game/services/SettingsManager.h"

namespace App {
namespace {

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

}  // namespace

WindowedRun::WindowedRun(Engine::Runtime& runtime, const Options& options, const std::string& dataFolder)
    : runtime(runtime), options(options), desktop(runtime, dataFolder + "/screenshots") {
    Frontend::DisplayLoss::SetOnLost([&runtime] {
        Engine::Log::Error("The display was lost: saving and quitting");
        Scenes::SaveOnQuit(runtime);
    });
}

WindowedRun::~WindowedRun() {
    Frontend::DisplayLoss::SetOnLost(nullptr);
}

std::string WindowedRun::OpenFrameLog() {
    return options.frameLog.empty() ? std::string() : desktop.LogFrames(options.frameLog);
}

std::string WindowedRun::Open() {
    return desktop.Open({options.width.value_or(1280), options.height.value_or(720), options.fullscreen});
}

long long WindowedRun::Run(const Autoplay::AutoPlayer* player, const std::function<bool()>& stop,
                           const StepHooks& hooks) {
    Progress progress;
    // The settings' full screen, from the frame the settings are there and at every change after; F11 still
    // switches for the moment without changing them.
    std::optional<bool> fullscreen;
    const long long steps =
        desktop.Run(options.frames, stop,
                    [&] {
                        if (const auto* settings = runtime.FindComponent<Core::SettingsManager>();
                            settings != nullptr && fullscreen != settings->Get().fullscreen) {
                            fullscreen = settings->Get().fullscreen;
                            desktop.SetFullscreen(*fullscreen || options.fullscreen);
                        }
                        if (player != nullptr && !options.screenshots.empty()) {
                            progress.Snap(*player, desktop, options.screenshots, runtime.Time());
                        }
                    },
                    {hooks.before, hooks.after});
    progress.Take(desktop, options.screenshots);
    return steps;
}

}  // namespace App

// What the program looks up once it has loaded the module.
extern "C" App::Window* IronworksMakeWindow(Engine::Runtime& runtime, const App::Options& options,
                                            const std::string& dataFolder) {
    return new App::WindowedRun(runtime, options, dataFolder);
}
