// The controller registry: registration by exact class, passes in registration order, pause and save.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/core/BoxControllers.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Checks how the registry copies, finds, starts, pauses and saves controllers, by having test
// controllers write the calls they get into one list. The fixture points this file-wide pointer at
// its own list and creates the registry. Configured controllers go in by address through
// InitControllers, while scene controllers are components that register on their first frame. The
// tests step frames and compare the list, which pins the order of calls as well as their number.
std::vector<std::string>* recording = nullptr;

// Cloning copies the label, so the label of the running copy tells which configured object it was
// made from.
class CountingController : public Core::Controller {
public:
    explicit CountingController(std::string label = "") : label(std::move(label)) {}
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<CountingController>(*this); }
    void OnInitialize() override { recording->push_back(label + " initialise"); }
    void OnStart() override { recording->push_back(label + " start"); }
    void Save() override { recording->push_back(label + " save"); }
    const std::string& GetLabel() const { return label; }

private:
    std::string label;
};

class OtherController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override { return std::make_unique<OtherController>(*this); }
    void OnInitialize() override { recording->push_back("other initialise"); }
};

class LateSceneController final : public Core::MonoController {
public:
    void OnInitialize() override { recording->push_back("late initialise"); }
    void OnStart() override { recording->push_back("late start"); }
    void Save() override { recording->push_back("late save"); }

protected:
    // A pause change is written with its direction, so the unpause after the start pass shows up
    // as a line of its own.
    void OnPause(bool value) override {
        recording->push_back(std::string("late pause ") + (value ? "on" : "off"));
    }
};

class BoxControllersTest : public Testing::RuntimeTest {
protected:
    BoxControllersTest() {
        recording = &calls;
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    }
    // The list dies with this fixture, while the runtime belongs to the base class and is torn
    // down later. Controllers therefore must not record anything while they are being destroyed.
    ~BoxControllersTest() override { recording = nullptr; }

    std::vector<std::string> calls;
    // These are the configured originals. Two share a class and differ only by label, which is
    // what the duplicate test needs.
    CountingController first{"first"};
    CountingController second{"second"};
    OtherController other;
};

TEST_F(BoxControllersTest, ClassListedTwiceYieldsOneCopyOfTheFirstEntry) {
    // The duplicate comes last, after a controller of another class. It is dropped without a log
    // line, and the list stays at first, then other.
    Core::BoxControllers::InitControllers({&first, &other, &second});
    Step(2);
    auto* copy = Core::BoxControllers::GetController<CountingController>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &first) << "the registry runs a copy, never the configured original";
    EXPECT_EQ(copy->GetLabel(), "first");
    EXPECT_THAT(calls, testing::ElementsAre("first initialise", "other initialise"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(BoxControllersTest, LookupByBaseClassFindsNothing) {
    Core::BoxControllers::InitControllers({&first, &other});
    Step();
    EXPECT_NE(Core::BoxControllers::GetController<OtherController>(), nullptr);
    // The registered controller derives from Controller, yet asking for the base gives null,
    // because a lookup matches the exact class and does not search up the hierarchy.
    EXPECT_EQ(Core::BoxControllers::GetController<Core::Controller>(), nullptr);
    EXPECT_EQ(Core::BoxControllers::GetController<Core::MonoController>(), nullptr);
}

TEST_F(BoxControllersTest, SecondSceneControllerOfAClassIsIgnored) {
    auto& kept = runtime.CreateObject("A").AddComponent<LateSceneController>();
    runtime.CreateObject("B").AddComponent<LateSceneController>();
    Step();
    // A was created first and so registers first. B's component gets no calls, which is why
    // SaveGame below leaves one line and not two.
    EXPECT_EQ(Core::BoxControllers::GetController<LateSceneController>(), &kept);
    Core::BoxControllers::SaveGame();
    EXPECT_THAT(calls, testing::ElementsAre("late save"));
}

TEST_F(BoxControllersTest, SceneControllerActiveAfterTheInitialisePassGetsOnlyLaterCalls) {
    Engine::GameObject& late = runtime.CreateObject("Late");
    // While its object is inactive the component does not register, so the initialise pass runs
    // without it.
    late.SetActive(false);
    late.AddComponent<LateSceneController>();
    Core::BoxControllers::InitControllers({&first});
    Step(2);  // initialise pass done
    late.SetActive(true);
    Step();  // the late controller registers on its first frame; the start signal is raised
    Core::BoxControllers::StartControllers();
    Step();
    Core::BoxControllers::SaveGame();
    // There is no "late initialise" line: the pass is not repeated for a latecomer, which still
    // gets the start, the unpause and the save. The first controller shows no pause line because
    // its class does not override OnPause.
    EXPECT_THAT(calls, testing::ElementsAre("first initialise", "first start", "late start", "late pause off",
                                            "first save", "late save"));
}

TEST_F(BoxControllersTest, StartSignalComesOneFrameAfterEachPass) {
    int raised = 0;
    Core::BoxControllers::OnInit().Join([&] { ++raised; });
    Core::BoxControllers::InitControllers({&first});
    // The first step runs the initialise pass and the second raises the signal, so the count goes
    // 0, then 1. StartControllers leaves it at 1 until one more step makes it 2.
    Step();
    EXPECT_EQ(raised, 0);
    Step();
    EXPECT_EQ(raised, 1);
    Core::BoxControllers::StartControllers();
    EXPECT_EQ(raised, 1);
    // The start pass alone does not unpause; the controllers stay paused until the signal has been
    // raised on the next frame.
    EXPECT_TRUE(Core::BoxControllers::GetController<CountingController>()->IsPaused());
    Step();
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(Core::BoxControllers::GetController<CountingController>()->IsPaused());
}

TEST_F(BoxControllersTest, StaticOperationsWithoutARegistryDoNothing) {
    Testing::RuntimeTest::runtime.Destroy(*runtime.Find("BoxControllers"));
    Core::BoxControllers::InitControllers({&first});
    Core::BoxControllers::SetPause(false);
    Core::BoxControllers::SaveGame();
    // With a registry, the initialise pass and its signal take two frames, so three are enough for
    // any postponed work to show itself.
    Step(3);
    EXPECT_EQ(Core::BoxControllers::GetController<CountingController>(), nullptr);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
