// The tween library: easing of single tweens, complete and kill, loops, sequences, delayed calls, links.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

constexpr float tolerance = 1e-4f;
// A quarter second a frame keeps every checkpoint an exact binary fraction.
constexpr double quarter = 0.25;

// Anything with an alpha, as images and canvas groups have; it can be discarded like a destroyed part.
class Panel final : public Engine::Object {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    // Ends the target's life as the engine sees it while the C++ object goes on existing, so a
    // test can still read its alpha afterwards.
    void Discard() { EndLife(); }

private:
    float alpha = 1.0f;
};

// Anything with a value, as sliders have.
class Gauge final : public Engine::Object {
public:
    float GetValue() const { return value; }
    void SetValue(float next) { value = next; }

private:
    float value = 0.0f;
};

// Starts a tween from its update in a chosen frame, to show when tweens made mid-frame first move.
class Starter final : public Engine::Component {
public:
    // No frame has the number -1, so the component stays idle until a test chooses one.
    long long frame = -1;
    // Has to be set before the chosen frame comes, since calling an empty std::function throws.
    std::function<void()> start;

protected:
    void Update() override {
        if (GetRuntime().FrameCount() == frame) {
            start();
        }
    }
};

class TweensTest : public Testing::RuntimeTest {
protected:
    // Both accessors work on the fixture's value through this. The start is not passed in: the
    // tween reads it through the getter, so tests set value beforehand to choose where it begins.
    Engine::TweenHandle Tween(float end, double duration) {
        return tweens.To([this] { return value; }, [this](float next) { value = next; }, end, duration);
    }
    // Notes an event with the frame it happened in.
    std::function<void()> Note(std::string what) {
        // The text is copied into the closure, as the call comes long after Note has returned. The
        // frame number is read when the event happens, not when the note is made.
        return [this, what] { journal.push_back(what + " @" + std::to_string(runtime.FrameCount())); };
    }

    Engine::Tweens& tweens = runtime.GetTweens();
    float value = 0.0f;
};

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    Tween(10.0f, 1.0);
    // 10 * t * (2 - t) at each quarter.
    for (const float expected : {4.375f, 7.5f, 9.375f, 10.0f}) {
        Step(1, quarter);
        EXPECT_THAT(value, FloatNear(expected, tolerance)) << "at " << runtime.Time();
    }
}

TEST_F(TweensTest, TweenRunsFromWhereTheTargetIsWhenItFirstMoves) {
    value = 2.0f;
    Tween(6.0f, 1.0).SetEase(Engine::Ease::Linear);
    // The change comes after the tween is made but before its first frame. Half-way from 4 to 6 is
    // 5, while a start fixed at creation would give 4.
    value = 4.0f;
    Step(2, quarter);
    EXPECT_THAT(value, FloatNear(5.0f, tolerance));
}

TEST_F(TweensTest, FinishedTweenRunsItsCallbackOnceAndGoesInactive) {
    const Engine::TweenHandle handle = Tween(1.0f, 0.5).OnComplete(Note("done"));
    // The tween ends in frame 2. The three further frames would reveal a callback that ran again.
    Step(5, quarter);
    EXPECT_THAT(journal, ElementsAre("done @2"));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    Engine::TweenHandle handle = Tween(8.0f, 1.0).OnComplete(Note("done"));
    Step(1, quarter);

    // Completing happens between frames, so the callback runs inside this call and is noted with
    // frame 1, the last one stepped.
    handle.Complete();
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_FALSE(handle.IsActive());
    // A second Complete on an ended tween must do nothing, and the later frames must not call back
    // either.
    handle.Complete();
    Step(6, quarter);
    EXPECT_THAT(journal, ElementsAre("done @1"));
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweensTest, CompleteBeforeTheFirstFrameStillEndsAtTheTarget) {
    value = 3.0f;
    // The tween has never moved and so has not read its start yet, but it still has to write its
    // end value.
    Tween(-1.0f, 2.0).Complete();
    Step(1, quarter);
    EXPECT_FLOAT_EQ(value, -1.0f);
}

