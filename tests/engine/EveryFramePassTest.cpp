// The every-frame passes: creation order whatever was toggled or moved, changes made during a pass, and
// the cached active-in-hierarchy flag.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;

// Writes "label.Hook" into a shared journal from the every-frame hooks its subclass has.
class Recorder : public Engine::Component {
public:
    Recorder(std::string label, std::vector<std::string>& journal)
        : label(std::move(label)), journal(&journal) {}

protected:
    void Record(const std::string& hook) { journal->push_back(label + "." + hook); }

private:
    std::string label;
    // Not owned: the vector has to outlive the component, because hooks write to it for as long as
    // the runtime steps.
    std::vector<std::string>* journal;
};

// Both every-frame hooks, and an action given with Then that runs (once) from its next update.
class Pass final : public Recorder {
public:
    using Recorder::Recorder;

    // Replaces an action that has not run yet; there is one slot, not a queue.
    void Then(std::function<void()> next) { act = std::move(next); }

protected:
    void Update() override {
        Record("Update");
        if (act) {
            // The slot is emptied before the action runs, so it cannot run twice, and an action
            // that calls Then itself leaves its new one in place for the following update.
            std::exchange(act, {})();
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }

private:
    std::function<void()> act;
};

class LateOnly final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void LateUpdate() override { Record("LateUpdate"); }
};

class UpdateOnly final : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Update() override { Record("Update"); }
};

// A component with no hook of its own at all.
class Idle final : public Engine::Component {};

class EveryFramePassTest : public Testing::RuntimeTest {};

// Late is created before Both, and Both before Update, so each pass has two members whose order
// can be checked. The whole update pass ends before the late pass begins, which puts
// late.LateUpdate after update.Update although its object is older.
TEST_F(EveryFramePassTest, ClassesWithoutAHookAreLeftOutOfItsPassAndTheRestKeepCreationOrder) {
    runtime.CreateObject("Idle").AddComponent<Idle>();
    runtime.CreateObject("Late").AddComponent<LateOnly>("late", journal);
    runtime.CreateObject("Both").AddComponent<Pass>("both", journal);
    runtime.CreateObject("Update").AddComponent<UpdateOnly>("update", journal);
    for (int frame = 0; frame < 3; ++frame) {
        // Drops the lines of the frame before, so each of the three frames is held to the full
        // list on its own.
        journal.clear();
        Step();
        EXPECT_THAT(journal,
                    ElementsAre("both.Update", "update.Update", "late.LateUpdate", "both.LateUpdate"))
            << "frame " << frame;
    }
}

// Each case takes b out of the passes, runs a frame, brings it back and runs another. A pass that
// appended returning components at its end would give a, c, b instead of a, b, c.
TEST_F(EveryFramePassTest, TogglingAndMovingKeepTheCreationOrder) {
    struct Case {
        const char* name;
        std::function<void(Engine::GameObject& a, Engine::GameObject& b, Engine::GameObject& c, Pass& bPass)>
            toggleOff;
        std::function<void(Engine::GameObject& a, Engine::GameObject& b, Engine::GameObject& c, Pass& bPass)>
            toggleOn;
    };
    const std::vector<Case> cases = {
        {"disable", [](auto&, auto&, auto&, Pass& p) { p.SetEnabled(false); },
         [](auto&, auto&, auto&, Pass& p) { p.SetEnabled(true); }},
        {"deactivate", [](auto&, Engine::GameObject& b, auto&, Pass&) { b.SetActive(false); },
         [](auto&, Engine::GameObject& b, auto&, Pass&) { b.SetActive(true); }},
        {"deactivate the parent", [](Engine::GameObject& a, auto&, auto&, Pass&) { a.SetActive(false); },
         [](Engine::GameObject& a, auto&, auto&, Pass&) { a.SetActive(true); }},
        {"move under an inactive object and back",
         [](Engine::GameObject& a, Engine::GameObject& b, Engine::GameObject& c, Pass&) {
             // c is already inactive when b arrives, so b is switched off by the move alone and
             // not by a toggle of its own. The way back mirrors this: b leaves while c is still
             // inactive.
             c.SetActive(false);
             b.SetParent(&c);
             a.SetActive(true);
         },
         [](Engine::GameObject& a, Engine::GameObject& b, Engine::GameObject& c, Pass&) {
             b.SetParent(&a);
             c.SetActive(true);
         }},
    };
    for (const Case& test : cases) {
        // Ahead of the runtime, which goes first.
        std::vector<std::string> lines;
        // Each case builds its own runtime, so objects and toggles from one row cannot colour the
        // next.
        Engine::Runtime own;
        Engine::GameObject& a = own.CreateObject("A");
        Engine::GameObject& b = own.CreateObject("B", &a);
        Engine::GameObject& c = own.CreateObject("C");
        a.AddComponent<UpdateOnly>("a", lines);
        Pass& bPass = b.AddComponent<Pass>("b", lines);
        c.AddComponent<UpdateOnly>("c", lines);
        // A first frame with everything active, so that b is switched off after it has been
        // running.
        own.Step(Testing::frameTime);
        lines.clear();

        test.toggleOff(a, b, c, bPass);
        own.Step(Testing::frameTime);
        // Only b is looked for here, since a case may silence others too: switching the parent off
        // stops a as well, and the move stops c.
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "b.Update") == lines.end()) << test.name;
        lines.clear();
        test.toggleOn(a, b, c, bPass);
        own.Step(Testing::frameTime);
        EXPECT_THAT(lines, ElementsAre("a.Update", "b.Update", "c.Update", "b.LateUpdate")) << test.name;
    }
}

