// The window system going away under the game: its server ending, or it closing the game's connection. Xlib
// would end the process from inside SDL on the spot; with the handlers watching, the application's hook runs
// first, so losing the display is a quit with its save.
#pragma once

#include <functional>

namespace Frontend {

class DisplayLoss {
public:
    // The process's exit code after a loss: the run did not end as the player asked.
    static constexpr int exitCode = 1;

    // What to do before the process ends. It runs from inside whichever call found the loss, perhaps in the
    // middle of SDL or OpenGL, so it must touch neither. Empty: the process just ends.
    static void SetOnLost(std::function<void()> hook);

    // Takes over the window system's error handlers for the display SDL has opened.
    static void Watch();

    // The display is gone: runs the hook once, then ends the process. A loss found again meanwhile, by the
    // hook itself or by another thread, waits for the first one or ends the process at once; never a second
    // hook.
    [[noreturn]] static void Lost();
};

}  // namespace Frontend