TEST_F(TweensTest, KillStopsWhereItStandsWithoutCallback) {
    Engine::TweenHandle handle = Tween(10.0f, 1.0).OnComplete(Note("done"));
    Step(2, quarter);
    // With the default ease this is 7.5, half-way in time, so a tween that jumped to its end or
    // back to its start on Kill would be noticed.
    const float stopped = value;

    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Step(8, quarter);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweensTest, EndlessYoyoGoesThereAndBackLinearly) {
    // A loop count of -1 never runs out, so the completion callback must not run. One way takes
    // four frames, and frame 5 already shows 3 on the way back.
    const Engine::TweenHandle handle = Tween(4.0f, 1.0)
                                           .SetLoops(-1, Engine::LoopType::Yoyo)
                                           .SetEase(Engine::Ease::Linear)
                                           .OnComplete(Note("done"));
    const std::vector<float> expected = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Step(1, quarter);
        EXPECT_THAT(value, FloatNear(expected[i], tolerance)) << "at " << runtime.Time();
    }
    // 400 frames are 100 seconds, or 50 more trips there and back, enough to show that the loop
    // does not end by itself.
    Step(400, quarter);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_THAT(journal, IsEmpty());
}

struct LoopCase {
    // Counts all cycles including the first: 2 loops of half a second fill four quarter-second
    // frames.
    int loops;
    Engine::LoopType type;
    std::vector<float> values;  // one a frame, a quarter second apart
    float end;                  // where Complete leaves it
};

// Runs on the tween fixture, so each case gets a fresh value and journal.
class LoopsTest : public TweensTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopsTest, FiniteLoopsPlayEachCycleAndCallBackAtTheEnd) {
    const LoopCase& test = GetParam();
    Tween(2.0f, 0.5).SetEase(Engine::Ease::Linear).SetLoops(test.loops, test.type).OnComplete(Note("done"));
    for (std::size_t i = 0; i < test.values.size(); ++i) {
        Step(1, quarter);
        EXPECT_THAT(value, FloatNear(test.values[i], tolerance)) << "frame " << i + 1;
    }
    // Extra frames after the end, so a cycle too many would move the value or add a second note.
    Step(4, quarter);
    EXPECT_THAT(journal, ElementsAre("done @" + std::to_string(test.values.size())));
    EXPECT_FLOAT_EQ(value, test.end);

    // A tween starts from the current value, so it has to be put back to 0 for the second half to
    // begin like the first.
    value = 0.0f;
    journal.clear();
    Engine::TweenHandle jumped = Tween(2.0f, 0.5).SetLoops(test.loops, test.type);
    // Completing at once lands where the last cycle ends, not simply on the target: two yoyo
    // cycles finish back at 0, three at 2.
    jumped.Complete();
    EXPECT_FLOAT_EQ(value, test.end);
}

// The first case moves from 0 to 2 in two frames a cycle. Frame 2 is both the end of one cycle and
// the start of the next and shows 0, while frame 4 has no cycle after it and stays at 2.
INSTANTIATE_TEST_SUITE_P(Loops, LoopsTest,
                         testing::Values(  // At the seam a restart shows the start again.
                             LoopCase{2, Engine::LoopType::Restart, {1, 0, 1, 2}, 2.0f},
                             LoopCase{2, Engine::LoopType::Yoyo, {1, 2, 1, 0}, 0.0f},
                             LoopCase{3, Engine::LoopType::Yoyo, {1, 2, 1, 0, 1, 2}, 2.0f}));

// However short a tween is against the frame, its loops end in the frame that reaches their end.
TEST_F(TweensTest, LoopsFarShorterThanTheFrameEndInTheFrameThatReachesThem) {
    // The frame divided by the cycle runs from 100, for 1e-4 over 1e-6, to beyond the range of a
    // double, for 1e300 over 1e-300. The number of cycles passed therefore cannot be relied on to
    // fit an integer or even to be finite.
    for (const double duration : {1e-300, 1e-30, 1e-12, 1e-9, 1e-6}) {
        for (const double frame : {1e-4, 1.0 / 60.0, 1.0, 1e300}) {
            SCOPED_TRACE(testing::Message() << duration << " s a cycle, " << frame << " s a frame");
            value = 0.0f;
            journal.clear();
            const Engine::TweenHandle handle = Tween(1.0f, duration).SetLoops(3).OnComplete(Note("done"));
            Step(1, frame);
            // The runtime goes on through all the cases, so the expected frame is read from it
            // instead of being a fixed number.
            EXPECT_THAT(journal, ElementsAre("done @" + std::to_string(runtime.FrameCount())));
            EXPECT_FALSE(handle.IsActive());
            EXPECT_FLOAT_EQ(value, 1.0f);
        }
    }
}

