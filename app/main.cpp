// The ironworks executable: reads the command line, then runs the game's frame loop.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "game/scenes/Scenes.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::string dataDir;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Ironworks: cut deposits, craft factories, build an industry."};
    cli.add_flag("--headless", options.headless, "no window and no audio device; fixed frame time");
    cli.add_option("--frames", options.frames, "stop after N frames")->check([](const std::string& value) {
        return value.find_first_not_of("0123456789") == std::string::npos && value.size() < 18 &&
                       std::stoll(value) > 0
                   ? std::string()
                   : std::string("expects a whole number of frames above 0");
    });
    cli.add_option("--dt", options.dt, "frame time in seconds for headless runs")
        ->check(CLI::Range(1e-4, 1.0).description("between 0.0001 and 1 second"));
    cli.add_option("--data-dir", options.dataDir, "the persistent data folder");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 2;
    }

    Engine::ConsoleLogSink console;
    Engine::Log::AddSink(console);
    if (!options.headless) {
        Engine::Log::Error("This build runs headless only: start it with --headless");
        Engine::Log::RemoveSink(console);
        return 2;
    }
    if (!options.dataDir.empty()) {
        Engine::Platform::SetPersistentDataPath(options.dataDir);
    }

    long long frames = 0;
    {
        Engine::Runtime runtime;
        Scenes::RegisterScenes(runtime);
        Scenes::Boot(runtime);
        while (!Engine::Platform::IsQuitRequested() && (!options.frames || frames < *options.frames)) {
            runtime.Step(options.dt);
            ++frames;
        }
        Engine::Log::Info("Ran " + std::to_string(frames) + " frames, " + std::to_string(runtime.Time()) +
                          " s of game time");
    }
    Engine::Log::RemoveSink(console);
    return 0;
}
