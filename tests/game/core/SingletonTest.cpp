// Scene singletons, the routine host, DontDestroy and the init-scene check.
#include <gtest/gtest.h>

#include "game/core/BoxControllers.h"
#include "game/core/Coroutines.h"
#include "game/core/DontDestroy.h"
#include "game/core/SceneControllers.h"
#include "game/services/AppManager.h"
#include "game/services/CheckInitScene.h"
#include "game/ui/UIManager.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Checks the single instances that each runtime keeps: a second one takes its whole object down, a
// missing one is logged and returned as null, and a destroyed one makes room for a successor. The
// same runtime fixture serves the hidden object that carries started routines. A second fixture
// registers two scenes, where a check in scene 1 goes back to scene 0 when the app manager is
// absent. Marker is an empty component that shows whether its neighbours on an object die too.
class Marker final : public Engine::Component {};

using SingletonTest = Testing::RuntimeTest;

TEST_F(SingletonTest, SecondInstanceRemovesItsWholeObject) {
    auto& firstManager = runtime.CreateObject("First").AddComponent<UI::UIManager>();
    Engine::GameObject& second = runtime.CreateObject("Second");
    // A Ref turns false once its target is destroyed. The marker is added before the second
    // manager, so it is alive until that manager arrives.
    Engine::Ref<Marker> marker(second.AddComponent<Marker>());
    auto& secondManager = second.AddComponent<UI::UIManager>();
    Engine::Ref<Engine::GameObject> secondObject(second);

    EXPECT_EQ(UI::UIManager::Instance(), &firstManager);
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(marker);
    // This asks through the plain reference AddComponent returned, so the component's memory must
    // still be there after its destruction.
    EXPECT_FALSE(secondManager.IsAlive());
}

TEST_F(SingletonTest, EachRuntimeHasItsOwnInstancesAndStartSignal) {
    auto& ours = runtime.CreateObject("Ours").AddComponent<UI::UIManager>();
    // The listener does nothing; it is joined only so that HasListeners differs between the two
    // runtimes.
    Core::BoxControllers::OnInit().Join([] {});
    {
        // A newly made runtime becomes the current one, which the static lookups use. When the
        // block ends, the lookups go back to the fixture's runtime.
        Engine::Runtime other;
        EXPECT_EQ(UI::UIManager::Instance(), nullptr);
        EXPECT_FALSE(Core::BoxControllers::OnInit().HasListeners());
        auto& theirs = other.CreateObject("Theirs").AddComponent<UI::UIManager>();
        EXPECT_EQ(UI::UIManager::Instance(), &theirs) << "not destroyed as a second instance of ours";
    }
    EXPECT_EQ(UI::UIManager::Instance(), &ours);
    EXPECT_TRUE(Core::BoxControllers::OnInit().HasListeners());
}

TEST_F(SingletonTest, MissingInstanceLogsTheFullNameAndReturnsEmpty) {
    struct Case {
        std::function<bool()> lookup;
        const char* line;
    };
    const Case cases[] = {
        {[] { return Core::AppManager::Instance() == nullptr; }, "Core.AppManager  не найден!!!"},
        {[] { return Core::SceneControllers::Instance() == nullptr; }, "Core.SceneControllers  не найден!!!"},
        {[] { return UI::UIManager::Instance() == nullptr; }, "UI.UIManager  не найден!!!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one belongs to this lookup alone.
        log.Clear();
        EXPECT_TRUE(c.lookup());
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
    Engine::GameObject& object = runtime.CreateObject("App");
    object.AddComponent<Core::AppManager>();
    runtime.Destroy(object);
    // The lookup itself writes the line checked next; destroying the object is not what logs it.
    EXPECT_EQ(Core::AppManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Core.AppManager  не найден!!!"));
    // A new one may take its place.
    auto& next = runtime.CreateObject("App again").AddComponent<Core::AppManager>();
    EXPECT_EQ(Core::AppManager::Instance(), &next);
}

// The routine holds a reference to the counter and has no end, so the counter must outlive every
// frame in which the routine can still run.
Engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await Engine::NextFrame{};
    }
}

TEST_F(SingletonTest, RoutineHostIsCreatedOnceHiddenAndRunsAtOnce) {
    int a = 0;
    int b = 0;
    Core::Coroutines::StartRoutine(CountFrames(a));
    EXPECT_EQ(a, 1) << "runs up to its first wait in the caller's frame";
    Core::Coroutines::StartRoutine(CountFrames(b));
    // Each counter stands at 1 from its start, and two frames add one each, giving 3.
    Step(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    // Find still reaches a hidden object by name, although Roots leaves it out.
    Engine::GameObject* host = runtime.Find("[COROUTINES]");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsHidden());
    EXPECT_TRUE(runtime.Roots().empty()) << "the host is not listed among the scene's objects";

    // Routines belong to the host object, so destroying it stops both counters; a stays at 3
    // through the next frame.
    runtime.Destroy(*host);
    Step();
    EXPECT_EQ(a, 3) << "the routines end with their host";
    Core::Coroutines::StartRoutine(CountFrames(b));
    EXPECT_NE(runtime.Find("[COROUTINES]"), nullptr) << "a new host is made when the old one has gone";
}

// Scene 0 makes an app manager that survives scene changes, and scene 1 holds the check plus a
// Level object whose presence tells whether that scene stayed loaded.
class SceneCheckTest : public Testing::RuntimeTest {
protected:
    SceneCheckTest() {
        runtime.RegisterScene(0, [this](Engine::Runtime& r) {
            ++initLoads;
            Engine::GameObject& app = r.CreateObject("AppManager");
            app.AddComponent<Core::AppManager>();
            app.AddComponent<Core::DontDestroy>();
        });
        runtime.RegisterScene(1, [](Engine::Runtime& r) {
            r.CreateObject("CheckInitScene").AddComponent<Core::CheckInitScene>();
            r.CreateObject("Level");
        });
    }
    int initLoads = 0;
};

TEST_F(SceneCheckTest, GameSceneWithoutInitSceneLoadsSceneZero) {
    runtime.LoadScene(1);
    // No frame is stepped in between, so the change to scene 0 has already happened when LoadScene
    // returns.
    EXPECT_EQ(runtime.ActiveSceneIndex(), 0);
    EXPECT_EQ(initLoads, 1);
    EXPECT_TRUE(log.Contains("Core.AppManager  не найден!!!"));
    EXPECT_EQ(runtime.Find("Level"), nullptr);
}

TEST_F(SceneCheckTest, GameSceneAfterInitSceneStaysAndKeepsTheManagers) {
    runtime.LoadScene(0);
    // The manager from scene 0 is carried over by DontDestroy, so the check finds it and logs
    // nothing.
    runtime.LoadScene(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    EXPECT_NE(runtime.Find("Level"), nullptr);
    EXPECT_NE(Core::AppManager::Instance(), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
    // Entering the init scene again: its new manager removes itself, the kept one stays.
    Core::AppManager* kept = Core::AppManager::Instance();
    // Scene 0 builds another app manager while the kept one is alive, so the rule for second
    // instances removes the newcomer.
    runtime.LoadScene(0);
    Step();
    EXPECT_EQ(Core::AppManager::Instance(), kept);
}

}  // namespace
