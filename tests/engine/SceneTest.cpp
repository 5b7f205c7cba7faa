// Scene loads: at once and asynchronous, survivors, loads asked for mid-build, unknown scenes.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/RuntimeTest.h"

namespace {

using testing::ElementsAre;
using Testing::HookRecorder;
using testing::UnorderedElementsAre;

// Exercises scene loading on a runtime where a menu and a level are registered as builder
// functions. The fixture loads the menu, steps once and empties the journal, so each test starts
// from a settled menu and reads only its own events. The level's builder and the HookRecorder
// components write into that one journal, which gives the order of builds and hooks, while root
// names and Find show which objects are left. For the asynchronous load, a watcher on a surviving
// object records what it sees frame by frame.
constexpr int menuScene = 0;
constexpr int levelScene = 1;
// Registered only by the test that uses it; the fixture registers the other two.
constexpr int relayScene = 2;

// Watches an asynchronous load from a surviving object: each frame, which scene it sees and what the
// operation says.
class LoadWatcher final : public Engine::Component {
public:
    // The frame count at which Update asks for the load. Counts start at 0, so -1 means that no
    // frame asks.
    long long loadFrame = -1;
    std::vector<std::string> seen;
    // Null until the load is asked for, which also keeps Update from noting anything in the frames
    // before.
    std::shared_ptr<const Engine::AsyncOperation> operation;

    Engine::Routine AwaitLoad() {
        // Notes once, when the operation lets it go on, so the entry's place among Update's notes
        // shows when in the frame a waiting routine resumes.
        co_await Engine::Until{operation};
        Note("resumed");
    }

protected:
    void Update() override {
        if (GetRuntime().FrameCount() == loadFrame) {
            operation = GetRuntime().LoadSceneAsync(levelScene);
            // The member has to be set before this, as AwaitLoad reads it when it reaches its
            // co_await.
            StartRoutine(AwaitLoad());
            Note("asked");
        } else if (operation) {
            Note(operation->IsDone() ? "done" : "waiting");
        }
    }

private:
    void Note(const std::string& what) {
        const bool menu = GetRuntime().Find("Menu") != nullptr;
        const bool level = GetRuntime().Find("Level") != nullptr;
        // Gives entries such as "waiting menu"; if both scenes were there at once, it would read
        // "waiting menu level".
        seen.push_back(what + (menu ? " menu" : "") + (level ? " level" : ""));
    }
};

class SceneTest : public Testing::RuntimeTest {
protected:
    SceneTest() {
        runtime.RegisterScene(menuScene, [this](Engine::Runtime& scene) {
            Engine::GameObject& menu = scene.CreateObject("Menu");
            menu.AddComponent<HookRecorder>("menu", journal);
            scene.CreateObject("MenuChild", &menu);
        });
        runtime.RegisterScene(levelScene, [this](Engine::Runtime& scene) {
            journal.push_back("build level");
            scene.CreateObject("Level").AddComponent<HookRecorder>("level", journal);
        });
        runtime.LoadScene(menuScene);
        Step();
        journal.clear();
    }

    // Lists only the tops of the trees, so a child such as KeeperChild has to be looked up with
    // Find instead.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (const Engine::GameObject* root : runtime.Roots()) {
            names.push_back(root->GetName());
        }
        return names;
    }
};

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtOnceExceptSurvivors) {
    Engine::GameObject& keeper = runtime.CreateObject("Keeper");
    keeper.AddComponent<HookRecorder>("keeper", journal);
    runtime.CreateObject("KeeperChild", &keeper);
    runtime.DontDestroyOnLoad(keeper);
    // Made by the test rather than by the menu's builder, and not marked: it must go with the old
    // scene all the same.
    runtime.CreateObject("Loose");

    runtime.LoadScene(levelScene);
    EXPECT_EQ(runtime.ActiveSceneIndex(), levelScene);
    EXPECT_THAT(RootNames(), UnorderedElementsAre("Keeper", "Level"));
    EXPECT_EQ(runtime.Find("MenuChild"), nullptr);
    EXPECT_NE(runtime.Find("KeeperChild"), nullptr);
    Step();
    // Counted after a step, so the test does not depend on whether OnDestroy runs inside the load
    // or later in that frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.OnDestroy"), 0);

    // Survivors stay through every later load too.
    runtime.LoadScene(menuScene);
    Step();
    EXPECT_THAT(RootNames(), UnorderedElementsAre("Keeper", "Menu"));
}

