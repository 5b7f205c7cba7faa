// Asking for a problem report, per runtime. The game asks (a key, a button) during a frame; whoever runs the
// frames writes the report once the frame is over, when the state is whole, and says where it went.
#pragma once

#include <string>

#include "engine/core/Callbacks.h"
#include "engine/core/Runtime.h"

namespace Engine {

class ProblemReports final : public RuntimeService {
public:
    explicit ProblemReports(Runtime&) {}

    static ProblemReports& Of(Runtime& runtime) { return runtime.GetService<ProblemReports>(); }

    // Several asks in one frame make one report.
    void Ask() { asked = true; }
    // Whether a report was asked since the last take; the asking is over either way.
    bool Take() {
        const bool was = asked;
        asked = false;
        return was;
    }

    // Raised once a report is written, with its folder as the player should read it (inside the data
    // folder), or with an empty text when it could not be written.
    Callbacks<const std::string&> OnWritten;

private:
    bool asked = false;
};

}  // namespace Engine
