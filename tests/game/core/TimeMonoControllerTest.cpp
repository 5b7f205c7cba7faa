// The timer service: whole-second passes, side lists for changes during a pass, and pause.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/BoxControllers.h"
#include "game/core/TimeMonoController.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Checks the timer service, which counts its timers down in passes one second apart and not on
// every frame. The fixture creates the registry and the service and lets it register, and Begin
// unpauses it and sets the frame from which notes are measured. At 60 frames a second the passes
// fall on frames 60, 120, 180 and so on, and those are the numbers in the expected lines. The
// tests add, destroy and fail timers between passes, within one and across a pause.
constexpr int framesPerSecond = 60;

class TimeMonoControllerTest : public Testing::RuntimeTest {
protected:
    TimeMonoControllerTest() {
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        service = &runtime.CreateObject("Timers").AddComponent<TimeSystem::TimeMonoController>();
        Step();  // registers on its first frame
        // Called by hand because these tests never run the registry's own initialise pass.
        service->OnInitialize();
    }

    // Unpauses like the end of the start-up does; the first pass comes one second later.
    void StartTicking() { Core::BoxControllers::SetPause(false); }

    std::function<void()> Note(const std::string& what) {
        // Both the frame count and start are read when the note fires, not when it is made. A
        // timer started before Begin is therefore still measured from Begin.
        return [this, what] { calls.push_back(what + " @" + std::to_string(runtime.FrameCount() - start)); };
    }

    void Begin() {
        start = runtime.FrameCount();
        StartTicking();
    }

    TimeSystem::TimeMonoController* service = nullptr;
    std::vector<std::string> calls;
    long long start = 0;
};

TEST_F(TimeMonoControllerTest, FiresOnTheCeilingOfItsTimeInPasses) {
    Begin();
    service->StartTimer(2.5f, Note("2.5 s"));
    service->StartTimer(1.0f, Note("1 s"));
    service->StartTimer(0.0f, Note("0 s"));
    service->StartTimer(-3.0f, Note("negative"));
    Step(4 * framesPerSecond);
    // Each pass takes one second off: 2.5 goes to 1.5, 0.5 and -0.5, so it fires on the third
    // pass, frame 180. Zero and negative times still wait for the first pass, and timers due
    // together fire in the order they were started.
    EXPECT_THAT(calls, testing::ElementsAre("1 s @60", "0 s @60", "negative @60", "2.5 s @180"));
    EXPECT_TRUE(service->GetTimers().empty());
}

TEST_F(TimeMonoControllerTest, TimerStartedJustBeforeAPassFiresAtOnce) {
    Begin();
    Step(framesPerSecond - 1);
    // Started at frame 59, this timer loses its full second in the pass one frame later. A timer
    // can thus fire almost a second early, and the later pass at frame 120 does not fire it again.
    service->StartTimer(1.0f, Note("late"));
    Step(framesPerSecond + 1);
    EXPECT_THAT(calls, testing::ElementsAre("late @60"));
}

TEST_F(TimeMonoControllerTest, NothingTicksUntilTheUnpause) {
    service->StartTimer(1.0f, Note("waiting"));
    // Three seconds of paused frames cost the timer nothing; its time starts to run only with the
    // unpause.
    Step(3 * framesPerSecond);
    EXPECT_TRUE(calls.empty());
    Begin();
    Step(framesPerSecond);
    EXPECT_THAT(calls, testing::ElementsAre("waiting @60"));
}

TEST_F(TimeMonoControllerTest, TimerStartedBeforeTheInitialisePassSurvivesIt) {
    service->StartTimer(1.0f, Note("early"));
    // A further initialise pass must leave timers that were already started in place, as other
    // controllers may start theirs earlier.
    service->OnInitialize();
    Begin();
    Step(framesPerSecond);
    EXPECT_THAT(calls, testing::ElementsAre("early @60"));
}

