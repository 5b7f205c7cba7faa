/*
 * Swaps the process's descriptor 2 for /dev/null and back, which silences writes that bypass stdio
 * too.
 */
#include "frontend/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Frontend {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved >= 0) {
        // Flushed before the restore, or text buffered while quiet would reach the real stream.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
}

}  // namespace Frontend
