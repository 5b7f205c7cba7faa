// Routines: where they resume after each kind of wait, and how they stop.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;

// Runs the routines under test and notes each step with the frame it happened in.
class Waiter final : public Engine::Component {
public:
    // Keeps only a pointer, so the journal must outlive this component and its routines; a routine
    // torn down late still writes to it.
    explicit Waiter(std::vector<std::string>& journal) : journal(&journal) {}

    // The count is 0 before the first Step, so a note made then ends in "@0".
    void Note(const std::string& what) {
        journal->push_back(what + " @" + std::to_string(GetRuntime().FrameCount()));
    }

    // Notes "begin" before any wait, then one "frame" per wait; a count of 0 would finish without
    // waiting at all.
    Engine::Routine Frames(int count) {
        Note("begin");
        for (int i = 0; i < count; ++i) {
            co_await Engine::NextFrame{};
            Note("frame");
        }
    }

    Engine::Routine Wait(double seconds) {
        Note("begin");
        co_await Engine::Seconds{seconds};
        Note("done");
    }

    // Takes its own share of the operation and moves it into the wait, so the routine adds one
    // owner, not two. It notes nothing on starting, so an empty journal means it is still waiting.
    Engine::Routine WaitFor(std::shared_ptr<const Engine::AsyncOperation> operation) {
        co_await Engine::Until{std::move(operation)};
        Note("done");
    }

    // Notes when its frame is torn down, so a stopped routine shows it let go of its locals.
    Engine::Routine Forever() {
        // The destructor runs when the routine's frame is destroyed, and it reaches the journal
        // through the waiter, which must therefore still be alive. Its note carries no frame
        // number.
        struct Release {
            Waiter* waiter;
            ~Release() { waiter->journal->push_back("released"); }
        } release{this};
        for (;;) {
            co_await Engine::NextFrame{};
            Note("tick");
        }
    }

    Engine::Routine StopsItself() {
        // The body runs up to here inside StartRoutine, before the caller has the handle to store
        // in self; without this wait it would stop an unset handle.
        co_await Engine::NextFrame{};
        Note("before stop");
        StopRoutine(self);
        // The rest of this step still runs; the routine ends at its next wait.
        Note("after stop");
        co_await Engine::NextFrame{};
        Note("never");
    }

    // Set by the test from what StartRoutine returns; StopsItself reads it one frame later.
    Engine::RoutineHandle self;
    std::function<void(Waiter&)> onUpdate;

protected:
    // Calling an empty std::function throws, so a test that sets no hook must be let through.
    void Update() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }

private:
    std::vector<std::string>* journal;
};

class RoutineTest : public Testing::RuntimeTest {
protected:
    // Made before each test body, at frame 0, so routines started before any Step begin at "@0".
    Waiter& waiter = runtime.CreateObject("Waiter").AddComponent<Waiter>(journal);
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    waiter.StartRoutine(waiter.Frames(1));
    EXPECT_THAT(journal, ElementsAre("begin @0"));
}

// Five frames for three waits: the last two must add nothing.
TEST_F(RoutineTest, NextFrameResumesExactlyOneFrameLater) {
    waiter.StartRoutine(waiter.Frames(3));
    Step(5);
    EXPECT_THAT(journal, ElementsAre("begin @0", "frame @1", "frame @2", "frame @3"));
}

// The routine starts in the middle of frame 2, and the rest of that frame must not resume it as
// well. The test on the frame count makes it start once.
TEST_F(RoutineTest, RoutineStartedByAnUpdateResumesInTheNextFrame) {
    waiter.onUpdate = [](Waiter& self) {
        if (self.GetRuntime().FrameCount() == 2) {
            self.StartRoutine(self.Frames(2));
        }
    };
    Step(5);
    EXPECT_THAT(journal, ElementsAre("begin @2", "frame @3", "frame @4"));
}

// After one Step it sits in its second wait; the next Step runs it off its end, which must also
// retire the handle.
TEST_F(RoutineTest, FinishedRoutineIsNoLongerRunning) {
    const Engine::RoutineHandle handle = waiter.StartRoutine(waiter.Frames(2));
    Step();
    EXPECT_TRUE(runtime.IsRunning(handle));
    Step();
    EXPECT_FALSE(runtime.IsRunning(handle));
}

struct SecondsCase {
    double seconds;
    double dt;
    long long resumeFrame;  // frames after the one the wait began in
};

class SecondsTest : public Testing::RuntimeTest, public testing::WithParamInterface<SecondsCase> {};

