// The window manager: windows shown and hidden through it take the control panel down and up and announce
// it; unregistered classes are reported by their full names; inactive windows are not registered.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/SliderInteractWindow.h"
#include "tests/game/ui/GameUiScene.h"

// A window class the scene does not hold, in a namespace of its own so its full name is known.
namespace Workshop::Windows {

// Exercises the window manager's static calls to get, show and hide a window by its class, in two
// settings. In the shipped scene they are checked against the control panel, the window's
// background and the open or closed values collected from the manager's event. In a small
// hierarchy built by hand, some windows are inactive when the manager initialises, so the calls
// must fail with a logged message and change nothing. This spare window is one of those, and it
// counts its Show calls to prove that none arrives.
class SpareWindow final : public UI::Windows::Window {
public:
    void Show() override { ++shows; }
    int shows = 0;
};

}  // namespace Workshop::Windows

namespace {

using testing::ElementsAre;
using UI::InputWindow;
using UI::UIManager;
using UI::Interact::InteractWindow;
using UI::Inventory::FastInventoryWindow;
using UI::Windows::InventoryWindow;
using UI::Windows::SliderInteractWindow;
using Workshop::Windows::SpareWindow;

class UIManagerTest : public Testing::GameUiScene {
protected:
    bool PanelShown() { return Shown(Part(Window<InputWindow>(), "Background/Substrate")); }
};

TEST_F(UIManagerTest, EveryWindowOfTheSceneIsRegisteredUnderItsClass) {
    ASSERT_TRUE(Started());
    EXPECT_NE(UIManager::GetWindow<InputWindow>(), nullptr);
    EXPECT_NE(UIManager::GetWindow<FastInventoryWindow>(), nullptr);
    EXPECT_NE(UIManager::GetWindow<SliderInteractWindow>(), nullptr);
    EXPECT_NE(UIManager::GetWindow<InteractWindow>(), nullptr);
    EXPECT_NE(UIManager::GetWindow<InventoryWindow>(), nullptr);
    // A fresh data folder holds no save; nothing else goes wrong on the way in.
    EXPECT_EQ(log.CountErrors(), log.Count("Not have save!"));
}

TEST_F(UIManagerTest, ShowingAndHidingTakesThePanelDownAndUpAndAnnouncesIt) {
    ASSERT_TRUE(Started());
    auto& inventory = Window<InventoryWindow>();
    ASSERT_TRUE(PanelShown());
    ASSERT_FALSE(Shown(*inventory.GetBackground()));

    UIManager::ShowWindow<InventoryWindow>();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Shown(*inventory.GetBackground()));

    UIManager::HideWindow<InventoryWindow>();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Shown(*inventory.GetBackground()));
    // One value for each call, in call order: true for the show, false for the hide.
    EXPECT_THAT(announced, ElementsAre(true, false));
}

TEST_F(UIManagerTest, HidingOneOfTwoOpenWindowsBringsThePanelBackWhileTheOtherStaysOpen) {
    ASSERT_TRUE(Started());
    auto& factoryWindow = Window<InteractWindow>();
    factoryWindow.SetFactory(&PlaceFactory(1, 3));
    UIManager::ShowWindow<InventoryWindow>();
    UIManager::ShowWindow<InteractWindow>();
    ASSERT_TRUE(Shown(*factoryWindow.GetBackground()));

    // Hiding either window brings the panel back at once, whatever else is open. The announcements
    // follow the calls in the same way: two shows and one hide give true, true, false.
    UIManager::HideWindow<InteractWindow>();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Shown(*factoryWindow.GetBackground()));
    EXPECT_TRUE(Shown(*Window<InventoryWindow>().GetBackground())) << "the manager keeps no count of windows";
    EXPECT_THAT(announced, ElementsAre(true, true, false));
}

TEST_F(UIManagerTest, HidingAWindowThatIsNotOpenStillShowsThePanelAndCallsItsHide) {
    ASSERT_TRUE(Started());
    // Takes the panel down without the manager, so that its return below can only come from
    // HideWindow. The single false in the announcements shows that this call raises no event
    // itself.
    Window<InputWindow>().HideUi();
    // Switched on behind the manager's back, so the window's own Hide is seen to run.
    Engine::GameObject& background = *Window<InventoryWindow>().GetBackground();
    background.SetActive(true);

    UIManager::HideWindow<InventoryWindow>();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(background.ActiveSelf());
    EXPECT_THAT(announced, ElementsAre(false));
}

