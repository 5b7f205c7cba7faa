#include "app/Version.h"

#include "BuildCommit.h"  // Required for: IRONWORKS_COMMIT, written by the build

namespace App {

std::string GameVersion() {
    return std::string(IRONWORKS_VERSION) + " (commit " + IRONWORKS_COMMIT + ")";
}

}  // namespace App
