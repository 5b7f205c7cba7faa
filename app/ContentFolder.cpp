// The content folder found from the program's own place on disk.
#include "app/ContentFolder.h"

#include <filesystem>
#include <system_error>

namespace App {

std::string DefaultContentFolder() {
    // The link names the program itself, whatever folder or symlink it was started from.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "content";
    }
    const std::filesystem::path folder = self.parent_path();
    if (std::filesystem::is_directory(folder / "content", error)) {
        return (folder / "content").string();
    }
    return (folder / IRONWORKS_INSTALLED_CONTENT).lexically_normal().string();
}

}  // namespace App
