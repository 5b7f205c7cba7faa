// Component hooks in creation order, and creation hooks held back while inactive or mid-build.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using Testing::HookRecorder;
using testing::IsEmpty;

// Says on creation how many of its children already carry their own probe.
class TreeProbe final : public HookRecorder {
public:
    using HookRecorder::HookRecorder;

protected:
    // Only direct children are looked at, and a child counts only if its component is already
    // attached at this moment. A root whose one lid has its probe records "sees 1"; run as soon as
    // the root's own probe was added, before the lid existed, it would record "sees 0".
    void Awake() override {
        int probed = 0;
        for (const Engine::GameObject* child : GetGameObject().GetChildren()) {
            probed += child->GetComponent<TreeProbe>() != nullptr ? 1 : 0;
        }
        Record("Awake, sees " + std::to_string(probed));
    }
};

// Adds a new object with a recorder from its first update.
class Spawner final : public HookRecorder {
public:
    using HookRecorder::HookRecorder;

protected:
    void Update() override {
        // The base hook records first, so "spawner.Update" stands in the journal before the
        // "spawned.Awake" that the lines below cause.
        HookRecorder::Update();
        // Update runs every frame, so the flag keeps the second frame from adding another object
        // and another Awake to the journal.
        if (!spawned) {
            spawned = true;
            GetRuntime().CreateObject("Spawned").AddComponent<HookRecorder>("spawned", Journal());
        }
    }

private:
    bool spawned = false;
};

class HooksTest : public Testing::RuntimeTest {};

TEST_F(HooksTest, HooksComeInCreationOrder) {
    Engine::GameObject& first = runtime.CreateObject("First");
    first.AddComponent<HookRecorder>("a", journal);
    Engine::GameObject& second = runtime.CreateObject("Second");
    second.AddComponent<HookRecorder>("b", journal);
    // Added to the first object after the second already has its part: the expected a, b, c shows
    // that the order follows the components, not their objects.
    first.AddComponent<HookRecorder>("c", journal);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "b.Awake", "c.Awake"));
    // ElementsAre matches the whole journal, so it is emptied before each stretch that is checked
    // by itself.
    journal.clear();

    Step();
    // Every Start of the frame comes before the first Update, rather than each part starting and
    // updating in turn.
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "c.Update"));
}

TEST_F(HooksTest, PartCreatedDuringAFrameStartsInTheNext) {
    runtime.CreateObject("Spawner").AddComponent<Spawner>("spawner", journal);
    Step();
    EXPECT_THAT(journal, ElementsAre("spawner.Awake", "spawner.Start", "spawner.Update", "spawned.Awake"));
    journal.clear();

    Step();
    // The new part's Start even precedes the older spawner's Update, because the frame's starts
    // are done before its updates.
    EXPECT_THAT(journal, ElementsAre("spawned.Start", "spawner.Update", "spawned.Update"));
}

TEST_F(HooksTest, InactiveObjectWaitsForItsCreationAndFirstFrameHooks) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    // Switched off before any part is added; otherwise Awake would already have come from
    // AddComponent.
    parent.SetActive(false);
    parent.AddComponent<HookRecorder>("parent", journal);
    // The child is never switched off itself; it is held back only through its parent.
    runtime.CreateObject("Child", &parent).AddComponent<HookRecorder>("child", journal);
    Step(3);
    EXPECT_THAT(journal, IsEmpty());

    parent.SetActive(true);
    // Awake comes from within SetActive, with no frame run in between, while Start still waits for
    // the next Step.
    EXPECT_THAT(journal, ElementsAre("parent.Awake", "child.Awake"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("parent.Start", "child.Start", "parent.Update", "child.Update"));
}

