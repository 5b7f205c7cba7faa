// Pointer dispatch: clicks, guarded handlers, hover, drag and drop, canvas order and canvas groups.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScriptedPointer.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::PointerEvent;
using Engine::UI::ScriptedPointer;
using testing::ElementsAre;

// Writes each call it takes into the shared journal as "label.Call pointer", so order faults show at once.
class Recorder : public Image, public Engine::UI::PointerHandler {
public:
    // The journal is kept by reference and must outlive the recorder. In the initializers the name
    // outside the brackets is the member and the one inside is the parameter, so it is the
    // parameter that is moved from.
    Recorder(std::string label, std::vector<std::string>& journal)
        : label(std::move(label)), journal(journal) {}

    void OnPointerDown(const PointerEvent& event) override { Record("Down", event); }
    void OnPointerMove(const PointerEvent& event) override { Record("Move", event); }
    // Whether the release came over the handler becomes part of the entry, as in "H.Up over 1", so
    // a test can tell the two apart without a separate check.
    void OnPointerUp(const PointerEvent& event, bool over) override {
        Record(over ? "Up over" : "Up away", event);
    }
    void OnPointerClick(const PointerEvent& event) override { Record("Click", event); }
    void OnPointerEnter(const PointerEvent& event) override { Record("Enter", event); }
    void OnPointerExit(const PointerEvent& event) override { Record("Exit", event); }

protected:
    // One format for every call lets a test compare the whole journal with a list of strings; the
    // pointer's id at the end keeps mouse and finger apart.
    void Record(const std::string& call, const PointerEvent& event) {
        journal.push_back(label + "." + call + " " + std::to_string(event.pointerId));
    }

private:
    std::string label;
    // Shared between the handlers and the drop listeners, so entries from different objects appear
    // in the order they really happened.
    std::vector<std::string>& journal;
};

// Follows the pointer while dragged, as an inventory icon does.
class Draggable final : public Recorder {
public:
    using Recorder::Recorder;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { Record("BeginDrag", event); }
    void OnDrag(const PointerEvent& event) override {
        Record("Drag", event);
        // Adding the delta to the local position fits because the icon hangs directly from the
        // canvas with no scale between. The icon therefore stays beneath the pointer, which is
        // what puts it in the way at the release.
        GetTransform().SetLocalPosition(GetTransform().GetLocalPosition() + glm::vec3(event.delta, 0.0f));
    }
    void OnEndDrag(const PointerEvent& event) override { Record("EndDrag", event); }
};

// Gives each test one canvas and the means to write handlers' calls and drops into a common
// journal, which starts empty with every new fixture.
class UiPointerTest : public Testing::UiTest {
protected:
    void JournalDrops(Engine::GameObject& object, const std::string& label) {
        // The label is captured by value because the listener runs long after this call has
        // returned; the journal is reached through the fixture.
        object.AddComponent<Engine::UI::DropTarget>().onDrop.Join([this, label](Engine::GameObject& dropped) {
            journal.push_back(label + " took " + dropped.GetName());
        });
    }

    // A recording handler on an object of its own; the object's name labels its calls.
    template <class T>
    T& MakeRecorder(Engine::GameObject& parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position = glm::vec2(0.0f)) {
        Engine::GameObject& object = runtime.CreateObject(name, &parent);
        object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        // The name and the journal are passed on to the handler's constructor, so T must be a
        // Recorder or inherit its constructor.
        T& handler = object.AddComponent<T>(name, journal);
        handler.size = size;
        return handler;
    }

    Engine::GameObject& canvas = MakeCanvas();
};

// The two flags say where the pointer goes down and up, and the last field how many clicks the
// button should then report.
struct ClickCase {
    std::string name;
    bool pressOnButton;
    bool releaseOnButton;
    int clicks;
};

// Queues a press and a release per case and checks the counter before and after the Step that
// dispatches them.
TEST_F(UiPointerTest, ClickReachesTheButtonAtTheNextStepOnlyWhenReleasedOverIt) {
    Button& button = Make<Button>(canvas, {200.0f, 100.0f}, {-300.0f, 0.0f});
    int clicked = 0;
    button.onClick.Join([&clicked] { ++clicked; });
    const glm::vec2 on = button.GetCanvasRect().Center();
    // Well clear of the button, which covers (560, 490) to (760, 590).
    const glm::vec2 away(1500.0f, 900.0f);
    const std::vector<ClickCase> cases{
        {"pressed and released over it", true, true, 1},
        {"released elsewhere", true, false, 0},
        {"pressed elsewhere", false, true, 0},
    };
    for (const ClickCase& c : cases) {
        // One button serves all cases, so the count starts afresh, while a press left hanging by
        // an earlier case would still show.
        clicked = 0;
        ScriptedPointer::Press(runtime, c.pressOnButton ? on : away);
        ScriptedPointer::Release(runtime, c.releaseOnButton ? on : away);
        EXPECT_EQ(clicked, 0) << c.name << ": the events wait for the frame";
        Step();
        EXPECT_EQ(clicked, c.clicks) << c.name;
        // Releasing elsewhere gives no click but must still end the press.
        EXPECT_FALSE(button.IsPressed()) << c.name;
    }
}

