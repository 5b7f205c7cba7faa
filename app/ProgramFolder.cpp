/*
 * Reads the link /proc/self/exe, which Linux points at the running executable, and returns the
 * folder around it.
 */
#include "app/ProgramFolder.h"

#include <system_error>

namespace App {

std::optional<std::filesystem::path> ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return self.parent_path();
}

}  // namespace App
