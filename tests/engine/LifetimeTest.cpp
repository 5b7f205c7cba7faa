// Destroying objects: empty handles and blind lookups at once, hooks at the sweep, nothing left running.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/HookRecorder.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using Testing::HookRecorder;
using testing::IsEmpty;

// Keeps going for ever, one step a frame, and can fire a named operation later.
class Ticker final : public HookRecorder {
public:
    using HookRecorder::HookRecorder;

    // Has no end of its own, so only destruction can stop it. The wait comes first in each turn:
    // it hands control back to the frame, without which the loop would never return, and it puts
    // the first entry one resume after the start.
    Engine::Routine Tick() {
        for (;;) {
            co_await Engine::NextFrame{};
            Record("Tick");
        }
    }

protected:
    // Runs the recorder's own Awake as well, then makes "Ring" a known name, so that a delayed
    // call which wrongly survived would show up in the journal.
    void Awake() override {
        HookRecorder::Awake();
        RegisterOperation("Ring", [this] { Record("Ring"); });
    }
};

class LifetimeTest : public Testing::RuntimeTest {
protected:
    // The child is created with the parent's address, so the parent has to be declared, and
    // therefore initialised, first. Both recorders write to the same journal, which makes the
    // order between objects visible.
    LifetimeTest()
        : parent(runtime.CreateObject("Parent")),
          child(runtime.CreateObject("Child", &parent)),
          parentPart(parent.AddComponent<HookRecorder>("parent", journal)),
          childPart(child.AddComponent<HookRecorder>("child", journal)) {}

    // After a Destroy the tests use these references only until the next Step, because the sweep
    // at the end of that frame finishes the object off.
    Engine::GameObject& parent;
    Engine::GameObject& child;
    HookRecorder& parentPart;
    HookRecorder& childPart;
};

TEST_F(LifetimeTest, EveryHandleReadsEmptyFromTheCallOn) {
    Step();
    const Engine::Ref<Engine::GameObject> parentRef(parent);
    const Engine::Ref<Engine::GameObject> childRef(child);
    const Engine::Ref<HookRecorder> parentPartRef(parentPart);
    // Held as the base type on purpose: a handle to Component must empty just like one to the
    // concrete class.
    const Engine::Ref<Engine::Component> childPartRef(childPart);
    ASSERT_TRUE(parentRef && childRef && parentPartRef && childPartRef);

    runtime.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentPartRef);
    EXPECT_FALSE(childPartRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    // A handle taken after the call is empty too.
    EXPECT_FALSE(Engine::Ref<Engine::GameObject>(parent));
}

TEST_F(LifetimeTest, DowncastsAreCheckedAndFollowTheTarget) {
    static_assert(std::is_convertible_v<Engine::Ref<HookRecorder>, Engine::Ref<Engine::Component>>);
    static_assert(!std::is_convertible_v<Engine::Ref<Engine::Component>, Engine::Ref<HookRecorder>>);
    const Engine::Ref<Engine::Component> part(childPart);
    EXPECT_EQ(Engine::RefCast<HookRecorder>(part).Get(), &childPart);
    EXPECT_FALSE(Engine::RefCast<Ticker>(part)) << "a recorder is not a ticker";
    // Taken while the target lives, so the test covers both a narrowed handle kept across the
    // destruction and a cast made after it.
    const Engine::Ref<HookRecorder> narrowed = Engine::RefCast<HookRecorder>(part);
    runtime.Destroy(child);
    EXPECT_FALSE(narrowed);
    EXPECT_FALSE(Engine::RefCast<HookRecorder>(part));
}

