#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <map>
#include <system_error>

#include "engine/core/Platform.h"

namespace App {
namespace {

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

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Ironworks: cut deposits, craft factories, build an industry."};
    cli.add_flag("--headless", options.headless, "no window and no audio device; fixed frame time");
    cli.add_option("--frames", options.frames, "stop after N frames; in a window, after N steps of 1/60 s")
        ->check(PositiveWholeNumber);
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
    cli.add_option(
        "--frame-log", options.frameLog,
        "in a window: each frame's step, drawing, swap and work times and draw calls, as CSV to FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 2;
    }
    if (options.headless && !options.frameLog.empty()) {
        std::cerr << "error: --frame-log: times a window's frames; a --headless run has none\n";
        return 2;
    }
    return std::nullopt;
}

Scenes::ContentOptions ContentOptionsOf(const Options& options) {
    Scenes::ContentOptions content{.folder = options.contentDir,
                                   .isNeedTutorial = options.tutorial,
                                   .analyticIsActive = options.analytics};
    if (options.mobile || options.desktop) {
        content.isMobile = options.mobile;
    }
    if (options.testBuild) {
        content.isTestBuild = true;
    }
    if (options.language) {
        content.language = *options.language == "ru" ? TypeLanguage::RU : TypeLanguage::EN;
    }
    return content;
}

std::string DataFolderOf(const Options& options) {
    if (!options.dataDir) {
        return Engine::Platform::DefaultDataPath();
    }
    // "data/" is the folder "data": its files and the lines that name it say it one way.
    std::string folder = *options.dataDir;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace App
