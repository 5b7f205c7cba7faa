#include "frontend/DisplayLoss.h"

#include <X11/Xlib.h>  // Required for: the I/O and protocol error handlers

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace Frontend {
namespace {

std::mutex hookLock;
std::function<void()> onLost;

// Xlib calls this once the connection is broken; were it to return, Xlib would end the process itself.
int OnBrokenConnection(Display*) {
    DisplayLoss::Lost();
}

// SDL and Mesa catch the failures they expect with handlers of their own; one that reaches here would have
// ended the process in Xlib's default handler, so it ends the game the same way, with its save.
int OnRefusedRequest(Display* display, XErrorEvent* event) {
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    Engine::Log::Error("The window system refused a request (" + std::to_string(event->request_code) + "." +
                       std::to_string(event->minor_code) + "): " + text);
    DisplayLoss::Lost();
}

}  // namespace

void DisplayLoss::SetOnLost(std::function<void()> hook) {
    const std::lock_guard lock(hookLock);
    onLost = std::move(hook);
}

void DisplayLoss::Watch() {
    XSetIOErrorHandler(OnBrokenConnection);
    XSetErrorHandler(OnRefusedRequest);
}

void DisplayLoss::Lost() {
    static std::atomic_flag begun;
    thread_local bool losing = false;
    if (begun.test_and_set()) {
        // The hook itself met the loss again and cannot finish. Any other thread waits: the first one ends
        // the process once its hook is done.
        if (losing) {
            std::_Exit(exitCode);
        }
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    losing = true;
    std::function<void()> hook;
    {
        const std::lock_guard lock(hookLock);
        hook = onLost;
    }
    // Nothing may unwind into Xlib's C frames below.
    try {
        if (hook) {
            hook();
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Could not finish the game on losing the display: ") + error.what());
    }
    // Not exit(): static destructors would tear down SDL and OpenGL with a dead connection under them.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace Frontend
