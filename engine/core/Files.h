// File operations that never leave a half-written file behind.
#pragma once

#include <string>

namespace Engine::Files {

// Writes to a temporary file in the same folder, flushes it to the disk, then renames it over `path`:
// a crash at any moment leaves either the old file or the new one. Creates the folder when missing.
// Returns an empty text on success, otherwise what went wrong.
std::string WriteAtomically(const std::string& path, const std::string& text);

// Moves `path` to `target`, or to "target.1", "target.2", … when that is taken, never replacing a file.
// Returns the name used, or an empty text on failure with `error` set.
std::string MoveAside(const std::string& path, const std::string& target, std::string& error);

}  // namespace Engine::Files