TEST_F(UiPointerTest, ThrowingListenerIsLoggedAndTheNextClickStillLands) {
    Button& failing = Make<Button>(canvas, {200.0f, 100.0f}, {-300.0f, 0.0f});
    Button& working = Make<Button>(canvas, {200.0f, 100.0f}, {300.0f, 0.0f});
    failing.onClick.Join([] { throw std::runtime_error("no such window"); });
    int clicked = 0;
    working.onClick.Join([&clicked] { ++clicked; });
    // Both clicks are queued for one Step with the failing one first, so the second lands only if
    // the exception does not end the dispatch.
    ScriptedPointer::Click(runtime, failing);
    ScriptedPointer::Click(runtime, working);
    Step();
    EXPECT_TRUE(log.Contains("A function listener failed: no such window"));
    // The count shows that the failure is logged once and that the working button adds no error.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(clicked, 1);
}

// Follows two pointers over one handler that covers (860, 440) to (1060, 640).
TEST_F(UiPointerTest, EachPointerEntersAndLeavesOnce) {
    MakeRecorder<Recorder>(canvas, "H", {200.0f, 200.0f});
    const glm::vec2 outside(300.0f, 300.0f);
    ScriptedPointer::Move(runtime, outside);
    // The stops at 910, 960 and 1010 all lie inside, so three moves must yield a single Enter.
    for (const float x : {-50.0f, 0.0f, 50.0f}) {
        ScriptedPointer::Move(runtime, {960.0f + x, 540.0f});
    }
    // A finger taps the handler while the mouse rests on it: hover is kept per pointer.
    ScriptedPointer::Press(runtime, {960.0f, 560.0f}, 1);
    // Lifting the finger ends its hover with "Exit 1", while the mouse stays entered until it
    // moves away on the next line.
    ScriptedPointer::Release(runtime, {960.0f, 560.0f}, 1);
    ScriptedPointer::Move(runtime, outside);
    Step();
    // The mouse's moves leave no "Move" entries, because it is never pressed here.
    EXPECT_THAT(journal, ElementsAre("H.Enter 0", "H.Enter 1", "H.Down 1", "H.Up over 1", "H.Click 1",
                                     "H.Exit 1", "H.Exit 0"));
}

// Runs three gestures with one icon: a drop on the slot, a drop over the backdrop, and a drag too
// short to count as one.
TEST_F(UiPointerTest, DraggedIconDropsOnTheTargetBeneathItAndNeverOnItself) {
    // The backdrop takes hits and is no target; the slot is found above the frame that covers it.
    Make<Image>(canvas, {1920.0f, 1080.0f}, glm::vec2(0.0f), "Backdrop");
    Image& slot = Make<Image>(canvas, {200.0f, 200.0f}, {400.0f, 0.0f}, "Slot");
    JournalDrops(slot.GetGameObject(), "Slot");
    Make<Image>(slot.GetGameObject(), {200.0f, 200.0f}, glm::vec2(0.0f), "Frame");
    Draggable& icon = MakeRecorder<Draggable>(canvas, "Icon", {100.0f, 100.0f});
    // Makes the icon a target too, so that a drop wrongly landing on itself would be written down
    // as "Icon took Icon".
    JournalDrops(icon.GetGameObject(), "Icon");

    // The icon follows the pointer, so it is under the release point and must be looked through.
    ScriptedPointer::Drag(runtime, {960.0f, 540.0f}, slot.GetCanvasRect().Center(), 2);
    Step();
    // The first move leaves the icon's rectangle before the icon has been carried along, hence the
    // Exit ahead of the Move. Hover returns with Enter after the drag has ended. The target hears
    // of the drop before the icon's EndDrag.
    EXPECT_THAT(journal, ElementsAre("Icon.Enter 0", "Icon.Down 0", "Icon.Exit 0", "Icon.Move 0",
                                     "Icon.BeginDrag 0", "Icon.Drag 0", "Icon.Move 0", "Icon.Drag 0",
                                     "Icon.Up over 0", "Slot took Icon", "Icon.EndDrag 0", "Icon.Enter 0"));

    journal.clear();
    // Read again because the icon now rests on the slot, at about (1360, 540). Going up by 300
    // clears the slot, whose top is at 640.
    const glm::vec2 atIcon = icon.GetCanvasRect().Center();
    ScriptedPointer::Drag(runtime, atIcon, atIcon + glm::vec2(0.0f, 300.0f), 3);
    Step();
    // A drag that finds no target must still be ended, or the icon would never learn of the
    // release.
    EXPECT_THAT(journal, testing::Contains("Icon.EndDrag 0"));
    EXPECT_THAT(journal, testing::Not(testing::Contains(testing::HasSubstr("took"))))
        << "over the backdrop only the icon itself is a target";

    // Under the threshold a press and release stay a click.
    journal.clear();
    const glm::vec2 here = icon.GetCanvasRect().Center();
    ScriptedPointer::Drag(runtime, here, here + glm::vec2(5.0f, 0.0f), 1);
    Step();
    // No Enter is expected, since the pointer already rests on the icon from the drag before. The
    // Move is reported even though 5 units are too few to begin a drag.
    EXPECT_THAT(journal, ElementsAre("Icon.Down 0", "Icon.Move 0", "Icon.Up over 0", "Icon.Click 0"));
}

