/*
 * Writes a problem report between two frames. AfterFrame asks whether one was requested and, if
 * so, Write picks a free folder name, has the game save, gathers the facts and puts the files down
 * one after another. The first file that fails stops the ones after it. The outcome goes out
 * through OnWritten: the report's name when it was written, an empty string when it was not.
 */
#include "app/ProblemReport.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "app/Version.h"
#include "app/Window.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProblemReports.h"
#include "engine/core/Runtime.h"
#include "engine/tools/InputRecorder.h"
#include "game/core/Types.h"
#include "game/scenes/Game.h"
#include "game/services/AppManager.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// "reports/2026-12-25_12-30-05", or with "-2", "-3", … when two come in one second.
std::string FreeFolderName(const std::string& dataFolder) {
    // The name is relative to the data folder, which is the form OnWritten passes on. Local time
    // is used, to the second; the stamp takes 19 characters and its ending zero, well within the
    // 32.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
    std::string name = std::string("reports/") + stamp;
    std::error_code ignored;
    // The count starts at 2 because the plain name is the first report of that second. An error
    // while looking counts as "not there" and ends the loop.
    for (int i = 2; fs::exists(dataFolder + "/" + name, ignored); ++i) {
        name = std::string("reports/") + stamp + "-" + std::to_string(i);
    }
    return name;
}

// A size with a side of zero or less is written as null, so a reader does not take it for a real
// one.
Json Size(glm::ivec2 size) {
    return size.x > 0 && size.y > 0 ? Json::array({size.x, size.y}) : Json(nullptr);
}

}  // namespace

// The runtime and the log are held by reference and must outlive the reporter. The content's hash
// is handed in ready-made and goes unchanged into each report.
ProblemReporter::ProblemReporter(Engine::Runtime& runtime, std::string dataFolder,
                                 const Engine::RecentLog& log, std::string contentHash)
    : runtime(runtime), dataFolder(std::move(dataFolder)), log(log), contentHash(std::move(contentHash)) {}

void ProblemReporter::AfterFrame(Window* window) {
    if (Engine::ProblemReports::Of(runtime).Take()) {
        Write(window);
    }
}

void ProblemReporter::Write(Window* window) {
    const std::string name = FreeFolderName(dataFolder);
    const std::string folder = dataFolder + "/" + name;
    // The save as it stands, on disk first: the same save a quit at this frame would leave, so a replay of
    // the report ends on it.
    Scenes::SaveOnQuit(runtime);
    // Read only after the save above, or the report would carry the state of an earlier save.
    const auto [save, settingsFile] = StateOf(dataFolder);
    const auto* settings = runtime.FindComponent<Core::SettingsManager>();
    // The settings in memory win over the file, which may be behind them; the file serves when the
    // runtime has no settings component.
    const std::optional<std::string> settingsNow =
        settings != nullptr ? std::optional(Core::SettingsToJson(settings->Get())) : settingsFile;
    const auto* app = runtime.FindComponent<Core::AppManager>();
    const auto* localizator = runtime.FindComponent<Localization::Localizator>();
    // What cannot be known is null: the renderer, the GL version and the screen without a window,
    // the language without a localizator. "window" then falls back to the size the input holds,
    // and the layout without an application manager reads "desktop".
    Json facts{{"game", GameVersion()},
               {"renderer", window != nullptr ? Json(window->RendererName()) : Json(nullptr)},
               {"glVersion", window != nullptr ? Json(window->GlVersion()) : Json(nullptr)},
               {"screen", window != nullptr ? Size(window->ScreenSize()) : Json(nullptr)},
               {"window", window != nullptr ? Size(window->WindowSize())
                                            : Size(glm::ivec2(Engine::Input::Of(runtime).ScreenSize()))},
               {"content", contentHash},
               {"layout", app != nullptr && app->IsMobile() ? "mobile" : "desktop"},
               {"language", localizator == nullptr                           ? Json(nullptr)
                            : localizator->GetLanguage() == TypeLanguage::RU ? Json("ru")
                                                                             : Json("en")},
               {"frame", runtime.FrameCount()},
               {"time", runtime.Time()}};

    std::string error;
    // Once `error` is set, later calls do nothing, so the message kept is that of the first
    // failure.
    const auto put = [&](const char* file, const std::string& text) {
        if (error.empty()) {
            error = Engine::Files::WriteAtomically(folder + "/" + file, text);
        }
    };
    put("report.json", facts.dump(2) + "\n");
    // With no save on disk the file is left out, not written empty.
    if (save) {
        put("SaveGame.json", *save);
    }
    if (settingsNow) {
        put("Settings.json", *settingsNow);
    }
    put("log.txt", log.Text());
    put("input.jsonl", Engine::InputRecorder::Of(runtime).Held());
    // The picture is the one part a report can do without: a failure is logged and the report
    // still counts as written. log.txt is already on disk by then, so that line is not in it.
    if (error.empty() && window != nullptr) {
        if (const std::string shot = window->Screenshot(folder + "/screenshot.png"); !shot.empty()) {
            Engine::Log::Error("The problem report goes without its screenshot: " + shot);
        }
    }
    if (!error.empty()) {
        Engine::Log::Error("Could not write the problem report to " + folder + ": " + error);
        Engine::ProblemReports::Of(runtime).OnWritten.Raise(std::string());
        return;
    }
    Engine::Log::Info("Problem report written to " + folder);
    Engine::ProblemReports::Of(runtime).OnWritten.Raise(name);
}

}  // namespace App