TEST_F(LifetimeTest, LookupsStopSeeingTheObjectAtOnce) {
    // A second root that stays, so the check on the roots shows that one entry went and the other
    // remained, not merely that the list is empty.
    runtime.CreateObject("Other");
    runtime.Destroy(parent);

    EXPECT_EQ(runtime.Find("Parent"), nullptr);
    EXPECT_EQ(runtime.Find("Child"), nullptr);
    EXPECT_EQ(parent.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(runtime.FindComponent<HookRecorder>(), nullptr);
    ASSERT_EQ(runtime.Roots().size(), 1u);
    EXPECT_EQ(runtime.Roots()[0]->GetName(), "Other");
}

TEST_F(LifetimeTest, DestroyingAChildTakesItOutOfItsParent) {
    runtime.Destroy(child);

    EXPECT_THAT(parent.GetChildren(), IsEmpty());
    EXPECT_EQ(parent.FindChild("Child"), nullptr);
    // The search starts with the object itself, so the parent's own recorder is still found once
    // the child is gone.
    EXPECT_EQ(parent.GetComponentInChildren<HookRecorder>(), &parentPart);
    EXPECT_TRUE(Engine::Ref<Engine::GameObject>(parent));
}

TEST_F(LifetimeTest, DestructionHooksRunAtTheEndOfTheFrameForTheWholeTree) {
    // Gets the start-up hooks over with, so that after the clear the journal holds only what the
    // destruction causes.
    Step();
    journal.clear();

    runtime.Destroy(parent);
    EXPECT_THAT(journal, IsEmpty());
    Step();
    // Destroyed before the frame: no hook of that frame reaches them, only the sweep.
    EXPECT_THAT(journal, ElementsAre("parent.OnDestroy", "child.OnDestroy"));
    Step();
    EXPECT_THAT(journal, ElementsAre("parent.OnDestroy", "child.OnDestroy"));
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    Step();
    journal.clear();
    Engine::Ref<Engine::GameObject> childRef(child);

    runtime.Destroy(childPart);
    EXPECT_EQ(child.GetComponent<HookRecorder>(), nullptr);
    Step();
    // The parent still updates in that frame while the destroyed recorder does not; its only entry
    // is the one from the sweep.
    EXPECT_THAT(journal, ElementsAre("parent.Update", "child.OnDestroy"));
    EXPECT_TRUE(childRef);
    EXPECT_EQ(runtime.Find("Child"), &child);
}

TEST_F(LifetimeTest, ObjectDestroyedDuringAFrameGetsNoLaterHookOfIt) {
    // Created ahead of its victim, so its update comes first in the frame.
    struct Killer final : Engine::Component {
        Engine::Ref<Engine::GameObject> victim;
        void Update() override {
            // The handle is empty during the first Step, before the test sets it, and again once
            // the victim is destroyed, so the kill happens once.
            if (Engine::GameObject* target = victim.Get()) {
                GetRuntime().Destroy(*target);
            }
        }
    };
    Killer& killer = runtime.CreateObject("Killer").AddComponent<Killer>();
    Engine::GameObject& victim = runtime.CreateObject("Victim");
    victim.AddComponent<HookRecorder>("victim", journal);
    Step();
    journal.clear();

    killer.victim = victim;
    Step();
    // The parent and child were created before the killer and update first. The victim comes after
    // it and has no Update entry, just its OnDestroy.
    EXPECT_THAT(journal, ElementsAre("parent.Update", "child.Update", "victim.OnDestroy"));
}

TEST_F(LifetimeTest, RoutinesEndAndDelayedCallsNeverFire) {
    Ticker& ticker = child.AddComponent<Ticker>("ticker", journal);
    const Engine::RoutineHandle routine = ticker.StartRoutine(ticker.Tick());
    // Due on about the third frame: still pending after the one Step below, and well within the
    // ten that follow the destruction.
    ticker.Invoke("Ring", 0.05);
    Step();
    ASSERT_TRUE(runtime.IsRunning(routine));
    ASSERT_TRUE(ticker.IsInvoking("Ring"));
    journal.clear();

    runtime.Destroy(parent);
    // The routine counts as ended from the Destroy call itself, before any sweep.
    EXPECT_FALSE(runtime.IsRunning(routine));
    Step(10);
    EXPECT_THAT(journal, ElementsAre("parent.OnDestroy", "child.OnDestroy", "ticker.OnDestroy"));
}

TEST_F(LifetimeTest, DestroyingTwiceRunsTheHookOnce) {
    runtime.Destroy(child);
    runtime.Destroy(child);
    // The component is already going down with its object, so this is a third request for the same
    // recorder.
    runtime.Destroy(childPart);
    Step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
}

}  // namespace
