#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/ProgramFolder.h"

namespace App {
namespace {

// Beside the program in a build tree, else where the install puts it under lib/; never from a search path,
// so nothing but the game's own module is loaded.
std::filesystem::path ModulePath() {
    const std::optional<std::filesystem::path> folder = ProgramFolder();
    if (!folder) {
        return {};
    }
    std::error_code error;
    if (std::filesystem::exists(*folder / IRONWORKS_WINDOW_MODULE, error)) {
        return *folder / IRONWORKS_WINDOW_MODULE;
    }
    return (*folder / IRONWORKS_INSTALLED_WINDOW_MODULE).lexically_normal();
}

}  // namespace

std::unique_ptr<Window> LoadWindow(Engine::Runtime& runtime, const Options& options,
                                   const std::string& dataFolder, std::string& error) {
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
        error = "the program cannot find its own place on disk";
        return nullptr;
    }
    // Kept for the rest of the process: the driver's and the sound's threads may outlive the window.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "the window's module " + path.string() + " cannot be loaded";
        return nullptr;
    }
    const auto make = reinterpret_cast<MakeWindow>(dlsym(module, makeWindowEntry));
    if (make == nullptr) {
        error = "the window's module " + path.string() + " has no " + makeWindowEntry;
        return nullptr;
    }
    return std::unique_ptr<Window>(make(runtime, options, dataFolder));
}

}  // namespace App
