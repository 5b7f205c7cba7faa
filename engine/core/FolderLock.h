// One game per data folder: an advisory lock on a file in the folder, held while the game runs and let go by
// the system when the process ends, however it ends.
#pragma once

#include <string>

namespace Engine {

class FolderLock {
public:
    enum class Outcome {
        Held,
        // Another running game holds it.
        HeldElsewhere,
        // The folder cannot be made, written or locked; `error` says why.
        Unusable,
    };

    // How this process stands with a folder's lock.
    enum class Standing {
        // No lock of this process names the folder.
        NotTaken,
        Held,
        // Held, but the lock file is no longer the one in the folder: the folder was removed or replaced.
        Lost,
        // The take found the folder unusable.
        Unusable,
    };

    // The file in the folder that carries the lock.
    static constexpr const char* fileName = "Game.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder when it is missing, then takes the lock without waiting for it.
    Outcome Take(const std::string& folder, std::string& error);
    bool IsHeld() const { return descriptor >= 0; }

    // Asked before every write into the folder, from any thread; `folder` as given to Take().
    static Standing StandingOf(const std::string& folder);

private:
    // Keeps this lock in the process's list of taken folders.
    void Register(const std::string& takenFolder);

    int descriptor = -1;
    std::string folder;
    bool registered = false;
};

}  // namespace Engine
