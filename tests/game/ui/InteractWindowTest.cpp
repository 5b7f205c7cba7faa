// The factory window in the shipped scene, opened as the mining interaction opens it: the factory's
// details and stock kept current, the take button and the "+N" it sends off, two factories in turn, and
// closing without a factory.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceController.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using Entities::Building::Factory;
using testing::ElementsAre;
using UI::UIManager;
using UI::Interact::InteractWindow;

// With 2.5 s to a unit, 2.5 × 60 = 150 frames make one. The tests step whole multiples of it, so
// each count they expect is a whole number of finished cycles.
constexpr int framesPerUnit = 150;  // a factory's 2.5 s at 60 frames a second

// Fixture for the desktop by default. The phone tests and the tests run on both layouts derive
// from it and pass the flag on, since the layout has to be known when the scene is constructed.
class InteractWindowTest : public Testing::GameUiScene {
protected:
    explicit InteractWindowTest(bool isMobile = false) : GameUiScene(isMobile) {}

    // As the mining interaction opens it: handed the factory and shown directly.
    InteractWindow& Open(Factory& factory) {
        // The factory is handed over before Show, because showing fills the texts from it and the
        // tests read them with no frame in between. Nothing is hidden first, so a second call
        // switches the factory of a window that is already up.
        InteractWindow& window = Window<InteractWindow>();
        window.SetFactory(&factory);
        window.Show();
        return window;
    }

    // Reads the text on the window and not the factory's own count, so a refresh that did not
    // happen shows up as an old value.
    static std::string Stock() { return Window<InteractWindow>().resourceCountText->GetText(); }
    static int Iron() {
        return Controller<Gameplay::ResourceController>().GetCountResource(TypeResource::Iron);
    }
};

TEST_F(InteractWindowTest, ShowsTheFactoryAndKeepsItsStockCurrentWhileOpen) {
    ASSERT_TRUE(Started());
    Factory& factory = PlaceFactory(1, 7);
    InteractWindow& window = Open(factory);
    EXPECT_TRUE(Shown(*window.GetBackground()));
    EXPECT_EQ(window.factoryNameText->GetText(), "Iron Factory");
    EXPECT_EQ(window.factoryLevelText->GetText(), "Level 1");
    EXPECT_EQ(window.factoryImage->sprite, "icon_factory_iron");
    EXPECT_EQ(window.resourceImage->sprite, "icon_iron");
    EXPECT_EQ(window.resourceLabelCountText->GetText(), "Stock");
    EXPECT_EQ(
        window.takeResourceButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>()->GetText(),
        "Collect");
    EXPECT_EQ(Stock(), "7/20");
    // Show was called on the window itself and not through UIManager, so the play panel stays up
    // and no opening is announced.
    EXPECT_TRUE(Shown(Part(Window<UI::InputWindow>(), "Background/Substrate"))) << "opened past the manager";
    EXPECT_TRUE(announced.empty());

    // From 7, one unit gives 8 and twelve more give exactly 20, the capacity. The last two units'
    // worth of frames must then add nothing.
    Step(framesPerUnit);
    EXPECT_EQ(Stock(), "8/20");
    Step(framesPerUnit * 12);
    EXPECT_EQ(Stock(), "20/20");
    Step(framesPerUnit * 2);
    EXPECT_EQ(Stock(), "20/20") << "a full factory stops";
}

TEST_F(InteractWindowTest, TakingTheStockShowsItEmptyAtOnceAndTheLedgerGrows) {
    ASSERT_TRUE(Started());
    InteractWindow& window = Open(PlaceFactory(1, 7));
    Step();
    // Only the difference is checked, so the test holds whatever iron the ledger starts with.
    const int before = Iron();

    Click(*window.takeResourceButton);
    EXPECT_EQ(Stock(), "0/20");
    EXPECT_EQ(Iron(), before + 7);

    // The direct opening announced nothing, so the list holds just the false that this closing
    // adds.
    Click(*window.closeButton);
    EXPECT_FALSE(Shown(*window.GetBackground()));
    EXPECT_THAT(announced, ElementsAre(false));
}