TEST_F(UiPointerTest, AnyWidgetOnTheHandlersObjectTakesThePressForIt) {
    Button& button = Make<Button>(canvas, {100.0f, 100.0f});
    // A wider second widget on the same object, like a caption's backing.
    button.GetGameObject().AddComponent<Image>().size = {400.0f, 100.0f};
    int clicked = 0;
    button.onClick.Join([&clicked] { ++clicked; });
    // The button itself ends at x 1010, and the wider image on its object reaches 1160, so this
    // point hits the image alone.
    ScriptedPointer::Press(runtime, {1100.0f, 540.0f});
    ScriptedPointer::Release(runtime, {1100.0f, 540.0f});
    Step();
    EXPECT_EQ(clicked, 1);
}

// The sorting orders of the canvases made first and second, and whether the first one's button
// should get the click.
struct OrderCase {
    int firstOrder;
    int secondOrder;
    bool firstClicked;
};

TEST_F(UiPointerTest, HigherCanvasOrderTakesTheClickWhateverTheCreationOrder) {
    // The pairs cover the second above the first, the first above the second with a negative
    // order, and a tie, which goes to the canvas made later.
    for (const OrderCase& c : {OrderCase{0, 1, false}, OrderCase{5, -5, true}, OrderCase{2, 2, false}}) {
        Engine::GameObject& firstCanvas = MakeCanvas(c.firstOrder, "First");
        Engine::GameObject& secondCanvas = MakeCanvas(c.secondOrder, "Second");
        int first = 0;
        int second = 0;
        Make<Button>(firstCanvas, {200.0f, 200.0f}).onClick.Join([&first] { ++first; });
        Button& top = Make<Button>(secondCanvas, {200.0f, 200.0f});
        top.onClick.Join([&second] { ++second; });
        // Compares two truths: the second canvas's button is drawn last exactly when the first is
        // not expected to be clicked.
        EXPECT_EQ(Engine::UI::Pointer::DrawOrder(runtime).back() == &top, !c.firstClicked)
            << "drawn last is hit first";
        // Both buttons cover the same spot, so aiming at this one does not favour it; the canvas
        // order decides.
        ScriptedPointer::Click(runtime, top);
        Step();
        EXPECT_EQ(first, c.firstClicked ? 1 : 0) << c.firstOrder << " against " << c.secondOrder;
        EXPECT_EQ(second, c.firstClicked ? 0 : 1) << c.firstOrder << " against " << c.secondOrder;
        // Both canvases must be swept before the next case, or their buttons would still stand in
        // the draw order and could take its click. The listeners also refer to counters that end
        // with this round.
        runtime.Destroy(firstCanvas);
        runtime.Destroy(secondCanvas);
        Step();
    }
}

// Two switches for the group, one for the upper button, and the clicks expected on the upper and
// the lower button.
struct GroupCase {
    std::string name;
    bool blocksRaycasts;
    bool interactable;
    bool topInteractable;
    int topClicks;
    int bottomClicks;
};

// A group that lets hits through or is not interactable passes the click to the button below,
// together with its panel. A button switched off by itself still takes the hit and does nothing
// with it, so neither counter moves.
TEST_F(UiPointerTest, CanvasGroupsAndSwitchedOffButtonsDecideWhereAClickLands) {
    const std::vector<GroupCase> cases{
        {"both take it", true, true, true, 1, 0},
        {"group lets hits through", false, true, true, 0, 1},
        {"group not interactable", true, false, true, 0, 1},
        {"switched-off button swallows it", true, true, false, 0, 0},
    };
    for (const GroupCase& c : cases) {
        Engine::GameObject& root = MakeCanvas(0, "Root");
        int bottom = 0;
        int top = 0;
        Button& below = Make<Button>(root, {300.0f, 300.0f});
        below.onClick.Join([&bottom] { ++bottom; });
        // Covers the lower button completely, so a click can reach that one only if the group lets
        // it past the panel too.
        Image& panel = Make<Image>(root, {600.0f, 600.0f}, glm::vec2(0.0f), "Panel");
        auto& group = panel.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        Button& above = Make<Button>(panel.GetGameObject(), {100.0f, 100.0f});
        above.interactable = c.topInteractable;
        above.onClick.Join([&top] { ++top; });
        // Both buttons share this centre, which makes the flags the sole difference between the
        // cases.
        ScriptedPointer::Click(runtime, above);
        Step();
        EXPECT_EQ(top, c.topClicks) << c.name;
        EXPECT_EQ(bottom, c.bottomClicks) << c.name;
        runtime.Destroy(root);
        Step();
    }
}

}  // namespace
