// A lost display ends the process with exit code 1 after the hook has run to its end, once, however often the
// loss is found and whether or not there is a hook.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "frontend/DisplayLoss.h"

namespace {

using Frontend::DisplayLoss;

struct Case {
    std::string name;
    std::function<void()> hook;
    // A pattern for all that the hook writes to standard error.
    std::string written;
};

TEST(DisplayLossTest, EndsTheProcessAfterOneWholeHook) {
    const Case cases[] = {
        {"no hook", nullptr, "^$"},
        {"a hook", [] { std::fputs("saved\n", stderr); }, "^saved\n$"},
        // Found again from inside the hook: the process ends there, the hook is not run again.
        {"lost again inside the hook",
         [] {
             std::fputs("saving\n", stderr);
             DisplayLoss::Lost();
         },
         "^saving\n$"},
        // Found by another thread meanwhile: that one waits while the hook finishes.
        {"lost on another thread meanwhile",
         [] {
             std::thread([] { DisplayLoss::Lost(); }).detach();
             std::this_thread::sleep_for(std::chrono::milliseconds(200));
             std::fputs("saved\n", stderr);
         },
         "^saved\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                DisplayLoss::SetOnLost(c.hook);
                DisplayLoss::Lost();
            },
            testing::ExitedWithCode(DisplayLoss::exitCode), c.written);
    }
}

}  // namespace