TEST_F(HooksTest, DeactivatedObjectPausesWithoutRepeatingItsFirstHooks) {
    Engine::GameObject& object = runtime.CreateObject("Lamp");
    object.AddComponent<HookRecorder>("lamp", journal);
    Step();
    journal.clear();

    object.SetActive(false);
    Step(2);
    EXPECT_THAT(journal, IsEmpty());
    object.SetActive(true);
    Step();
    // One Update and nothing else: the two frames spent inactive are not made up for, and neither
    // Awake nor Start comes again.
    EXPECT_THAT(journal, ElementsAre("lamp.Update"));
}

TEST_F(HooksTest, AwakenedWhileInactiveChildWaitsForItsFirstFrame) {
    Engine::GameObject& parent = runtime.CreateObject("Parent");
    Engine::GameObject& child = runtime.CreateObject("Child", &parent);
    child.SetActive(false);
    child.AddComponent<HookRecorder>("child", journal);
    // Off and on again, so that the parent's return passes over a child whose own switch is still
    // off.
    parent.SetActive(false);
    parent.SetActive(true);
    Step();
    // The parent coming back must not wake a child that is itself inactive.
    EXPECT_THAT(journal, IsEmpty());

    child.SetActive(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.Start", "child.Update"));
}

TEST_F(HooksTest, ObjectDeactivatedBeforeItsFirstFrameStartsWhenActiveAgain) {
    Engine::GameObject& object = runtime.CreateObject("Lamp");
    object.AddComponent<HookRecorder>("lamp", journal);
    // Awake has already come from AddComponent, but no frame has run, so Start is still owed and
    // must outlast the inactive frames.
    object.SetActive(false);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("lamp.Awake"));
    journal.clear();

    object.SetActive(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("lamp.Start", "lamp.Update"));
}

TEST_F(HooksTest, DisabledPartStartsInTheFirstFrameItIsEnabled) {
    HookRecorder& part = runtime.CreateObject("Object").AddComponent<HookRecorder>("part", journal);
    // This switches off the part, not its object: Awake has already come, and only Start and
    // Update are held back.
    part.SetEnabled(false);
    Step(2);
    EXPECT_THAT(journal, ElementsAre("part.Awake"));
    journal.clear();

    part.SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("part.Start", "part.Update"));
}

TEST_F(HooksTest, InstantiationAwakensOnceTheTreeIsWhole) {
    const Engine::Template crate("Crate", [this](Engine::GameObject& root) {
        root.AddComponent<TreeProbe>("root", journal);
        Engine::GameObject& lid = runtime.CreateObject("Lid", &root);
        lid.AddComponent<TreeProbe>("lid", journal);
        // Marks the end of the building function; both Awake lines must come after it, the root's
        // first as its part was added first.
        journal.push_back("built");
    });

    crate.Instantiate(runtime, nullptr, glm::vec3(0.0f));
    EXPECT_THAT(journal, ElementsAre("built", "root.Awake, sees 1", "lid.Awake, sees 0"));
}

TEST_F(HooksTest, NestedBuildScopesWaitForTheOutermost) {
    {
        Engine::Runtime::BuildScope outer(runtime);
        runtime.CreateObject("A").AddComponent<HookRecorder>("a", journal);
        {
            Engine::Runtime::BuildScope inner(runtime);
            runtime.CreateObject("B").AddComponent<HookRecorder>("b", journal);
        }
        // If closing the inner scope let hooks go, "b.Awake" would stand before this mark.
        journal.push_back("inner closed");
    }
    EXPECT_THAT(journal, ElementsAre("inner closed", "a.Awake", "b.Awake"));
}

TEST_F(HooksTest, InactiveObjectBuiltInAScopeAwakensWhenActivated) {
    // Kept outside the block because the object is used again after the build scope has closed.
    Engine::GameObject* door = nullptr;
    {
        Engine::Runtime::BuildScope scope(runtime);
        door = &runtime.CreateObject("Door");
        door->AddComponent<HookRecorder>("door", journal);
        // Switched off while its Awake is still held back, so closing the scope must leave that
        // hook waiting for activation instead of running it.
        door->SetActive(false);
    }
    Step();
    EXPECT_THAT(journal, IsEmpty());

    door->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("door.Awake"));
}

}  // namespace