TEST_F(InteractWindowTest, ShownForASecondFactoryItStaysJoinedToTheFirstUntilClosed) {
    ASSERT_TRUE(Started());
    Factory& first = PlaceFactory(1, 3);
    Factory& second = PlaceFactory(2, 10);
    Engine::UI::Text& stock = *Window<InteractWindow>().resourceCountText;
    Open(first);
    EXPECT_EQ(Stock(), "3/20");
    Open(second);
    EXPECT_EQ(Stock(), "10/20");

    // The dash is a marker: a refresh overwrites it, so the text tells whether one ran even where
    // the number would come out the same.
    stock.SetText("-");
    first.Interact();
    EXPECT_EQ(Stock(), "10/20") << "the first factory's change refreshes it, showing the factory set last";

    // Hiding leaves the factory set last, which is the second, while the window's listening had
    // begun with the first. So the first one's changes go on reaching the closed window.
    UIManager::HideWindow<InteractWindow>();
    stock.SetText("-");
    second.Interact();
    EXPECT_EQ(Stock(), "-") << "closing left the second factory";
    // Both factories have been emptied by now and no frame has run to refill them. The 0/20
    // therefore proves that a refresh ran, not whose stock it shows.
    first.Interact();
    EXPECT_EQ(Stock(), "0/20") << "and kept the first";
}

TEST_F(InteractWindowTest, ClosedWithNoFactoryEverShownItHidesAndTouchesNoFactory) {
    ASSERT_TRUE(Started());
    Factory& handed = PlaceFactory(1, 4);
    struct Case {
        std::string what;
        Factory* factory;
    };
    const Case cases[] = {{"no factory", nullptr}, {"a factory handed but never shown", &handed}};
    InteractWindow& window = Window<InteractWindow>();
    for (const Case& c : cases) {
        window.SetFactory(c.factory);
        // The background is switched on by hand, so hiding has something to hide although Show,
        // which starts the listening, never ran.
        window.GetBackground()->SetActive(true);
        // Counted after SetFactory, so the comparison below is about hiding alone: it may not take
        // away a listener that was never added.
        const int listeners = handed.ChangeResourceEvent.Count();

        UIManager::HideWindow<InteractWindow>();
        EXPECT_FALSE(window.GetBackground()->ActiveSelf()) << c.what;
        EXPECT_EQ(handed.ChangeResourceEvent.Count(), listeners) << c.what;
        EXPECT_EQ(handed.GetCountResourceMine(), 4) << c.what;
    }
    // The missing save is the one error allowed. Any other error logged while hiding makes the two
    // counts differ.
    EXPECT_EQ(log.CountErrors(), log.Count("Not have save!"));
}

TEST_F(InteractWindowTest, EndShowIsRaisedOnceTheWindowIsUp) {
    ASSERT_TRUE(Started());
    InteractWindow& window = Window<InteractWindow>();
    std::vector<std::string> seen;
    // Joined before Open, since the event is raised during Show. The handler records the
    // background and the stock as they are at that moment, so "up 5/20" means that both were ready
    // when it was raised.
    window.EndShow.Join(
        [&] { seen.push_back((Shown(*window.GetBackground()) ? "up " : "down ") + Stock()); });
    Open(PlaceFactory(1, 5));
    EXPECT_THAT(seen, ElementsAre("up 5/20"));
}

