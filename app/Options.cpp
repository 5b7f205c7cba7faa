/*
 * Turns the command line into an Options value, and that value into what the game takes.
 * ParseOptions lets CLI11 fill the fields while the validators check each text, then gives the
 * whole to Mismatch, which refuses switches that do not fit together. ContentOptionsOf and
 * DataFolderOf read the finished Options afterwards. Each validator answers with an empty string
 * for a good value and with the error's text for a bad one, as the library expects.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/Version.h"
#include "engine/core/Platform.h"

namespace App {
namespace {

// What a person typed, as an error line shows it: on one line and not longer than a line.
std::string Echo(const std::string& value) {
    // Counted in bytes: a text of 100 letters is shown as its first 80 and "...", one of exactly
    // 80 is shown whole.
    constexpr std::size_t longest = 80;
    std::string shown = value.substr(0, longest);
    // A newline or an escape character becomes '?', which keeps the error on its one line. The
    // parameter is an unsigned char because iscntrl is undefined for the negative values a plain
    // char can hold.
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char c) { return std::iscntrl(c) != 0; }, '?');
    return value.size() > longest ? shown + "..." : shown;
}

// The library's own lines echo what was typed as they found it: every long word is cut the same way.
std::string EchoEach(const std::string& message) {
    std::string shown;
    std::string word;
    // The added space ends the last word, which would otherwise never reach `shown`. Only spaces
    // part words, so a newline stays inside its word and Echo replaces it.
    for (const char c : message + ' ') {
        if (c != ' ') {
            word += c;
            continue;
        }
        shown += (shown.empty() ? "" : " ") + Echo(word);
        word.clear();
    }
    return shown;
}

// At most 17 digits, so the std::stoll that follows in the callers cannot overflow a long long.
// Signs, spaces and points are refused: "-5", "+5" and "5.0" all fail.
bool Digits(const std::string& value) {
    return !value.empty() && value.size() < 18 && value.find_first_not_of("0123456789") == std::string::npos;
}

// Digits is asked first because std::stoll throws on a text that holds no number. "0" and "000"
// get past Digits and fail the comparison.
std::string PositiveWholeNumber(const std::string& value) {
    return Digits(value) && std::stoll(value) > 0 ? std::string()
                                                  : std::string("expects a whole number of frames above 0");
}

// NaN passes every range check made of comparisons, so the text is read as a number and held to the range.
std::string FrameTime(const std::string& value) {
    double seconds = 0.0;
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, seconds);
    // The whole text must be used up, so "0.02s" fails on its last letter. The range is written as
    // what must hold, not as what must not: both comparisons are false for NaN, and "nan" is
    // refused.
    const bool inRange = fault == std::errc() && stop == end && seconds >= 1e-4 && seconds <= 1.0;
    return inRange ? std::string() : std::string("expects a frame time between 0.0001 and 1 second");
}

// Paths are built as the folder, a slash and a name, so an empty folder would point at the root of
// the disk.
std::string Folder(const std::string& value) {
    return value.empty() ? std::string("expects a folder, not an empty text") : std::string();
}

// Both limits are allowed values: with 320 and 16384, "320" passes, "319" is told it is outside
// the sizes and "12px" that it is not a number. The lambda copies the limits because it runs
// during the parse, after this function has returned.
CLI::Validator Pixels(int least, int most) {
    return CLI::Validator(
        [least, most](const std::string& value) {
            const std::string range = " from " + std::to_string(least) + " to " + std::to_string(most);
            if (!Digits(value)) {
                return Echo(value) + " is not a number: expects a whole number of pixels" + range;
            }
            const long long pixels = std::stoll(value);
            return pixels >= least && pixels <= most
                       ? std::string()
                       : Echo(value) + " is outside the window sizes it takes:" + range + " pixels";
        },
        "PIXELS");
}

// One of a few words, in any case; the error names them all.
CLI::Validator OneOf(std::vector<std::string> words) {
    // The lambda keeps its own copy of the words, since it outlives the parameter.
    return CLI::Validator(
        [words](const std::string& value) {
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (std::find(words.begin(), words.end(), lower) != words.end()) {
                return std::string();
            }
            std::string listed;
            // The first word has nothing before it, the last one has " or ", those between a
            // comma: two words read "ru or en", three would read "a, b or c".
            for (std::size_t i = 0; i < words.size(); ++i) {
                listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
            }
            return "takes " + listed + ", not " + Echo(value);
        },
        "WORD");
}

// A replay is the recorded run again: what made the run is the recording's to say.
std::optional<std::string> ReplayMismatch(const Options& options, bool dtGiven) {
    // Without a replay the only fault to find here is a --watch with nothing to show; the other
    // checks below all assume a recording.
    if (options.replay.empty()) {
        return options.watch
                   ? std::optional<std::string>("--watch: shows a --replay in a window; there is none")
                   : std::nullopt;
    }
    if (options.autoplay) {
        return "--autoplay: a --replay plays the recording's input, not the built-in player";
    }
    if (options.headless && options.watch) {
        return "--watch: shows the replay in a window; a --headless run has none";
    }
    // The optional fields are asked whether they were given, not what they hold, because
    // "--tutorial off" contradicts a recording as much as "on" does. The frame time has a default,
    // so its value cannot tell and the parser's count comes in as `dtGiven`.
    const bool set[] = {options.mobile,
                        options.desktop,
                        options.language.has_value(),
                        options.tutorial.has_value(),
                        options.analytics.has_value(),
                        options.testBuild,
                        dtGiven,
                        options.width.has_value(),
                        options.height.has_value()};
    if (std::find(std::begin(set), std::end(set), true) != std::end(set)) {
        return "--replay: the layout, the language, the flags, the frame time and the screen size are the "
               "recording's";
    }
    return std::nullopt;
}

// The switches that only mean something with a window, or only without one.
std::optional<std::string> Mismatch(const Options& options, bool dtGiven) {
    // The replay's faults go first, so a --dt given with --replay is told that the recording sets
    // it, not that it needs --headless.
    if (std::optional<std::string> replay = ReplayMismatch(options, dtGiven)) {
        return replay;
    }
    if (options.headless && !options.frameLog.empty()) {
        return "--frame-log: times a window's frames; a --headless run has none";
    }
    if (options.headless && options.fullscreen) {
        return "--fullscreen: fills the screen with the window; a --headless run has none";
    }
    if (options.headless && !options.screenshots.empty()) {
        return "--screenshots: pictures the window; a --headless run has none";
    }
    // A --dt equal to the default is refused here too, since what counts is that it was typed.
    if (!options.headless && dtGiven) {
        return "--dt: sets the frame time of --headless runs; a window plays at the real frame time";
    }
    return std::nullopt;
}

}  // namespace

// An empty result means that the run goes on. `options` is filled as the parse proceeds, so after
// an exit code it may hold only part of the command line.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Ironworks: cut deposits, craft factories, build an industry."};
    // The library writes straight into the fields bound here; a switch that is not typed leaves
    // its field at the default from Options.
    cli.add_flag("--headless", options.headless, "no window and no audio device; fixed frame time");
    cli.add_option("--frames", options.frames, "stop after N frames; in a window, after N steps of 1/60 s")
        ->check(PositiveWholeNumber);
    // The option is kept so that its count can be asked after the parse.
    const CLI::Option* dt = cli.add_option("--dt", options.dt, "frame time in seconds for headless runs")
                                ->check(CLI::Validator(FrameTime, "between 0.0001 and 1 second"));
    cli.add_option("--data-dir", options.dataDir, "the persistent data folder")->check(Folder);
    cli.add_option("--content-dir", options.contentDir, "the folder of designer data")->check(Folder);
    cli.add_option("--lang", options.language, "override the system language")->check(OneOf({"ru", "en"}));
    auto* mobile = cli.add_flag("--mobile", options.mobile, "on-screen controls");
    // Typing both layouts is a parse error, so ContentOptionsOf can take the layout from `mobile`
    // alone.
    cli.add_flag("--desktop", options.desktop, "keyboard and mouse")->excludes(mobile);
    cli.add_option("--tutorial", options.tutorial, "the first-run tutorial: on or off")
        ->check(OneOf({"on", "off"}));
    cli.add_option("--analytics", options.analytics, "analytics events: on or off")
        ->check(OneOf({"on", "off"}));
    cli.add_flag("--test-build", options.testBuild, "the test panel's buttons work");
    cli.add_option("--dump-scene", options.dumpScene, "at exit, write the live scene as JSON to FILE");
    cli.add_flag("--autoplay", options.autoplay, "the built-in player plays the whole game");
    cli.add_option("--screenshot", options.screenshot, "after the last frame, write the window as a PNG");
    cli.add_option("--screenshots", options.screenshots,
                   "with --autoplay in a window: a PNG at each tutorial step and completed quest in DIR");
    cli.add_flag("--fullscreen", options.fullscreen, "full screen");
    cli.add_option("--width", options.width, "window width in pixels")->check(Pixels(320, 16384));
    cli.add_option("--height", options.height, "window height in pixels")->check(Pixels(240, 16384));
    cli.add_option(
        "--frame-log", options.frameLog,
        "in a window: each frame's step, drawing, swap and work times and draw calls, as CSV to FILE");
    cli.add_option("--record", options.record, "write the run's input events to FILE as they happen");
    cli.add_option("--replay", options.replay,
                   "play a recording back, headless, and print its frames and save's hash")
        ->check(CLI::ExistingFile);
    cli.add_flag("--watch", options.watch, "with --replay: show it in a window at real time");
    bool version = false;
    cli.add_flag("--version", version, "the game's version and the commit it was built from");
    try {
        // The library reports by throwing, the request for help included. Both special cases
        // derive from ParseError, so their handlers must stand before the general one or it would
        // catch them.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ExtrasError&) {
        // The first unknown word is named by itself, which gives a shorter line than the library's
        // list of them all.
        const std::vector<std::string> extras = cli.remaining();
        std::cerr << "error: " << Echo(extras.empty() ? std::string() : extras.front())
                  << ": not an option of the game (--help lists them)\n";
        return 2;
    } catch (const CLI::ParseError& error) {
        std::cerr << "error: " << EchoEach(error.what()) << '\n';
        return 2;
    }
    // Asked before Mismatch, so --version answers even beside switches that would not fit
    // together; a text the parser refuses still ends in an error.
    if (version) {
        std::cout << "ironworks " << GameVersion() << '\n';
        return 0;
    }
    if (const std::optional<std::string> mismatch = Mismatch(options, dt->count() > 0)) {
        std::cerr << "error: " << *mismatch << '\n';
        return 2;
    }
    return std::nullopt;
}

Scenes::ContentOptions ContentOptionsOf(const Options& options) {
    Scenes::ContentOptions content{.folder = options.contentDir,
                                   .isNeedTutorial = options.tutorial,
                                   .analyticIsActive = options.analytics};
    // With neither switch the field stays unset and the content's own layout holds. With --desktop
    // it is set to false, which is not the same as unset.
    if (options.mobile || options.desktop) {
        content.isMobile = options.mobile;
    }
    // The switch can only turn the test build on; without it the field is left unset, not set to
    // false.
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
    // Several slashes go as well, "data//" becoming "data", but the last character always stays,
    // so "/" remains the root and does not become an empty path.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace App
