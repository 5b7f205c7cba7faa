// Finds and loads the window's module, from the program's own place on disk.
#pragma once

#include <memory>
#include <string>

#include "app/Window.h"

namespace App {

// The window, not yet open; null with the reason in `error` when the module cannot be loaded.
std::unique_ptr<Window> LoadWindow(Engine::Runtime& runtime, const Options& options,
                                   const std::string& dataFolder, std::string& error);

}  // namespace App
