// Test fixture: a runtime of its own, a captured log and fixed-step frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Testing {

constexpr double frameTime = 1.0 / 60.0;

class RuntimeTest : public ::testing::Test {
protected:
    void Step(int frames = 1, double dt = frameTime) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(dt);
        }
    }

    Engine::LogCapture log;
    // Ahead of the runtime, so destruction hooks that run while the runtime goes can still write here.
    std::vector<std::string> journal;
    Engine::Runtime runtime;
};

}  // namespace Testing
