#include "engine/core/FolderLock.h"

#include <fcntl.h>     // Required for: open
#include <sys/file.h>  // Required for: flock
#include <sys/stat.h>  // Required for: stat, fstat
#include <unistd.h>    // Required for: close

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

// The locks taken in this process, held or found unusable; a lock is listed from its take to its end.
struct Taken {
    std::mutex mutex;
    std::vector<const FolderLock*> locks;
};

Taken& TakenLocks() {
    static Taken taken;
    return taken;
}

// Whether `path` is still the file open as `descriptor`.
bool StillInPlace(const std::string& path, int descriptor) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FolderLock::~FolderLock() {
    if (registered) {
        Taken& taken = TakenLocks();
        const std::lock_guard guard(taken.mutex);
        std::erase(taken.locks, this);
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

void FolderLock::Register(const std::string& takenFolder) {
    Taken& taken = TakenLocks();
    const std::lock_guard guard(taken.mutex);
    folder = takenFolder;
    if (!registered) {
        taken.locks.push_back(this);
        registered = true;
    }
}

FolderLock::Standing FolderLock::StandingOf(const std::string& folder) {
    Taken& taken = TakenLocks();
    const std::lock_guard guard(taken.mutex);
    for (const FolderLock* lock : taken.locks) {
        if (lock->folder != folder) {
            continue;
        }
        if (lock->descriptor < 0) {
            return Standing::Unusable;
        }
        return StillInPlace(folder + "/" + fileName, lock->descriptor) ? Standing::Held : Standing::Lost;
    }
    return Standing::NotTaken;
}

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::string& error) {
    if (descriptor >= 0) {
        return Outcome::Held;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create the folder " + folder + ": " + code.message();
        Register(folder);
        return Outcome::Unusable;
    }
    const std::string path = folder + "/" + fileName;
    // Creating the lock file also shows that the folder takes new files, which every save needs.
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (opened < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        Register(folder);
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
        Register(folder);
        return Outcome::Unusable;
    }
    {
        const std::lock_guard guard(TakenLocks().mutex);
        descriptor = opened;
    }
    Register(folder);
    return Outcome::Held;
}

}  // namespace Engine
