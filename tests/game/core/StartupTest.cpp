// The game scene's start-up, recorded frame by frame from the scene driver's call to the unpause.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/core/SceneControllers.h"
#include "game/quests/GameController.h"
#include "game/ui/UIManager.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Records the start-up of a game scene as lines of frame number and call, then compares them with
// the expected sequence. BuildScene puts together the registry, the driver with its controllers, a
// scene controller and a window, and the recording classes write through this pointer, which the
// fixture sets and clears. The driver's InitControllers sets it going: a short wait, registration,
// the initialise and start passes, the windows, the closing event and the unpause.
std::vector<std::string>* recording = nullptr;

// The frame number is the runtime's absolute count, so the test adds its offsets to the frame on
// which the controllers were registered.
void Record(const std::string& what) {
    recording->push_back(std::to_string(Engine::Runtime::Current().FrameCount()) + " " + what);
}

class RecordingController final : public Core::Controller {
public:
    std::unique_ptr<Controller> Clone() const override {
        return std::make_unique<RecordingController>(*this);
    }
    void OnInitialize() override { Record("controller initialise"); }
    void OnStart() override {
        Record("controller start");
        // The result is used without a null check, so the events controller has to be registered
        // before the start pass runs; BuildScene puts it in the same driver.
        auto* events = Core::BoxControllers::GetController<Core::EventsController>();
        // Binding happens in the running copy, so the language line comes from the registered
        // controller and not from the configured original.
        events->SubscribeOnChangeLocalization(Core::Bind(*this, &RecordingController::Language));
    }
    void Language() { Record("controller language"); }

protected:
    void OnPause(bool value) override { Record(std::string("controller pause ") + (value ? "on" : "off")); }
};

class RecordingMonoController final : public Core::MonoController {
public:
    void OnInitialize() override { Record("scene controller initialise"); }
    void OnStart() override { Record("scene controller start"); }

protected:
    void OnPause(bool value) override {
        Record(std::string("scene controller pause ") + (value ? "on" : "off"));
    }
};

class RecordingWindow final : public UI::Windows::Window {
public:
    void OnStart() override { Record("window start"); }
    void ChangeLanguage() override { Record("window language"); }
};

class StartupTest : public Testing::RuntimeTest {
protected:
    StartupTest() { recording = &calls; }
    ~StartupTest() override { recording = nullptr; }

    Core::SceneControllers& BuildScene() {
        Engine::Runtime::BuildScope scope(runtime);
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        auto& driver = runtime.CreateObject("SceneControllers").AddComponent<Core::SceneControllers>();
        // The driver takes ownership of the configured controllers, and the registry later runs
        // copies of them.
        driver.AddSceneController(std::make_unique<Core::EventsController>());
        driver.AddSceneController(std::make_unique<Gameplay::GameController>());
        driver.AddSceneController(std::make_unique<RecordingController>());
        runtime.CreateObject("Scene controller").AddComponent<RecordingMonoController>();
        Engine::GameObject& ui = runtime.CreateObject("UI");
        driver.windowManager = &ui.AddComponent<UI::UIManager>();
        // The controller is named by class and not by pointer, since the copy that will run does
        // not exist yet.
        driver.gameStartController = Engine::ClassId::Of<Gameplay::GameController>();
        Engine::GameObject& windowObject = runtime.CreateObject("Window", &ui);
        windowObject.AddComponent<RecordingWindow>();
        runtime.CreateObject("Background", &windowObject);
        return driver;
    }

    std::vector<std::string> calls;
};

TEST_F(StartupTest, RunsEachStepOnItsFrame) {
    Core::SceneControllers& driver = BuildScene();
    // Joined before the start-up begins. It writes down the state at that moment, which shows the
    // game already started while the controllers are still paused.
    driver.OnInitEvent.Join([&] {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        Record(std::string("end of start-up, game started ") + (game->IsGameStarted() ? "yes" : "no") +
               ", controllers paused " + (game->IsPaused() ? "yes" : "no"));
    });
    Step();  // the scene controller registers on its first frame
    driver.InitControllers();
    // The 0.1 s interval ends on the sixth frame after the call: F0.
    Step(5);
    // Nothing is registered during the wait, so even the first controller of the driver cannot be
    // found yet.
    EXPECT_EQ(Core::BoxControllers::GetController<Core::EventsController>(), nullptr);
    Step();
    const long long f0 = runtime.FrameCount();
    auto* recorder = Core::BoxControllers::GetController<RecordingController>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->IsPaused());
    // Registration by itself calls no controller; they sit paused until the passes begin on the
    // next frame.
    EXPECT_TRUE(calls.empty());

    Step();
    // This is F0 + 1, when the initialise pass has run but the window is still unknown to the
    // manager.
    EXPECT_EQ(UI::UIManager::GetWindow<RecordingWindow>(), nullptr);  // windows register at F0 + 2
    Step(2);

    const auto at = [&](int offset, const char* what) { return std::to_string(f0 + offset) + " " + what; };
    // Scene controllers come first in each pass because they registered on an earlier frame. On F0
    // + 3 the order matters: windows start before the language change reaches them, and the
    // unpause comes after the closing event.
    EXPECT_THAT(calls, testing::ElementsAre(
                           at(1, "scene controller initialise"), at(1, "controller initialise"),
                           at(2, "scene controller start"), at(2, "controller start"), at(3, "window start"),
                           at(3, "controller language"), at(3, "window language"),
                           at(3, "end of start-up, game started yes, controllers paused yes"),
                           at(3, "scene controller pause off"), at(3, "controller pause off")));
    EXPECT_NE(UI::UIManager::GetWindow<RecordingWindow>(), nullptr);
    // The start-up leaves no listener behind on the start signal, so a later raise would not set
    // its steps off again.
    EXPECT_FALSE(Core::BoxControllers::OnInit().HasListeners());

    calls.clear();
    Step(10);
    EXPECT_TRUE(calls.empty()) << "nothing runs twice";
}

}  // namespace
