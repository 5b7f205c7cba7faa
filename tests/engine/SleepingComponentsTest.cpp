// Components that sleep (switched off, or on an object inactive in the hierarchy) leave the every-frame
// passes and come back in creation order, with a change made during a pass acting where the walk is.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Writes its label into the frame's Update or LateUpdate line, and runs an action given with Then (once)
// from its next Update.
class Walked final : public Engine::Component {
public:
    Walked(std::string label, std::string& updates, std::string& lateUpdates)
        : label(std::move(label)), updates(&updates), lateUpdates(&lateUpdates) {}

    void Then(std::function<void()> next) { act = std::move(next); }

protected:
    void Update() override {
        *updates += label;
        if (act) {
            std::exchange(act, {})();
        }
    }
    void LateUpdate() override { *lateUpdates += label; }

private:
    std::string label;
    std::string* updates;
    std::string* lateUpdates;
    std::function<void()> act;
};

// a and d at the top, b and c under the group between them: created a, b, c, d.
struct Scene {
    Scene() {
        a = &Add(runtime.CreateObject("A"), "a");
        group = &runtime.CreateObject("Group");
        b = &Add(runtime.CreateObject("B", group), "b");
        c = &Add(runtime.CreateObject("C", group), "c");
        d = &Add(runtime.CreateObject("D"), "d");
        elsewhere = &runtime.CreateObject("Elsewhere");
        Step();
    }

    Walked& Add(Engine::GameObject& object, const char* label) {
        return object.AddComponent<Walked>(label, updates, lateUpdates);
    }

    // The frame's calls: Update's labels, then LateUpdate's.
    std::string Step() {
        updates.clear();
        lateUpdates.clear();
        runtime.Step(Testing::frameTime);
        return updates + " " + lateUpdates;
    }

    std::string updates;
    std::string lateUpdates;
    Engine::Runtime runtime;
    Walked* a = nullptr;
    Walked* b = nullptr;
    Walked* c = nullptr;
    Walked* d = nullptr;
    Engine::GameObject* group = nullptr;
    Engine::GameObject* elsewhere = nullptr;
};

struct Case {
    const char* name;
    // Between passes, before the frame; it may step frames of its own.
    std::function<void(Scene&)> before;
    // Who acts in the frame's Update pass, and what it does.
    Walked* Scene::*actor;
    std::function<void(Scene&)> during;
    const char* frame;
    const char* next;
};

TEST(SleepingComponentsTest, WakingAndSleepingKeepCreationOrderAndActWhereTheWalkIs) {
    const auto nothing = [](Scene&) {};
    const Case cases[] = {
        {"a later one switched off during the pass", nothing, &Scene::a,
         [](Scene& s) { s.c->SetEnabled(false); }, "abd abd", "abd abd"},
        {"a later one switched on during the pass", [](Scene& s) { s.c->SetEnabled(false); }, &Scene::a,
         [](Scene& s) { s.c->SetEnabled(true); }, "abcd abcd", "abcd abcd"},
        {"an earlier one switched on during the pass", [](Scene& s) { s.a->SetEnabled(false); }, &Scene::c,
         [](Scene& s) { s.a->SetEnabled(true); }, "bcd abcd", "abcd abcd"},
        {"switched off and on again during the pass", nothing, &Scene::a,
         [](Scene& s) {
             s.c->SetEnabled(false);
             s.c->SetEnabled(true);
         },
         "abcd abcd", "abcd abcd"},
        {"the actor switches itself off", nothing, &Scene::b, [](Scene& s) { s.b->SetEnabled(false); },
         "abcd acd", "acd acd"},
        {"the parent of later ones deactivated during the pass", nothing, &Scene::a,
         [](Scene& s) { s.group->SetActive(false); }, "ad ad", "ad ad"},
        {"the parent re-activated during the pass", [](Scene& s) { s.group->SetActive(false); }, &Scene::a,
         [](Scene& s) { s.group->SetActive(true); }, "abcd abcd", "abcd abcd"},
        {"the parent re-activated by the last", [](Scene& s) { s.group->SetActive(false); }, &Scene::d,
         [](Scene& s) { s.group->SetActive(true); }, "ad abcd", "abcd abcd"},
        {"a later one moved under an inactive object and back",
         [](Scene& s) { s.elsewhere->SetActive(false); }, &Scene::a,
         [](Scene& s) {
             s.c->GetGameObject().SetParent(s.elsewhere);
             s.c->GetGameObject().SetParent(s.group);
         },
         "abcd abcd", "abcd abcd"},
        {"a later one destroyed during the pass", nothing, &Scene::a,
         [](Scene& s) { s.runtime.Destroy(s.c->GetGameObject()); }, "abd abd", "abd abd"},
        {"a sleeping one destroyed", [](Scene& s) { s.c->SetEnabled(false); }, &Scene::a,
         [](Scene& s) { s.runtime.Destroy(*s.c); }, "abd abd", "abd abd"},
        // All asleep for a frame, so their places are gone, then woken last to first.
        {"all woken at once between passes, the last first",
         [](Scene& s) {
             for (Walked* each : {s.a, s.b, s.c, s.d}) {
                 each->SetEnabled(false);
             }
             s.Step();
             for (Walked* each : {s.d, s.c, s.b, s.a}) {
                 each->SetEnabled(true);
             }
         },
         &Scene::a, nothing, "abcd abcd", "abcd abcd"},
        // Most asleep for a frame, so their places are gone and those woken wait to be merged in.
        {"woken, put to sleep and woken again between passes",
         [](Scene& s) {
             s.a->SetEnabled(false);
             s.group->SetActive(false);
             s.Step();
             s.group->SetActive(true);
             s.b->SetEnabled(false);
             s.b->SetEnabled(true);
             s.c->SetEnabled(false);
             s.a->SetEnabled(true);
         },
         &Scene::a, nothing, "abd abd", "abd abd"},
        {"woken after the passes and destroyed in the same frame",
         [](Scene& s) {
             s.a->SetEnabled(false);
             s.group->SetActive(false);
             s.Step();
         },
         &Scene::d,
         [](Scene& s) {
             auto done = std::make_shared<bool>(false);
             s.runtime.HookPhase(Engine::FramePhase::LateUpdate, "Test", [&s, done] {
                 if (!std::exchange(*done, true)) {
                     s.group->SetActive(true);
                     s.runtime.Destroy(*s.b);
                 }
             });
         },
         "d d", "cd cd"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Scene scene;
        test.before(scene);
        (scene.*test.actor)->Then([&] { test.during(scene); });
        EXPECT_EQ(scene.Step(), test.frame);
        EXPECT_EQ(scene.Step(), test.next);
    }
}

// Created asleep, a component's first frame waits for it to wake, and it then runs in its creation place.
TEST(SleepingComponentsTest, BornAsleepItJoinsInItsCreationPlaceOnceAwake) {
    Scene scene;
    Engine::GameObject& late = scene.runtime.CreateObject("Late", scene.elsewhere);
    scene.elsewhere->SetActive(false);
    Walked& e = scene.Add(late, "e");
    e.SetEnabled(false);
    Walked& f = scene.Add(scene.runtime.CreateObject("F"), "f");
    EXPECT_EQ(scene.Step(), "abcdf abcdf");
    scene.elsewhere->SetActive(true);
    EXPECT_EQ(scene.Step(), "abcdf abcdf") << "still switched off";
    e.SetEnabled(true);
    f.SetEnabled(false);
    EXPECT_EQ(scene.Step(), "abcde abcde");
}

}  // namespace
