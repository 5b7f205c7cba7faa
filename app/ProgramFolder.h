// The running program's own folder, which the content and the window's module are found from.
#pragma once

#include <filesystem>
#include <optional>

namespace App {

// The folder of the program itself, whatever folder or symlink it was started from; nothing when the system
// will not say.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace App
