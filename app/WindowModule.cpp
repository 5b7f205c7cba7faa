#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace App {
namespace {

// Beside the program in a build tree, else where the install puts it under lib/; never from a search path,
// so nothing but the game's own module is loaded.
std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path beside = self.parent_path() / IRONWORKS_WINDOW_MODULE;
    if (std::filesystem::exists(beside, error)) {
        return beside;
    }
    return (self.parent_path() / IRONWORKS_INSTALLED_WINDOW_MODULE).lexically_normal();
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