TEST_F(TweensTest, EndlessLoopFarShorterThanTheFrameKeepsGoingWithinItsEnds) {
    int restarts = 0;
    Engine::SequenceHandle sequence = tweens.Sequence();
    // Each cycle of the sequence begins with the callback, so restarts counts the cycles that were
    // really played.
    sequence.AppendCallback([&] { ++restarts; }).AppendInterval(1e-30).SetLoops(-1);
    const Engine::TweenHandle yoyo = Tween(1.0f, 1e-30).SetLoops(-1, Engine::LoopType::Yoyo);
    for (const double frame : {1.0 / 60.0, 1.0, 1e300}) {
        Step(1, frame);
        EXPECT_TRUE(yoyo.IsActive());
        EXPECT_TRUE(sequence.IsActive());
        // Where in its cycle the yoyo stands after so many rounds is left open. Only staying
        // between its two ends is required.
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
    // A single cycle in each of the three frames would give 3, so more than that shows several
    // cycles being played within a frame.
    EXPECT_GT(restarts, 3) << "the cycles of each frame are closed, up to a bound";
}

TEST_F(TweensTest, FrameTimeThatIsNoTimeMovesNothing) {
    Tween(4.0f, 1.0).SetEase(Engine::Ease::Linear);
    // NaN fails every ordered comparison, so a check written only for negative times would let it
    // through and spoil the tween's clock.
    Step(1, std::nan(""));
    Step(1, -0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(1, quarter);
    // One valid quarter of the way to 4 is 1, so the two frames before added no time and took none
    // away.
    EXPECT_THAT(value, FloatNear(1.0f, tolerance));
}

TEST_F(TweensTest, SequencePlaysItsPartsAndCallbacksInOrderAtTheirTimes) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // The closures keep a reference to the target, so a, b and c have to outlive the sequence's
    // last step.
    auto to = [this](float& target, double duration) {
        return tweens.To([&target] { return target; }, [&target](float next) { target = next; }, 1.0f,
                         duration);
    };
    // The first tween runs from 0 to 1 s and Join starts the second alongside it, to 0.5 s. The
    // interval lasts until 1.5 s, where the first callback comes in frame 6, and the last tween
    // fills 1.5 to 2 s, ending in frame 8.
    tweens.Sequence()
        .Append(to(a, 1.0).SetEase(Engine::Ease::Linear).OnComplete(Note("a done")))
        .Join(to(b, 0.5).OnComplete(Note("b done")))
        .AppendInterval(0.5)
        .AppendCallback(Note("first callback"))
        .Append(to(c, 0.5).SetEase(Engine::Ease::Linear).OnComplete(Note("c done")))
        .AppendCallback(Note("last callback"))
        .OnComplete(Note("sequence done"));

    Step(2, quarter);
    EXPECT_THAT(a, FloatNear(0.5f, tolerance));
    EXPECT_FLOAT_EQ(b, 1.0f);
    Step(5, quarter);
    // Seven frames in: the interval is over and the last part half-way.
    EXPECT_THAT(c, FloatNear(0.5f, tolerance));
    Step(5, quarter);
    // Three events share frame 8, and their order matters: the part's own completion, then the
    // callback appended after it, then the completion of the whole sequence.
    EXPECT_THAT(journal, ElementsAre("b done @2", "a done @4", "first callback @6", "c done @8",
                                     "last callback @8", "sequence done @8"));
    // Parts handed to a sequence must not be left behind as active once it has ended.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, CompletingASequenceRunsWhatIsLeftInOrder) {
    Engine::SequenceHandle sequence = tweens.Sequence();
    sequence.AppendCallback(Note("first"))
        .Append(Tween(5.0f, 1.0))
        .AppendInterval(1.0)
        .AppendCallback(Note("second"))
        .OnComplete(Note("done"));
    Step(1, quarter);

    // Runs the rest at once: the tween jumps to 5, the interval is skipped, and the second
    // callback and the completion are both noted in frame 1. The first callback already ran and is
    // not repeated.
    sequence.Complete();
    EXPECT_FLOAT_EQ(value, 5.0f);
    Step(10, quarter);
    EXPECT_THAT(journal, ElementsAre("first @1", "second @1", "done @1"));
}

TEST_F(TweensTest, KilledSequenceCallsNothingMore) {
    Engine::SequenceHandle sequence = tweens.Sequence();
    sequence.AppendInterval(0.5).AppendCallback(Note("callback")).OnComplete(Note("done"));
    // The kill comes half-way through the interval, before anything was due to be called.
    Step(1, quarter);
    sequence.Kill();
    Step(4, quarter);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TweensTest, DelayedCallFiresAfterItsDelay) {
    tweens.DelayedCall(0.1, Note("now"));
    Step(10);
    // Step is given no frame length here. Frame 6 fits a sixtieth of a second a frame, as 6 / 60 =
    // 0.1.
    EXPECT_THAT(journal, ElementsAre("now @6"));
}

TEST_F(TweensTest, TweensMadeDuringAFrameFirstMoveInTheNext) {
    Starter& starter = runtime.CreateObject("Starter").AddComponent<Starter>();
    starter.frame = 3;
    starter.start = [this] {
        // Made in frame 3, the call first gains time in frame 4 and needs six frames, so it is due
        // in frame 9. Counting the frame it was made in would give 8.
        tweens.DelayedCall(0.1, Note("delayed"));
        Tween(1.0f, 1.0);
    };
    Step(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step();
    EXPECT_GT(value, 0.0f);
    Step(6);
    EXPECT_THAT(journal, ElementsAre("delayed @9"));
}

TEST_F(TweensTest, TweenMadeByATweenCallbackFirstMovesInTheNextFrame) {
    // The outer call is due in frame 1 and makes the inner one while the tweens are being updated.
    // Were the new one picked up in the same pass, it would be noted at frame 1, and a call that
    // keeps making itself anew could hold up the frame for ever.
    tweens.DelayedCall(0.0, [this] { tweens.DelayedCall(0.0, Note("inner")); });
    Step(3);
    EXPECT_THAT(journal, ElementsAre("inner @2"));
}

TEST_F(TweensTest, MoveLocalEasesTheLocalPosition) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    // The offset parent makes local and world positions differ by 100, so easing the wrong one
    // would show.
    parent.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    Engine::GameObject& box = runtime.CreateObject("Box", &parent);
    box.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});

    tweens.MoveLocal(box.GetTransform(), {4.0f, 2.0f, -8.0f}, 1.0);
    // Half the time with the default ease covers three quarters of the way: 4 * 0.75 = 3 and -8 *
    // 0.75 = -6.
    Step(2, quarter);
    const glm::vec3 local = box.GetTransform().GetLocalPosition();
    EXPECT_THAT(local.x, FloatNear(3.0f, tolerance));
    EXPECT_THAT(local.y, FloatNear(2.0f, tolerance));
    EXPECT_THAT(local.z, FloatNear(-6.0f, tolerance));
}