TEST_F(TimeMonoControllerTest, TimerStartedInACallbackBecomesActiveAfterThePass) {
    Begin();
    service->StartTimer(1.0f, [this] {
        Note("first")();
        service->StartTimer(1.0f, Note("second"));
        // The new timer waits in the side list until this pass has ended.
        ASSERT_EQ(service->GetTimers().size(), 1u);
    });
    Step(3 * framesPerSecond);
    // The second timer joins after the pass at frame 60 and so loses no time in it; its one second
    // runs out at frame 120.
    EXPECT_THAT(calls, testing::ElementsAre("first @60", "second @120"));
}

TEST_F(TimeMonoControllerTest, TimerDestroyedDuringAPassIsStillTickedInIt) {
    Begin();
    service->StartTimer(1.0f, [this] {
        Note("destroyer")();
        // Index 1 is the timer started next, which is due in this same pass. Its removal waits
        // until the pass is over, so it still fires.
        service->DestroyTimer(*service->GetTimers()[1]);
    });
    service->StartTimer(1.0f, Note("destroyed but due"));
    service->StartTimer(2.0f, [this] { Note("survivor")(); });
    Step(framesPerSecond);
    EXPECT_THAT(calls, testing::ElementsAre("destroyer @60", "destroyed but due @60"));
    // After the pass the finished and the destroyed timers are both gone. The survivor has gone
    // from 2 to 1 and fires on the next pass.
    ASSERT_EQ(service->GetTimers().size(), 1u);
    Step(framesPerSecond);
    EXPECT_THAT(calls, testing::ElementsAre("destroyer @60", "destroyed but due @60", "survivor @120"));
}

TEST_F(TimeMonoControllerTest, DestroyingOutsideAPassRemovesAtOnceAndIgnoresStrangers) {
    service->StartTimer(1.0f, Note("never"));
    // Never handed to the service, so destroying it must neither touch the real timer nor log
    // anything.
    TimeSystem::Timer stranger;
    service->DestroyTimer(stranger);
    ASSERT_EQ(service->GetTimers().size(), 1u);
    service->DestroyTimer(*service->GetTimers()[0]);
    EXPECT_TRUE(service->GetTimers().empty());
    Begin();
    Step(2 * framesPerSecond);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TimeMonoControllerTest, FailingCallbackIsReportedAndThePassesGoOn) {
    Begin();
    service->StartTimer(1.0f, [] { throw std::runtime_error("broken"); });
    // Due right after the failing timer, so it shows that an exception does not cut the pass
    // short.
    service->StartTimer(1.0f, Note("same pass"));
    Step(framesPerSecond);
    EXPECT_EQ(log.Count("A timer's callback failed: broken"), 1);
    // The failed timer is removed like one that finished, so its callback is not tried again.
    EXPECT_TRUE(service->GetTimers().empty());
    service->StartTimer(1.0f, Note("later"));
    Step(framesPerSecond);
    EXPECT_THAT(calls, testing::ElementsAre("same pass @60", "later @120"));
}

TEST_F(TimeMonoControllerTest, PauseKeepsRemainingTimeAndUnpauseWaitsASecond) {
    Begin();
    service->StartTimer(2.5f, Note("resumed"));
    Step(framesPerSecond);  // one pass: 1.5 s left
    Core::BoxControllers::SetPause(true);
    Step(5 * framesPerSecond);
    EXPECT_TRUE(calls.empty());
    // The one pass before the pause took 2.5 down to 1.5, and five paused seconds left it there.
    EXPECT_FLOAT_EQ(service->GetTimers()[0]->GetTime(), 1.5f);
    start = runtime.FrameCount();
    StartTicking();
    Step(3 * framesPerSecond);
    // Measured from the unpause, the passes at 60 and 120 take 1.5 to 0.5 and then -0.5, so the
    // timer fires on the second.
    EXPECT_THAT(calls, testing::ElementsAre("resumed @120"));
}

}  // namespace
