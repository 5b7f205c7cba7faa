// The recent log a problem report hands over: the latest lines only, oldest first, as the console shows them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(RecentLogTest, KeepsTheLastLinesInOrderWithTheirLevels) {
    Engine::RecentLog recent(3);
    Engine::Log::AddSink(recent);
    Engine::Log::Info("loaded");
    Engine::Log::Error("no sound");
    EXPECT_EQ(recent.Text(), "info: loaded\nerror: no sound\n");

    Engine::Log::Info("saved");
    Engine::Log::Info("quest 2");
    Engine::Log::Error("a broken recipe");
    Engine::Log::RemoveSink(recent);
    Engine::Log::Info("after it left");
    EXPECT_EQ(recent.Text(), "info: saved\ninfo: quest 2\nerror: a broken recipe\n");
}

}  // namespace
