#include "frontend/FrameLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Frontend {
namespace {

constexpr char header[] = "frame,step_ms,scene_ms,ui_ms,swap_ms,work_ms,draws\n";

// A whole line in one write and no buffer of our own: a run killed at any moment leaves whole lines.
bool WriteLine(int file, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FrameLog::~FrameLog() {
    if (file >= 0) {
        ::close(file);
    }
}

std::string FrameLog::Open(const std::string& path) {
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return std::strerror(errno);
    }
    if (!WriteLine(file, header, sizeof(header) - 1)) {
        const std::string reason = std::strerror(errno);
        ::close(file);
        file = -1;
        return reason;
    }
    return {};
}

void FrameLog::Write(const FrameTimes& times) {
    if (file < 0) {
        return;
    }
    char line[160];
    const int size =
        std::snprintf(line, sizeof(line), "%lld,%.3f,%.3f,%.3f,%.3f,%.3f,%d\n", ++frame, times.stepMs,
                      times.sceneMs, times.uiMs, times.swapMs, times.workMs, times.draws);
    // A disk that fills up ends the log, not the game.
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof(line) ||
        !WriteLine(file, line, static_cast<std::size_t>(size))) {
        ::close(file);
        file = -1;
    }
}

}  // namespace Frontend
