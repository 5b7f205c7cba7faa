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

    // The file in the folder that carries the lock.
    static constexpr const char* fileName = "Game.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder when it is missing, then takes the lock without waiting for it.
    Outcome Take(const std::string& folder, std::string& error);
    bool IsHeld() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

}  // namespace Engine