// For 0.11 seconds at 60 frames a second, 6.6 frames round up to 7, so a wait begun in frame 3
// ends in frame 10. The five extra frames show that it does not resume twice.
TEST_P(SecondsTest, ResumesOnTheFirstFrameThatReachesTheTime) {
    const SecondsCase& test = GetParam();
    Waiter& waiter = runtime.CreateObject("Waiter").AddComponent<Waiter>(journal);
    // Begin a few frames in, from an update, so the wait starts part-way through game time.
    waiter.onUpdate = [seconds = test.seconds](Waiter& self) {
        if (self.GetRuntime().FrameCount() == 3) {
            self.StartRoutine(self.Wait(seconds));
        }
    };
    Step(3 + test.resumeFrame + 5, test.dt);
    EXPECT_THAT(journal, ElementsAre("begin @3", "done @" + std::to_string(3 + test.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(Waits, SecondsTest,
                         testing::Values(SecondsCase{0.1, 1.0 / 60.0, 6}, SecondsCase{0.5, 1.0 / 60.0, 30},
                                         SecondsCase{0.11, 1.0 / 60.0, 7},
                                         SecondsCase{1.0 / 60.0, 1.0 / 60.0, 1},
                                         // Even no wait at all gives up the rest of the frame.
                                         SecondsCase{0.0, 1.0 / 60.0, 1}, SecondsCase{0.6, 0.25, 3},
                                         SecondsCase{0.5, 0.25, 2}));

// Measured from the start of the game, 0.1 seconds would already be over at frame 10 and the
// routine would resume at 11 instead of 16.
TEST_F(RoutineTest, SecondsCountFromTheFrameTheWaitBegan) {
    Step(10);
    waiter.StartRoutine(waiter.Wait(0.1));
    Step(10);
    EXPECT_THAT(journal, ElementsAre("begin @10", "done @16"));
}

TEST_F(RoutineTest, UntilResumesOnceTheOperationIsDone) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    waiter.StartRoutine(waiter.WaitFor(operation));
    Step(3);
    EXPECT_THAT(journal, testing::IsEmpty());

    // Finished between frames 3 and 4, so the wait sees it in frame 4; the further frames must not
    // resume the routine again.
    operation->Finish();
    Step(3);
    EXPECT_THAT(journal, ElementsAre("done @4"));
}

TEST_F(RoutineTest, UntilLetsGoOfTheOperationExactlyOnce) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    // A second owner keeps the count off zero, so a release too many shows as a number, not a crash.
    const auto keeper = operation;
    waiter.StartRoutine(waiter.WaitFor(operation));
    // The owners are operation, keeper and the waiting routine.
    EXPECT_EQ(operation.use_count(), 3);
    operation->Finish();
    Step();
    EXPECT_THAT(journal, ElementsAre("done @1"));
    EXPECT_EQ(operation.use_count(), 2);
}

// A finished operation must not let the routine run straight on inside StartRoutine.
TEST_F(RoutineTest, UntilADoneOperationStillWaitsForTheNextFrame) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    operation->Finish();
    waiter.StartRoutine(waiter.WaitFor(operation));
    EXPECT_THAT(journal, testing::IsEmpty());
    Step();
    EXPECT_THAT(journal, ElementsAre("done @1"));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndLetsGoOfItsLocals) {
    const Engine::RoutineHandle handle = waiter.StartRoutine(waiter.Forever());
    Step(2);
    waiter.StopRoutine(handle);
    // The handle is dead at once, without a Step.
    EXPECT_FALSE(runtime.IsRunning(handle));
    Step(3);
    EXPECT_THAT(journal, ElementsAre("tick @1", "tick @2", "released"));
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    const Engine::RoutineHandle first = waiter.StartRoutine(waiter.Forever());
    const Engine::RoutineHandle second = waiter.StartRoutine(waiter.Frames(2));
    // The release is noted ahead of "frame @1", and the second routine keeps its timing although
    // an earlier one has gone.
    waiter.StopRoutine(first);
    Step(3);
    EXPECT_THAT(journal, ElementsAre("begin @0", "released", "frame @1", "frame @2"));
    EXPECT_FALSE(runtime.IsRunning(second));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    waiter.self = waiter.StartRoutine(waiter.StopsItself());
    Step();
    EXPECT_FALSE(runtime.IsRunning(waiter.self));
    Step(3);
    EXPECT_THAT(journal, ElementsAre("before stop @1", "after stop @1"));
}

// The journal is cleared so that only the effects of stopping remain; Frames leaves no note when
// torn down, hence the single "released".
TEST_F(RoutineTest, StopAllRoutinesEndsEveryOneOfThePart) {
    waiter.StartRoutine(waiter.Forever());
    waiter.StartRoutine(waiter.Frames(5));
    Step();
    journal.clear();
    waiter.StopAllRoutines();
    Step(3);
    EXPECT_THAT(journal, ElementsAre("released"));
}

TEST_F(RoutineTest, RoutineOfAPartDestroyedLateInTheFrameEndsBeforeThePartGoes) {
    // The routine's frame points into its owner; it must be gone before the sweep frees the owner.
    waiter.StartRoutine(waiter.Forever());
    // With no delay the call runs within the coming Step, yet after the routine's tick, so the
    // destruction lands between that tick and the end of the same frame.
    runtime.GetTweens().DelayedCall(0.0, [this] { runtime.Destroy(waiter); });
    Step();
    EXPECT_THAT(journal, ElementsAre("tick @1", "released"));
}

TEST_F(RoutineTest, RoutineEndsWithItsComponent) {
    const Engine::RoutineHandle handle = waiter.StartRoutine(waiter.Forever());
    Step();
    runtime.Destroy(waiter);
    // Destroying the component ends its routines right away, before the sweep has run.
    EXPECT_FALSE(runtime.IsRunning(handle));
    Step(3);
    EXPECT_THAT(journal, ElementsAre("tick @1", "released"));
}

}  // namespace
