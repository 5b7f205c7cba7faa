// A runtime's services: each runtime its own, found again after they are looked up once, and gone or
// replaced as soon as they are removed or replaced.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"

namespace {

struct Counter final : Engine::RuntimeService {
    explicit Counter(Engine::Runtime&) {}
    int count = 0;
};

// Looks its own class up as it goes, as a service that unhooks itself may.
struct Watcher final : Engine::RuntimeService {
    Watcher(Engine::Runtime& runtime, Watcher** seenAtEnd) : runtime(runtime), seenAtEnd(seenAtEnd) {}
    ~Watcher() override { *seenAtEnd = runtime.FindService<Watcher>(); }
    Engine::Runtime& runtime;
    Watcher** seenAtEnd;
};

TEST(RuntimeServicesTest, EachRuntimeFindsItsOwnUntilItIsRemoved) {
    Engine::Runtime first;
    Engine::Runtime second;
    EXPECT_EQ(first.FindService<Counter>(), nullptr);
    first.GetService<Counter>().count = 1;
    second.GetService<Counter>().count = 2;
    for (int look = 0; look < 3; ++look) {
        ASSERT_NE(first.FindService<Counter>(), nullptr);
        EXPECT_EQ(first.FindService<Counter>()->count, 1);
        EXPECT_EQ(second.GetService<Counter>().count, 2);
    }
    first.RemoveService<Counter>();
    EXPECT_EQ(first.FindService<Counter>(), nullptr);
    EXPECT_EQ(second.FindService<Counter>()->count, 2);
    // Made again on the next use, from nothing.
    EXPECT_EQ(first.GetService<Counter>().count, 0);
}

TEST(RuntimeServicesTest, AReplacedServiceIsNotFoundAgainNotEvenByItselfAsItGoes) {
    Engine::Runtime runtime;
    Watcher* seenByOld = nullptr;
    Watcher* seenByNew = nullptr;
    Watcher& old = runtime.InstallService(std::make_unique<Watcher>(runtime, &seenByOld));
    EXPECT_EQ(runtime.FindService<Watcher>(), &old);
    Watcher& replacement = runtime.InstallService(std::make_unique<Watcher>(runtime, &seenByNew));
    EXPECT_EQ(seenByOld, &replacement);
    EXPECT_EQ(runtime.FindService<Watcher>(), &replacement);
    runtime.RemoveService<Watcher>();
    EXPECT_EQ(runtime.FindService<Watcher>(), nullptr);
    EXPECT_NE(seenByNew, &replacement);
}

}  // namespace