// The "+N" of a collection on either layout: it names the amount and the kind, flies from the window towards
// where the inventory shows the kind, and goes.
class CollectedNoticeTest : public InteractWindowTest, public testing::WithParamInterface<bool> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already
    // choose the layout here.
    CollectedNoticeTest() : InteractWindowTest(GetParam()) {}

    // The phone's inventory button, or the desktop's quick bar slot that shows iron.
    glm::vec2 Destination() {
        // Asked for after the collection, when the ledger holds iron and the quick bar has a slot
        // for it.
        if (GetParam()) {
            return Window<UI::InputWindow>().openInventoryButton->GetCanvasRect().Center();
        }
        for (const auto& slot : Window<UI::Inventory::FastInventoryWindow>().inventoryButtons) {
            // Shows may add a count, as in "icon_iron 7", so only the start is compared. The
            // factory's "icon_factory_iron" does not begin this way and is passed over.
            if (Shows(*slot).rfind("icon_iron", 0) == 0) {
                return slot->GetComponent<Engine::UI::Widget>()->GetCanvasRect().Center();
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the origin returned.
        ADD_FAILURE() << "no slot shows iron";
        return glm::vec2(0.0f);
    }
};

TEST_P(CollectedNoticeTest, FliesTheAmountWithItsIconTowardsTheInventoryAndGoes) {
    ASSERT_TRUE(Started());
    InteractWindow& window = Open(PlaceFactory(1, 7));
    Step();
    ASSERT_FALSE(Shown(window.collected));
    Click(*window.takeResourceButton);
    ASSERT_TRUE(Shown(window.collected));
    EXPECT_EQ(window.collectedAmount->GetText(), "+7");
    EXPECT_EQ(window.collectedIcon->sprite, "icon_iron");

    const auto& notice = *window.collected->GetComponent<Engine::UI::Widget>();
    const glm::vec2 target = Destination();
    const glm::vec2 start = notice.GetCanvasRect().Center();
    EXPECT_LT(glm::distance(start, window.resourceCountText->GetCanvasRect().Center()), 1.0f)
        << "it leaves from the stock";
    // Both values start from the distance at departure: last follows the flight frame by frame,
    // nearest keeps its smallest distance.
    float last = glm::distance(start, target);
    float nearest = last;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the notice never goes;
    // the check after it then fails.
    for (int frame = 0; frame < 600 && Shown(window.collected); ++frame) {
        const float now = glm::distance(notice.GetCanvasRect().Center(), target);
        // The small allowance is for rounding. A notice that rests for a frame passes too, one
        // that moves away does not.
        EXPECT_LE(now, last + 1e-3f) << "it never turns back";
        last = now;
        // Measured before each step, while the notice is still shown, so its last visible place
        // counts.
        nearest = std::min(nearest, now);
        Step();
    }
    EXPECT_FALSE(Shown(window.collected)) << "it goes";
    EXPECT_LT(nearest, 1.0f) << "it reaches the inventory";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CollectedNoticeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Phone" : "Desktop";
                         });

class MobileInteractWindowTest : public InteractWindowTest {
protected:
    MobileInteractWindowTest() : InteractWindowTest(true) {}
};

TEST_F(MobileInteractWindowTest, PlayGoesOnBehindItOnThePhonesControls) {
    ASSERT_TRUE(Started());
    Open(PlaceFactory(1, 7));
    Step();
    // The cast is to a reference, so a joystick of another type throws and fails the test here.
    auto& stick = dynamic_cast<Engine::UI::Joystick&>(*Window<UI::InputWindow>().GetMoveJoystick());
    const glm::vec2 centre = stick.GetCanvasRect().Center();

    Engine::UI::ScriptedPointer::Press(runtime, centre, 1);
    // Moved straight up by the stick's whole radius, which is full deflection: (0, radius) /
    // radius gives the direction (0, 1) expected below.
    Engine::UI::ScriptedPointer::Move(runtime, centre + glm::vec2(0.0f, stick.radius), 1);
    Step();
    EXPECT_TRUE(stick.IsHeld()) << "the window's dimmed backdrop lets the fingers through";
    EXPECT_NEAR(stick.Direction().y, 1.0f, 1e-4f);
    Engine::UI::ScriptedPointer::Release(runtime, centre, 1);
    Step();

    Click(*Window<InteractWindow>().takeResourceButton);
    EXPECT_EQ(Stock(), "0/20") << "its own panel still takes them";
}

}  // namespace
