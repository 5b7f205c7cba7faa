// Test fixture for the game's framework: a runtime, a captured log, and the registry's start signal left
// clean.
#pragma once

#include "game/core/BoxControllers.h"
#include "tests/support/RuntimeTest.h"

namespace Testing {

class GameSceneTest : public RuntimeTest {
protected:
    // The start signal outlives scenes; a test that stops mid start-up must not leave listeners behind.
    ~GameSceneTest() override { Core::BoxControllers::OnInit().Clear(); }
};

}  // namespace Testing
