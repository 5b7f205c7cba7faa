// The frame's phases: their order, hooks added by services, failures that stay inside their phase, and the
// sweep keeping the order of what lives on.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using Testing::HookRecorder;

// Records every hook the runtime calls on a component, the late one and routine steps included.
class PhaseProbe final : public HookRecorder {
public:
    using HookRecorder::HookRecorder;

protected:
    void Start() override {
        // The base hook writes the Start line, so leaving this call out would lose it from the
        // journal.
        HookRecorder::Start();
        StartRoutine(Step());
        GetRuntime().GetTweens().DelayedCall(0.0, [this] { Record("Tween"); });
    }
    void LateUpdate() override { Record("LateUpdate"); }

private:
    Engine::Routine Step() {
        for (;;) {
            // The wait comes first, so starting the routine records nothing and its first line
            // belongs to a later frame.
            co_await Engine::NextFrame{};
            Record("Routine");
        }
    }
};

class FramePhaseTest : public Testing::RuntimeTest {
protected:
    void HookEveryPhase() {
        // Relies on the phases being numbered from 0 without gaps and on Count coming last; a
        // phase added before Count is hooked without a change here.
        for (std::size_t i = 0; i < static_cast<std::size_t>(Engine::FramePhase::Count); ++i) {
            const auto phase = static_cast<Engine::FramePhase>(i);
            runtime.HookPhase(phase, "Probe",
                              [this, phase] { journal.push_back(std::string(NameOf(phase))); });
        }
    }
};

// Each hook writes the bare name of its phase, so probe.Update followed by Update shows that
// components go before the hooks of the same phase.
TEST_F(FramePhaseTest, PhasesRunInTheirOrderWithComponentWorkBeforeTheHooks) {
    runtime.CreateObject("Probe").AddComponent<PhaseProbe>("probe", journal);
    HookEveryPhase();
    Step();
    Step();
    EXPECT_THAT(
        journal,
        ElementsAre("probe.Awake",
                    // First frame: the probe starts, and its routine and tween wait a frame.
                    "Input", "PointerDispatch", "probe.Start", "Start", "probe.Update", "Update", "Physics",
                    "Routines", "Tweens", "probe.LateUpdate", "LateUpdate", "Sweep",
                    // Second frame.
                    "Input", "PointerDispatch", "Start", "probe.Update", "Update", "Physics", "probe.Routine",
                    "Routines", "probe.Tween", "Tweens", "probe.LateUpdate", "LateUpdate", "Sweep"));
}

TEST_F(FramePhaseTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    // Hooked before the recording hooks, so the Update line in the journal proves that later hooks
    // of the same phase still run after the failure.
    runtime.HookPhase(Engine::FramePhase::Update, "Engine.Broken",
                      [] { throw std::runtime_error("no disk"); });
    HookEveryPhase();
    Step();
    EXPECT_TRUE(log.Contains("Engine.Broken failed in the Update phase: no disk"));
    EXPECT_THAT(journal, ElementsAre("Input", "PointerDispatch", "Start", "Update", "Physics", "Routines",
                                     "Tweens", "LateUpdate", "Sweep"));
}

TEST_F(FramePhaseTest, HooksChangedDuringAPhaseCountFromTheNextFrame) {
    // Declared outside the hook, which runs in later frames and needs to remember whether the
    // second one has been added.
    Engine::PhaseHookId second;
    Engine::PhaseHookId first = runtime.HookPhase(Engine::FramePhase::Update, "First", [&] {
        journal.push_back("first");
        if (!second) {
            second =
                runtime.HookPhase(Engine::FramePhase::Update, "Second", [&] { journal.push_back("second"); });
        }
        // The id is read through a reference: it is set when HookPhase returns, and that is before
        // any frame runs the hook.
        runtime.UnhookPhase(first);
    });
    Step(3);
    // In frame one first adds second and removes itself, but second waits. Frames two and three
    // then run second alone.
    EXPECT_THAT(journal, ElementsAre("first", "second", "second"));
}

TEST_F(FramePhaseTest, SweepKeepsTheCreationOrderOfThoseThatLiveOn) {
    // After the sweep the entries of destroyed parts point at nothing valid and must not be used.
    std::vector<HookRecorder*> parts;
    for (int i = 0; i < 10; ++i) {
        parts.push_back(&runtime.CreateObject("Part " + std::to_string(i))
                             .AddComponent<HookRecorder>(std::to_string(i), journal));
    }
    Step();
    // More than half go at once, so the table closes its gaps.
    for (int i : {0, 2, 3, 5, 6, 8}) {
        runtime.Destroy(parts[i]->GetGameObject());
    }
    Step();
    journal.clear();
    // Created after the gaps were closed, so it has to come behind the four survivors and not in a
    // freed place.
    runtime.CreateObject("Late").AddComponent<HookRecorder>("late", journal);
    Step(2);
    EXPECT_THAT(journal,
                ElementsAre("late.Awake", "late.Start", "1.Update", "4.Update", "7.Update", "9.Update",
                            "late.Update", "1.Update", "4.Update", "7.Update", "9.Update", "late.Update"));
    // Parts 1, 4, 7 and 9 and the late one.
    EXPECT_EQ(runtime.ObjectCount(), 5u);
}

// Destroyed from a destruction hook: swept in the same frame, its own hook run once.
class Chain final : public HookRecorder {
public:
    Chain(std::string label, std::vector<std::string>& journal, Engine::GameObject* next)
        : HookRecorder(std::move(label), journal), next(next) {}

protected:
    void OnDestroy() override {
        // Recorded first, so this component's line stands ahead of those its destruction leads to.
        HookRecorder::OnDestroy();
        if (next != nullptr) {
            GetRuntime().Destroy(*next);
        }
    }

private:
    // Not owned; null ends the chain.
    Engine::GameObject* next;
};

TEST_F(FramePhaseTest, DestructionThatDestroysMoreIsSweptInTheSameFrame) {
    // Created before the object that destroys it, so a sweep that went through the table once in
    // creation order would already have passed it.
    Engine::GameObject& last = runtime.CreateObject("Last");
    last.AddComponent<Chain>("last", journal, nullptr);
    Engine::GameObject& first = runtime.CreateObject("First");
    first.AddComponent<Chain>("first", journal, &last);
    Engine::GameObject& single = runtime.CreateObject("Single");
    auto& own = single.AddComponent<Chain>("own", journal, nullptr);
    Step();
    journal.clear();
    runtime.Destroy(first);
    // Destroys the component alone; its object lives on, empty.
    runtime.Destroy(own);
    Step();
    // First and own were destroyed before the frame and get no update. Last is destroyed only
    // during the sweep, so it still updates, and its hook runs after those that were already
    // waiting.
    EXPECT_THAT(journal, ElementsAre("last.Update", "first.OnDestroy", "own.OnDestroy", "last.OnDestroy"));
    EXPECT_EQ(runtime.ObjectCount(), 1u);
    EXPECT_TRUE(single.IsAlive());
    EXPECT_EQ(single.GetComponents().size(), 0u);
}

// The request is kept in each runtime, not in shared state, so a second one in the same process
// runs on.
TEST_F(FramePhaseTest, QuitIsAskedOfOneRuntimeOnly) {
    Engine::Runtime other;
    runtime.Quit();
    EXPECT_TRUE(runtime.IsQuitRequested());
    EXPECT_FALSE(other.IsQuitRequested());
}

}  // namespace