TEST_F(EveryFramePassTest, ChangesMadeDuringAPassActAsTheWalkDid) {
    Engine::GameObject* laterObject = nullptr;
    Pass* disabledLater = nullptr;
    Pass* enabledLater = nullptr;
    Pass* destroyedLater = nullptr;
    // The actor is created first, so its action runs before the update pass reaches the other
    // components.
    Pass& actor = runtime.CreateObject("Actor").AddComponent<Pass>("actor", journal);
    disabledLater = &runtime.CreateObject("Disabled").AddComponent<Pass>("disabled", journal);
    enabledLater = &runtime.CreateObject("Enabled").AddComponent<Pass>("enabled", journal);
    destroyedLater = &runtime.CreateObject("Destroyed").AddComponent<Pass>("destroyed", journal);
    laterObject = &runtime.CreateObject("Deactivated");
    laterObject->AddComponent<Pass>("deactivated", journal);
    runtime.CreateObject("Last").AddComponent<UpdateOnly>("last", journal);
    Step();
    journal.clear();
    // Switched off before the frame, so that the action can switch it on while the pass is already
    // under way.
    enabledLater->SetEnabled(false);
    // The captures are references to locals of this test, which is fine because the action runs in
    // the Step below, before they go out of scope.
    actor.Then([&] {
        disabledLater->SetEnabled(false);
        enabledLater->SetEnabled(true);
        runtime.Destroy(*destroyedLater);
        laterObject->SetActive(false);
        runtime.CreateObject("Added").AddComponent<UpdateOnly>("added", journal);
    });

    Step();
    // Disabled, destroyed and deactivated components lie ahead in the pass and drop out of it at
    // once, while the enabled one still gets its turn in this same frame. The object added during
    // the pass is not visited yet.
    EXPECT_THAT(journal, ElementsAre("actor.Update", "enabled.Update", "last.Update", "actor.LateUpdate",
                                     "enabled.LateUpdate"));
    journal.clear();
    Step();
    // The action has been used up, so nothing changes in this frame. The added component now runs,
    // after last, because it was created later.
    EXPECT_THAT(journal, ElementsAre("actor.Update", "enabled.Update", "last.Update", "added.Update",
                                     "actor.LateUpdate", "enabled.LateUpdate"));
}

// The tree starts as Root, Middle, Leaf in one line, with Other as a second root. An object counts
// as active only when it and every ancestor are switched on.
TEST_F(EveryFramePassTest, ActiveInHierarchyFollowsEveryAncestorThroughTogglesAndMoves) {
    Engine::GameObject& root = runtime.CreateObject("Root");
    Engine::GameObject& middle = runtime.CreateObject("Middle", &root);
    Engine::GameObject& leaf = runtime.CreateObject("Leaf", &middle);
    Engine::GameObject& other = runtime.CreateObject("Other");
    struct Case {
        const char* name;
        std::function<void()> change;
        bool middleActive;
        bool leafActive;
    };
    // The rows form one sequence: each change acts on the state the rows before it left, so they
    // cannot be reordered or run alone. After the root goes off and the leaf too, switching the
    // root on brings back the middle but not the leaf, whose own switch is still off.
    const std::vector<Case> cases = {
        {"all active", [] {}, true, true},
        {"root off", [&] { root.SetActive(false); }, false, false},
        {"leaf off under an inactive root", [&] { leaf.SetActive(false); }, false, false},
        {"root on, leaf still off", [&] { root.SetActive(true); }, true, false},
        {"leaf on", [&] { leaf.SetActive(true); }, true, true},
        {"other off, leaf moved under it",
         [&] {
             // The leaf's own switch stays on throughout; it turns inactive only because its new
             // parent is off. The middle remains under the active root and is not affected.
             other.SetActive(false);
             leaf.SetParent(&other);
         },
         true, false},
        {"middle moved under other too", [&] { middle.SetParent(&other); }, false, false},
        {"other on", [&] { other.SetActive(true); }, true, true},
        {"middle off, leaf back under it",
         [&] {
             middle.SetActive(false);
             leaf.SetParent(&middle);
         },
         false, false},
        {"middle to the roots, on",
         [&] {
             // Leaving its parent does not switch the middle on, since its own switch went off one
             // row earlier. Once it is on, the leaf under it follows.
             middle.SetParent(nullptr);
             middle.SetActive(true);
         },
         true, true},
    };
    for (const Case& test : cases) {
        test.change();
        EXPECT_EQ(middle.ActiveInHierarchy(), test.middleActive) << test.name;
        EXPECT_EQ(leaf.ActiveInHierarchy(), test.leafActive) << test.name;
    }
    // The middle is a root by now, so switching other off leaves it active. That gives one
    // inactive and one active parent, to show that the flag is right from creation and not only
    // after a toggle.
    other.SetActive(false);
    EXPECT_FALSE(runtime.CreateObject("Born under an inactive object", &other).ActiveInHierarchy());
    EXPECT_TRUE(runtime.CreateObject("Born under an active object", &middle).ActiveInHierarchy());
}

}  // namespace
