// The content folder found from the program's own place on disk.
#include "app/ContentFolder.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/ProgramFolder.h"

namespace App {

std::string DefaultContentFolder() {
    const std::optional<std::filesystem::path> folder = ProgramFolder();
    if (!folder) {
        return "content";
    }
    std::error_code error;
    if (std::filesystem::is_directory(*folder / "content", error)) {
        return (*folder / "content").string();
    }
    return (*folder / IRONWORKS_INSTALLED_CONTENT).lexically_normal().string();
}

}  // namespace App