TEST_F(UIManagerTest, AThrowingListenerOfTheAnnouncementIsLoggedAndTheRestStillRun) {
    ASSERT_TRUE(Started());
    Engine::Callbacks<bool>& event = UIManager::Instance()->WindowIsOpenEvent;
    std::vector<bool> later;
    // Joined after the fixture's listener and before this one: it fails in the middle of the raise.
    event.Join([](bool) { throw std::runtime_error("broken listener"); });
    event.Join([&](bool open) { later.push_back(open); });

    UIManager::ShowWindow<InventoryWindow>();
    // The exception is caught for each listener separately: the one before it and the one after it
    // both receive true, and ShowWindow goes on to open the window.
    EXPECT_EQ(log.Count("A function listener failed: broken listener"), 1);
    EXPECT_THAT(announced, ElementsAre(true));
    EXPECT_THAT(later, ElementsAre(true));
    EXPECT_TRUE(Shown(*Window<InventoryWindow>().GetBackground())) << "the window opens all the same";
}

// A hand-built manager: a control panel and windows of which some are inactive when it initialises.
class HandBuiltManagerTest : public Testing::RuntimeTest {
protected:
    // The order matters. The registry is filled in OnInitialize, so the windows must exist, and
    // the inactive ones be switched off, before that call. The listener joins last, which leaves
    // the list holding what a test itself causes.
    HandBuiltManagerTest() {
        Engine::GameObject& root = runtime.CreateObject("UI");
        manager = &root.AddComponent<UIManager>();
        input = &AddWindow<InputWindow>(root, "InputWindow", true);
        inventory = &AddWindow<InventoryWindow>(root, "InventoryWindow", false);
        spare = &AddWindow<SpareWindow>(root, "SpareWindow", false);
        Step();
        manager->OnInitialize();
        manager->WindowIsOpenEvent.Join([this](bool open) { announced.push_back(open); });
    }

    // Gives each window the same tree, a Background holding a Substrate. Background has to be the
    // first child, because that is what a registered window takes as its background. The object is
    // switched off only after the tree is complete.
    template <class T>
    T& AddWindow(Engine::GameObject& parent, const std::string& name, bool active) {
        Engine::GameObject& object = runtime.CreateObject(name, &parent);
        T& window = object.AddComponent<T>();
        Engine::GameObject& background = runtime.CreateObject("Background", &object);
        runtime.CreateObject("Substrate", &background).AddComponent<Engine::UI::CanvasGroup>();
        object.SetActive(active);
        return window;
    }

    // Works for the input window because it was active at initialisation. An unregistered window
    // has a null background, so the same chain would fail on it.
    bool PanelShown() const { return input->GetBackground()->GetChild(0)->ActiveSelf(); }

    UIManager* manager = nullptr;
    InputWindow* input = nullptr;
    InventoryWindow* inventory = nullptr;
    SpareWindow* spare = nullptr;
    std::vector<bool> announced;
};

TEST_F(HandBuiltManagerTest, AWindowInactiveAtInitialisationIsNotRegistered) {
    EXPECT_EQ(UIManager::GetWindow<InputWindow>(), input);
    EXPECT_EQ(input->GetBackground(), input->GetGameObject().GetChild(0));

    // Switching the window on after initialisation is too late: the lookup still gives null and
    // logs its message once.
    inventory->GetGameObject().SetActive(true);
    EXPECT_EQ(UIManager::GetWindow<InventoryWindow>(), nullptr) << "the registry is filled once";
    EXPECT_EQ(log.Count("Not have window UI.Windows.InventoryWindow !"), 1);
    EXPECT_EQ(inventory->GetBackground(), nullptr) << "an unregistered window is never initialised";
}

TEST_F(HandBuiltManagerTest, AnUnregisteredClassIsReportedByItsFullNameAndTouchesNothing) {
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Covers both ways of being unregistered: both SpareWindow and InventoryWindow are in the tree
    // but were inactive at initialisation. Each of the three calls has its own wording, and the
    // class name in it includes the namespaces.
    const Case cases[] = {
        {[] { EXPECT_EQ(UIManager::GetWindow<SpareWindow>(), nullptr); },
         "Not have window Workshop.Windows.SpareWindow !"},
        {[] { UIManager::ShowWindow<SpareWindow>(); },
         "Not have window Workshop.Windows.SpareWindow for show!"},
        {[] { UIManager::HideWindow<SpareWindow>(); },
         "Not have window Workshop.Windows.SpareWindow for close"},
        {[] { UIManager::ShowWindow<InventoryWindow>(); },
         "Not have window UI.Windows.InventoryWindow for show!"},
        {[] { UIManager::HideWindow<InventoryWindow>(); },
         "Not have window UI.Windows.InventoryWindow for close"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the counts below belong to one call. A total of one error means
        // the expected message is the only one logged.
        log.Clear();
        c.call();
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(log.CountErrors(), 1) << c.message;
        EXPECT_TRUE(PanelShown()) << c.message;
    }
    // Checked once after all five rows: a failed show or hide neither raises the event nor reaches
    // the window's own Show.
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(spare->shows, 0);
}

}  // namespace
