// Keeps standard error quiet while it lives: the system libraries below SDL write their own complaints
// there when a machine has no screen or no sound card, and SDL hands back the reason as one line instead.
#pragma once

namespace Frontend {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

}  // namespace Frontend
