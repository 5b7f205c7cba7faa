/*
 * Reads, replaces, appends to and moves files through POSIX calls, reporting failures as text
 * instead of throwing its own errors. A replacement goes through a temporary file that is written,
 * flushed and renamed, in that order, after which the folder is flushed too. Reading and appending
 * open without blocking, then check the opened descriptor itself, so the file checked is the file
 * used. Every path that opens a descriptor closes it before returning.
 */
#include "engine/core/Files.h"

#include <fcntl.h>     // Required for: open
#include <sys/stat.h>  // Required for: fstat
#include <unistd.h>    // Required for: read, write, fsync, close, getpid

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine::Files {
namespace {

// Reads errno, so it has to run before any close or unlink, which may overwrite the value.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    // An empty folder means the path had no folder part, so the current directory is flushed. A
    // failure here is not reported, as the rename has already taken place.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Creates the folder when missing; an empty text on success, otherwise what went wrong.
std::string MakeFolder(const std::filesystem::path& folder) {
    std::error_code code;
    // A bare file name has an empty parent, for which there is nothing to create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, code);
    }
    return code ? "cannot create the folder " + folder.string() + ": " + code.message() : std::string();
}

// Writes the whole text, as many steps as it takes; false with errno set on failure.
bool WriteAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(descriptor, text.data() + written, text.size() - written);
        if (step < 0 && errno != EINTR) {
            return false;
        }
        // A write may take only part of the text, and the next round goes on from there. An
        // interrupted one returns -1, which counts as 0 bytes and is tried again.
        written += static_cast<std::size_t>(std::max<ssize_t>(step, 0));
    }
    return true;
}

}  // namespace

std::string WriteAtomically(const std::string& path, const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (std::string error = MakeFolder(folder); !error.empty()) {
        return error;
    }
    // Kept beside the target because a rename cannot cross file systems; the process id keeps two
    // processes from writing the same temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return SystemError("cannot create " + temporary);
    }
    if (!WriteAll(descriptor, text)) {
        const std::string error = SystemError("cannot write " + temporary);
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    }
    // The contents must reach the disk before the rename does, or a crash could leave the new name
    // on an incomplete file.
    if (::fsync(descriptor) != 0) {
        const std::string error = SystemError("cannot flush " + temporary);
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    }
    ::close(descriptor);
    // The rename replaces an existing target in one step, so a reader opening the path finds
    // either the old file or the new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = SystemError("cannot replace " + path);
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return {};
}

std::string AppendToFile(const std::string& path, const std::string& text) {
    if (std::string error = MakeFolder(std::filesystem::path(path).parent_path()); !error.empty()) {
        return error;
    }
    const std::string notRegular = path + " is not a regular file";
    // Without O_NONBLOCK, opening a FIFO for writing waits for a reader that may never come.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // A FIFO with no reader refuses the open itself.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return notRegular;
        }
        return SystemError("cannot open " + path);
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const std::string error = SystemError("cannot write " + path);
        ::close(descriptor);
        return error;
    }
    // A FIFO that has a reader, or a device, can open without an error, so the type is checked
    // again on the descriptor before anything is written.
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return notRegular;
    }
    const bool wrote = WriteAll(descriptor, text);
    // The message is built before the close, while errno still belongs to the failed write.
    const std::string error = wrote ? std::string() : SystemError("cannot write " + path);
    ::close(descriptor);
    return error;
}

std::string MoveAside(const std::string& path, const std::string& target, std::string& error) {
    std::string name = target;
    std::error_code code;
    // A symbolic link whose target is missing does not count as existing, so links are tested
    // separately; otherwise the rename would replace one.
    for (int suffix = 1; std::filesystem::exists(name, code) || std::filesystem::is_symlink(name, code);
         ++suffix) {
        // Built from the target each time, so the names run "old", "old.1", "old.2" and not
        // "old.1.2".
        name = target + "." + std::to_string(suffix);
    }
    std::filesystem::rename(path, name, code);
    if (code) {
        error = "cannot move " + path + " aside: " + code.message();
        return {};
    }
    SyncFolder(std::filesystem::path(name).parent_path());
    return name;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string& error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = SystemError("cannot open " + path);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        error = SystemError("cannot read " + path);
        ::close(descriptor);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        ::close(descriptor);
        return std::nullopt;
    }
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses a file already known to be too large before any memory is set aside for it.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = tooLarge;
        ::close(descriptor);
        return std::nullopt;
    }
    // One byte more than the size is asked for, so a file that grew since fstat is read on to its end.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t read = 0;
    // Reading may go one byte past the limit, and that extra byte is what shows the file to be too
    // large.
    while (read <= maxBytes) {
        if (read == text.size()) {
            // For a 10-byte file the buffer starts at 11; if all 11 are filled, it grows to 22, or
            // to maxBytes + 1 when that is less. There is thus always room to read into, and a
            // result of 0 can only mean the end of the file.
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t step = ::read(descriptor, text.data() + read, text.size() - read);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            error = SystemError("cannot read " + path);
            ::close(descriptor);
            return std::nullopt;
        }
        if (step == 0) {
            break;
        }
        read += static_cast<std::size_t>(step);
    }
    ::close(descriptor);
    if (read > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    // Cuts off the unused zero bytes, which also covers a file that shrank after its size was
    // taken.
    text.resize(read);
    return text;
}

}  // namespace Engine::Files