TEST_F(TweensTest, TweenLinkedToADestroyedObjectDiesQuietly) {
    Engine::GameObject& owner = runtime.CreateObject("Owner");
    const Engine::TweenHandle handle = Tween(10.0f, 1.0).SetLink(owner).OnComplete(Note("done"));
    // This one gets no SetLink: moving a transform has to end with its owner all by itself,
    // whereas the tween above only touches the fixture's value and needs the link.
    const Engine::TweenHandle move =
        tweens.MoveLocal(owner.GetTransform(), {1.0f, 1.0f, 1.0f}, 1.0).OnComplete(Note("moved"));
    Step(1, quarter);
    const float stopped = value;

    runtime.Destroy(owner);
    Step(8, quarter);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_THAT(journal, IsEmpty());
    // Ending with the object is ordinary, so nothing may be logged about the missing target.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(TweensTest, FadeAndValueWorkOnAnythingWithTheRightAccessors) {
    Panel panel;
    Gauge gauge;
    // Panel and Gauge share no interface for this. It is enough that they have accessors named
    // GetAlpha and SetAlpha, or GetValue and SetValue.
    tweens.Fade(panel, 0.0f, 1.0);
    tweens.Value(gauge, 10.0f, 1.0);
    Step(2, quarter);
    // Three quarters of the way from 1 to 0 leaves 0.25, and from 0 to 10 gives 7.5.
    EXPECT_THAT(panel.GetAlpha(), FloatNear(0.25f, tolerance));
    EXPECT_THAT(gauge.GetValue(), FloatNear(7.5f, tolerance));
    Step(2, quarter);
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(gauge.GetValue(), 10.0f);
}

TEST_F(TweensTest, FadeOfADiscardedTargetStopsWithoutCallback) {
    Panel panel;
    const Engine::TweenHandle fade = tweens.Fade(panel, 0.0f, 1.0).OnComplete(Note("faded"));
    Step(1, quarter);
    const float stopped = panel.GetAlpha();

    // The tween must notice the ended life by itself, as nothing kills it here. The panel object
    // still exists, so its alpha can be compared.
    panel.Discard();
    Step(4, quarter);
    EXPECT_FLOAT_EQ(panel.GetAlpha(), stopped);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
