#include "engine/tools/InputRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace Engine {

InputRecorder::InputRecorder(Runtime& runtime) : runtime(runtime) {}

// The input's watch is left as it is: services go with the runtime, when no frame runs any more.
InputRecorder::~InputRecorder() {
    if (file >= 0) {
        ::close(file);
    }
}

void InputRecorder::Begin(Recording::Header start, StateNow now) {
    header = std::move(start);
    stateNow = std::move(now);
    states.push_back({header.startFrame, header.save, header.settings});
    Input::Of(runtime).Watch([this](long long frame, const InputEvent& event) { Take(frame, event); });
}

std::string InputRecorder::RecordTo(const std::string& path) {
    // Never waits on what it opens, and writes only into a plain file.
    const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (opened < 0) {
        return std::strerror(errno);
    }
    struct stat facts {};
    if (::fstat(opened, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        ::close(opened);
        return "it is not a regular file";
    }
    if (file >= 0) {
        ::close(file);
    }
    file = opened;
    fileName = path;
    Write(Recording::HeaderText(header));
    return {};
}

void InputRecorder::End() {
    if (file < 0) {
        return;
    }
    Write(Recording::EndText(runtime.FrameCount()));
    if (file >= 0) {
        ::close(file);
        file = -1;
    }
}

void InputRecorder::Take(long long frame, const InputEvent& event) {
    TakeState(frame);
    if (file >= 0) {
        Write(Recording::EventText(frame, event));
    }
    held.push_back({frame, event});
}

void InputRecorder::TakeState(long long frame) {
    // Taken as a frame begins: what the files hold then is the state after the frame before.
    const double dt = header.dt;
    const auto framesOf = [dt](double seconds) { return static_cast<long long>(std::llround(seconds / dt)); };
    if (stateNow && frame - 1 - states.back().frame >= framesOf(stateEverySeconds)) {
        auto [save, settings] = stateNow();
        states.push_back({frame - 1, std::move(save), std::move(settings)});
    }
    // The memory starts from the earliest state inside the half hour.
    while (states.size() > 1 && states.front().frame < frame - framesOf(heldSeconds)) {
        states.pop_front();
    }
    while (!held.empty() && held.front().frame <= states.front().frame) {
        held.pop_front();
    }
}

std::string InputRecorder::Held() const {
    Recording::Header from = header;
    if (!states.empty()) {
        from.startFrame = states.front().frame;
        from.save = states.front().save;
        from.settings = states.front().settings;
    }
    std::string text = Recording::HeaderText(from);
    // What is held begins after the state it starts from: older lines went when that state became the first.
    for (const auto& [frame, event] : held) {
        text += Recording::EventText(frame, event);
    }
    return text + Recording::EndText(runtime.FrameCount());
}

void InputRecorder::Write(const std::string& text) {
    // One write a line, so a run killed at any moment leaves only whole lines behind.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            Log::Error("The input recording " + fileName +
                       " stopped: " + (wrote < 0 ? std::strerror(errno) : "nothing could be written"));
            ::close(file);
            file = -1;
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace Engine
