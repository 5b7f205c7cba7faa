// Where each window frame's time went, one CSV line a frame, for measuring the game on a real display.
#pragma once

#include <string>

namespace Frontend {

// One frame's parts, in milliseconds, and the draw calls it made.
struct FrameTimes {
    double stepMs = 0.0;   // the game's steps
    double sceneMs = 0.0;  // the 3D world's submission
    double uiMs = 0.0;     // the interface's drawing
    double swapMs = 0.0;   // the buffer swap
    double workMs = 0.0;   // the whole frame without the pacing sleep
    int draws = 0;
};

class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Creates the file and writes the header; the reason it cannot, else empty.
    std::string Open(const std::string& path);
    bool IsOpen() const { return file >= 0; }

    // The next frame's line.
    void Write(const FrameTimes& times);

private:
    int file = -1;
    long long frame = 0;
};

}  // namespace Frontend
