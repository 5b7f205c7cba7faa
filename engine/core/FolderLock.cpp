#include "engine/core/FolderLock.h"

#include <fcntl.h>     // Required for: open
#include <sys/file.h>  // Required for: flock
#include <unistd.h>    // Required for: close

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::string& error) {
    if (descriptor >= 0) {
        return Outcome::Held;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create the folder " + folder + ": " + code.message();
        return Outcome::Unusable;
    }
    const std::string path = folder + "/" + fileName;
    // Creating the lock file also shows that the folder takes new files, which every save needs.
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (opened < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return Outcome::Unusable;
    }
    // A lock of the open file, not of the process: a second take in this same process is refused too.
    while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const int fault = errno;
        ::close(opened);
        if (fault == EWOULDBLOCK) {
            return Outcome::HeldElsewhere;
        }
        error = "cannot lock " + path + ": " + std::strerror(fault);
        return Outcome::Unusable;
    }
    descriptor = opened;
    return Outcome::Held;
}

}  // namespace Engine
