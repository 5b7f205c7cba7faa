// File operations that never leave a half-written file behind, and reading that never waits on odd files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Engine::Files {

// Writes to a temporary file in the same folder, flushes it to the disk, then renames it over `path`:
// a crash at any moment leaves either the old file or the new one. Creates the folder when missing.
// Returns an empty text on success, otherwise what went wrong.
std::string WriteAtomically(const std::string& path, const std::string& text);

// Moves `path` to `target`, or to "target.1", "target.2", … when that is taken, never replacing a file.
// Returns the name used, or an empty text on failure with `error` set.
std::string MoveAside(const std::string& path, const std::string& target, std::string& error);

// The whole text of `path` when it is a regular file (or a link to one) of at most `maxBytes`. A FIFO, a
// device, a folder or a larger file is refused without waiting on it or reading it; so is a missing one.
// Gives nothing on failure, with `error` set.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& error);

// Adds `text` at the end of `path`, creating it (and its folder) when missing. Like the reader, it never
// waits on what it opens: a FIFO, a device or a folder in the file's place is refused, not written to.
// Returns an empty text on success, otherwise what went wrong.
std::string AppendToFile(const std::string& path, const std::string& text);

}  // namespace Engine::Files