TEST_F(SceneTest, SurvivorMarkedThroughAChildKeepsItsWholeTree) {
    Engine::GameObject& keeper = runtime.CreateObject("Keeper");
    Engine::GameObject& child = runtime.CreateObject("KeeperChild", &keeper);
    runtime.DontDestroyOnLoad(child);

    runtime.LoadScene(levelScene);
    // Comparing addresses shows that this very child survived, not another object of the same
    // name.
    EXPECT_EQ(runtime.Find("KeeperChild"), &child);
    EXPECT_EQ(child.GetParent(), &keeper);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndIsDoneOnceTheSceneIsThere) {
    Engine::GameObject& watcherObject = runtime.CreateObject("Watcher");
    runtime.DontDestroyOnLoad(watcherObject);
    LoadWatcher& watcher = watcherObject.AddComponent<LoadWatcher>();
    watcher.loadFrame = runtime.FrameCount() + 1;
    Step(8);

    // One line a frame, repeats folded: the old scene on the call's frame and while the operation waits;
    // "done" and the new scene together; the waiting routine resumes in that same frame.
    std::vector<std::string> folded = watcher.seen;
    // Drops neighbouring repeats only: three "waiting menu" in a row become one, while "done
    // level" stays on both sides of "resumed level". The test therefore does not fix how many
    // frames the load takes.
    folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
    EXPECT_THAT(folded,
                ElementsAre("asked menu", "waiting menu", "done level", "resumed level", "done level"));
    EXPECT_EQ(runtime.ActiveSceneIndex(), levelScene);
}

TEST_F(SceneTest, LoadAskedForWhileASceneIsBuiltWaitsForTheBuildToFinish) {
    runtime.RegisterScene(relayScene, [this](Engine::Runtime& scene) {
        scene.CreateObject("RelayFirst");
        // Only asks: the level's builder runs after this function has returned and what it made
        // has been awakened.
        scene.LoadScene(levelScene);
        // Still part of this build: it must exist before the next load sweeps the scene away.
        scene.CreateObject("RelaySecond").AddComponent<HookRecorder>("relay", journal);
        journal.push_back("relay built");
    });

    runtime.LoadScene(relayScene);
    // No frame is stepped here, so all four entries come from within the one LoadScene call.
    // RelaySecond awakes although the next load sweeps it away at once.
    EXPECT_THAT(journal, ElementsAre("relay built", "relay.Awake", "build level", "level.Awake"));
    EXPECT_EQ(runtime.ActiveSceneIndex(), levelScene);
    EXPECT_THAT(RootNames(), ElementsAre("Level"));
}

TEST_F(SceneTest, LoadAskedForDuringAnInstantiationWaitsForTheTree) {
    const Engine::Template portal("Portal", [this](Engine::GameObject& root) {
        // Asked for before the root has its child. The load is held until the tree is complete and
        // awake, then removes the portal together with the menu.
        runtime.LoadScene(levelScene);
        runtime.CreateObject("Frame", &root).AddComponent<HookRecorder>("frame", journal);
    });

    portal.Instantiate(runtime, nullptr, glm::vec3(0.0f));
    EXPECT_THAT(journal, ElementsAre("frame.Awake", "build level", "level.Awake"));
    EXPECT_THAT(RootNames(), ElementsAre("Level"));
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    runtime.LoadScene(7);
    const auto operation = runtime.LoadSceneAsync(8);
    // Gives the refused asynchronous load several frames in which it would show if it went ahead
    // after all.
    Step(5);

    EXPECT_EQ(log.Count("Scene 7 is not in the build"), 1);
    EXPECT_EQ(log.Count("Scene 8 is not in the build"), 1);
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_EQ(runtime.ActiveSceneIndex(), menuScene);
    EXPECT_THAT(RootNames(), ElementsAre("Menu"));
    EXPECT_NE(runtime.Find("MenuChild"), nullptr);
    // A refused load still hands back an operation, and that one stays undone, so IsDone alone
    // does not tell a refused load from a slow one.
    EXPECT_FALSE(operation->IsDone());
}

}  // namespace
