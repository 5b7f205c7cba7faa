// Failures inside callbacks are reported and the frame goes on; dead listeners never count as joined.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Callbacks.h"
#include "tests/support/RuntimeTest.h"

namespace {

using FailureTest = Testing::RuntimeTest;

// Checks that trouble in one callback stays with that callback: a throwing tween is logged while
// its neighbour still fires, and a listener whose object was destroyed drops out of its list.
TEST_F(FailureTest, ThrowingTweenCallbackEndsOnlyItsOwnTween) {
    int later = 0;
    runtime.GetTweens().DelayedCall(0.1, [] { throw std::runtime_error("bad callback"); });
    runtime.GetTweens().DelayedCall(0.1, [&] { ++later; });
    Step(10);
    // Exactly one report over ten steps shows that the failed tween is ended rather than tried
    // again each frame.
    EXPECT_EQ(log.Count("A tween's callback failed: bad callback"), 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(runtime.GetTweens().ActiveCount(), 0);
}

struct Listening final : Engine::Component {
    void Heard() {}
};

TEST_F(FailureTest, ListenerOfADestroyedObjectNoLongerCountsAsJoined) {
    Engine::Callbacks<> list;
    auto& first = runtime.CreateObject("First").AddComponent<Listening>();
    // Kept as a value so that the list can still be asked about this listener after its object is
    // destroyed.
    const auto listener = Engine::Listener<>::Bind(first, &Listening::Heard);
    list.Join(listener);
    runtime.Destroy(first.GetGameObject());
    // No Step comes in between: the listener is dead as soon as Destroy is called, not after a
    // sweep.
    EXPECT_FALSE(list.Contains(listener));
    auto& second = runtime.CreateObject("Second").AddComponent<Listening>();
    list.Join(second, &Listening::Heard);
    EXPECT_EQ(list.Count(), 1) << "joining sweeps out the dead listener";
}

}  // namespace
