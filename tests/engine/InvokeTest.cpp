// Delayed calls of a component's named operations: timing, cancelling, and unknown names.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each ring or chime goes into a journal as its text plus the frame number, so one list shows both
// what ran and when. The tests queue calls by name, advance frames with Step and compare that
// list. Journal, runtime and log come from the base fixture, which hands the journal to the
// component by reference.
class Bell final : public Engine::Component {
public:
    explicit Bell(std::vector<std::string>& journal) : journal(&journal) {
        RegisterOperation("Ring", [this] { Note("ring"); });
        RegisterOperation("Chime", [this] { Note("chime"); });
    }

    std::string delayedName;
    double delay = 0.0;

protected:
    // Asks for its delayed call from inside a frame when told to.
    void Update() override {
        if (!delayedName.empty()) {
            Note("asked");
            // The exchange empties the name while passing it on, so one request makes one call;
            // otherwise every later frame would ask again.
            Invoke(std::exchange(delayedName, {}), delay);
        }
    }

private:
    void Note(const std::string& what) {
        journal->push_back(what + " @" + std::to_string(GetRuntime().FrameCount()));
    }

    std::vector<std::string>* journal;
};

class InvokeTest : public Testing::RuntimeTest {
protected:
    Bell& bell = runtime.CreateObject("Bell").AddComponent<Bell>(journal);
};

TEST_F(InvokeTest, NamedOperationRunsOnceAfterItsDelay) {
    bell.Invoke("Ring", 0.1);
    EXPECT_TRUE(bell.IsInvoking("Ring"));
    Step(12);
    EXPECT_THAT(journal, ElementsAre("ring @6"));
    EXPECT_FALSE(bell.IsInvoking("Ring"));
}

TEST_F(InvokeTest, CallAskedForDuringAFrameWaitsForALaterOne) {
    Step(2);
    bell.delayedName = "Chime";
    bell.delay = 0.0;
    Step(3);
    // Asked in frame 3 with no delay, the call still runs in frame 4, and frame 5 adds nothing.
    EXPECT_THAT(journal, ElementsAre("asked @3", "chime @4"));
}

TEST_F(InvokeTest, EachInvokeIsItsOwnCall) {
    bell.Invoke("Ring", 0.05);
    bell.Invoke("Chime", 0.0);
    bell.Invoke("Ring", 0.0);
    Step(5);
    // The two calls without delay run in the order asked; the first Ring, 0.05 s away, comes due
    // only on frame 3 and is not replaced by the later one.
    EXPECT_THAT(journal, ElementsAre("chime @1", "ring @1", "ring @3"));
}

TEST_F(InvokeTest, CancelInvokeDropsEveryPendingCallOfThatNameOnly) {
    bell.Invoke("Ring", 0.05);
    bell.Invoke("Ring", 0.1);
    bell.Invoke("Chime", 0.1);
    Step();

    bell.CancelInvoke("Ring");
    EXPECT_FALSE(bell.IsInvoking("Ring"));
    EXPECT_TRUE(bell.IsInvoking("Chime"));
    Step(10);
    EXPECT_THAT(journal, ElementsAre("chime @6"));
}

TEST_F(InvokeTest, UnknownNameLogsAnErrorWhenDue) {
    bell.Invoke("Whistle", 0.05);
    Step(2);
    EXPECT_THAT(log.Lines(), IsEmpty());
    Step();
    EXPECT_EQ(log.Count(bell.GetClass().FullName() + " has no operation Whistle"), 1);
    EXPECT_EQ(log.CountErrors(), 1);
    // More frames add no second error: a failed call is dropped, not retried.
    Step(5);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(InvokeTest, CallOperationSaysWhetherTheNameIsKnown) {
    EXPECT_TRUE(bell.CallOperation("Chime"));
    // Names are matched by case.
    EXPECT_FALSE(bell.CallOperation("chime"));
    EXPECT_THAT(journal, ElementsAre("chime @0"));
    EXPECT_EQ(log.CountErrors(), 1);
}

}  // namespace
