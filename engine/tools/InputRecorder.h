// The run's input as the frames take it: into a file as it happens, and in memory, the last half hour of
// frames at the fixed step, for a problem report to hand over.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/tools/InputRecording.h"

namespace Engine {

struct InputEvent;

class InputRecorder final : public RuntimeService {
public:
    // The save and the settings files as they are now, or none where there is none.
    using StateNow = std::function<std::pair<std::optional<std::string>, std::optional<std::string>>()>;

    // What memory holds: at most this many seconds of frames (paused ones too), from a moment the state was
    // taken at.
    static constexpr double heldSeconds = 30.0 * 60.0;
    static constexpr double stateEverySeconds = 5.0 * 60.0;

    explicit InputRecorder(Runtime& runtime);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    static InputRecorder& Of(Runtime& runtime) { return runtime.GetService<InputRecorder>(); }

    // Keeps the run from here on, the header saying what it started from.
    void Begin(Recording::Header header, StateNow stateNow);
    // Into this file too, from its header on, each line written whole as its frame takes it. The reason
    // when the file cannot be made, else empty.
    std::string RecordTo(const std::string& path);
    // The file's last line, saying the run ended with the frame just run; the file is closed.
    void End();

    // A whole recording of what memory holds, ending with the frame just run.
    std::string Held() const;

private:
    // Kept as it came and written out only for a report: most runs never ask for one.
    struct HeldEvent {
        long long frame;
        InputEvent event;
    };
    struct State {
        long long frame;
        std::optional<std::string> save;
        std::optional<std::string> settings;
    };

    void Take(long long frame, const InputEvent& event);
    void TakeState(long long frame);
    void Write(const std::string& text);

    Runtime& runtime;
    Recording::Header header;
    StateNow stateNow;
    // The memory's events, oldest first, and the states it may start from, the first the one it starts from.
    std::deque<HeldEvent> held;
    std::deque<State> states;
    int file = -1;
    std::string fileName;
};

}  // namespace Engine
