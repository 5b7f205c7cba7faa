// The runtime's list of images and texts: which of them are shown in the world, and the scene's order
// among them, which is not the order they were made or woke in.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/UiTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Builds small scenes in the runtime and checks which images and texts the list of drawn widgets
// reports as standing in the world. Tests change objects and components, often without a Step
// between, and then read InWorldByPoint again, so the list has to answer for the scene as it
// stands now. One helper flattens that answer into plain widgets, and a second sorts them by the
// scene's order and turns them into names. The last test reads the groups themselves: the point
// each hangs from, its alpha, and the placed parts.
class UiDrawnWidgetsTest : public Testing::UiTest {
protected:
    // The widgets shown in the world, whatever point each hangs from.
    std::vector<Engine::UI::Widget*> InWorld() const {
        // Flattening drops the grouping by point, so the result has no order worth relying on.
        // Tests compare it with UnorderedElementsAre or sort it through InWorldInOrder.
        std::vector<Engine::UI::Widget*> shown;
        for (const auto& hanging : drawn.InWorldByPoint()) {
            for (const auto& part : hanging.parts) {
                shown.push_back(part.widget);
            }
        }
        return shown;
    }

    // The widgets shown in the world, in the scene's order, each as its object's name and its kind.
    std::vector<std::string> InWorldInOrder() const {
        // The same Order object hands out the standings and later compares them, so it has to live
        // until the sort is done.
        Engine::UI::DrawnWidgets::Order order;
        std::vector<Engine::UI::DrawnWidgets::Order::Standing> standings;
        for (const Engine::UI::Widget* widget : InWorld()) {
            standings.push_back(order.StandingOf(*widget));
        }
        // The lambda holds the order by reference, because std::sort takes its comparator by value
        // and would otherwise copy the whole object.
        std::sort(standings.begin(), standings.end(),
                  [&order](const auto& a, const auto& b) { return order(a, b); });
        std::vector<std::string> names;
        for (const auto& standing : standings) {
            // Whatever is not a Text is called an image, which holds here because sliders are not
            // listed in the world.
            const bool text = dynamic_cast<const Engine::UI::Text*>(standing.component) != nullptr;
            names.push_back(standing.component->GetGameObject().GetName() + (text ? " text" : " image"));
        }
        return names;
    }

    // Bound while the fixture is built, after its base, so the runtime it asks already exists.
    Engine::UI::DrawnWidgets& drawn = Engine::UI::DrawnWidgets::Of(runtime);
};

// Takes two world widgets through disabling, deactivating and destroying, with a canvas image
// beside them that has to stay out of the world but in the full list.
TEST_F(UiDrawnWidgetsTest, WorldWidgetsAreListedWhileTheyAreShown) {
    Engine::GameObject& factory = runtime.CreateObject("Factory");
    Engine::GameObject& gauge = runtime.CreateObject("Gauge", &factory);
    auto& ring = Make<Engine::UI::Image>(gauge, {40.0f, 40.0f});
    auto& label = Make<Engine::UI::Text>(gauge, {80.0f, 20.0f});
    Make<Engine::UI::Image>(MakeCanvas(), {10.0f, 10.0f});
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&ring, &label)) << "the canvas's image is not in the world";
    // All counts the canvas's image as well: ring, label and that one make three.
    EXPECT_EQ(drawn.All().size(), 3u);

    // Three ways to hide are tried in turn: the component itself, an object above both widgets,
    // and the label's own object. The last leaves the ring shown, since Make gave each widget an
    // object of its own.
    ring.SetEnabled(false);
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&label));
    ring.SetEnabled(true);
    gauge.SetActive(false);
    EXPECT_THAT(InWorld(), IsEmpty()) << "an inactive object above hides them";
    gauge.SetActive(true);
    label.GetGameObject().SetActive(false);
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&ring));
    label.GetGameObject().SetActive(true);

    // This destroys the image component and not its object. The world's answer must drop it at
    // once, while the full list is checked after the Step that sweeps it.
    runtime.Destroy(ring);
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&label)) << "destroyed, it is gone before its sweep";
    Step();
    EXPECT_EQ(drawn.All().size(), 2u);
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&label)) << "the last one moved into the freed slot";
    // The label goes with the factory two levels above it, which leaves the canvas's image as the
    // one entry in the full list.
    runtime.Destroy(factory);
    Step();
    EXPECT_EQ(drawn.All().size(), 1u);
    EXPECT_THAT(InWorld(), IsEmpty());
}

// Sets one widget for each reason to be left out, a sleeping object, a hidden root and a slider,
// beside one text that qualifies.
TEST_F(UiDrawnWidgetsTest, OnlyImagesAndTextsUnderShownRootsWithoutCanvasesAreInTheWorld) {
    Engine::GameObject& sleeping = runtime.CreateObject("Sleeping");
    // Switched off before the image is added, so the widget first comes to life at the
    // SetActive(true) further down.
    sleeping.SetActive(false);
    auto& waking = Make<Engine::UI::Image>(sleeping, {10.0f, 10.0f});
    Engine::GameObject& helper = runtime.CreateObject("Helper");
    helper.SetHidden(true);
    Make<Engine::UI::Image>(helper, {10.0f, 10.0f});
    Make<Engine::UI::Slider>(runtime.CreateObject("Lever"), {10.0f, 10.0f});
    Engine::GameObject& board = runtime.CreateObject("Board");
    auto& sign = Make<Engine::UI::Text>(board, {10.0f, 10.0f});
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&sign)) << "hidden roots and sliders are not drawn there";

    // There is no Step after this or after the canvas is added, so both changes must show in the
    // very next query.
    sleeping.SetActive(true);
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&sign, &waking)) << "it joins as its object wakes";
    board.AddComponent<Engine::UI::Canvas>();
    EXPECT_THAT(InWorld(), UnorderedElementsAre(&waking))
        << "a canvas on the root takes its tree off the world";
}

// Expects a walk from the roots down: an object's own components first, in the order they were
// added, then its children in their order. Creation, waking and reparenting are deliberately mixed
// up so that none of them gives that order by chance.
TEST_F(UiDrawnWidgetsTest, TheScenesOrderIsKeptWhateverOrderTheWidgetsCameIn) {
    // Made before "First", so its tree leads among the roots in spite of the names.
    Engine::GameObject& second = runtime.CreateObject("Second");
    Make<Engine::UI::Image>(second, {10.0f, 10.0f}, {}, "Second.1");
    Engine::GameObject& first = runtime.CreateObject("First");
    Engine::GameObject& early = runtime.CreateObject("First.1", &first);
    early.AddComponent<Engine::UI::Image>();
    // Sleeps while its child's image is made, so that image wakes after the one on "Moved"
    // although it stands before it in the scene.
    Engine::GameObject& asleep = runtime.CreateObject("First.2", &first);
    asleep.SetActive(false);
    Make<Engine::UI::Image>(asleep, {10.0f, 10.0f}, {}, "First.2.1");
    // Made after its children: its own components still come before them.
    first.AddComponent<Engine::UI::Text>();
    Engine::GameObject& moved = runtime.CreateObject("Moved", &second);
    moved.AddComponent<Engine::UI::Image>();
    // Joins "First" behind the children already there, so its image comes after that of
    // "First.2.1".
    moved.SetParent(&first);
    // Woken last, it keeps its place in the middle.
    asleep.SetActive(true);
    early.AddComponent<Engine::UI::Text>();
    // The roots in the runtime's order: "Second" was made first.
    EXPECT_THAT(InWorldInOrder(), ElementsAre("Second.1 image", "First text", "First.1 image", "First.1 text",
                                              "First.2.1 image", "Moved image"));

    // Moved to the roots, a root goes last.
    second.GetChild(0)->SetParent(nullptr);
    // With "Moved" gone to the other tree, child 0 of "Second" was "Second.1". As a root of its
    // own it now stands behind "First", and "Second" has no widget left to list.
    EXPECT_THAT(InWorldInOrder(), ElementsAre("First text", "First.1 image", "First.1 text",
                                              "First.2.1 image", "Moved image", "Second.1 image"));
}

// Checks how widgets are grouped by the point they hang from, and how position, scale and alpha
// are split between the point and its parts.
TEST_F(UiDrawnWidgetsTest, WorldWidgetsHangFromTheNearestObjectAboveThatIsNoWidget) {
    Engine::GameObject& factory = runtime.CreateObject("Factory");
    factory.AddComponent<Engine::UI::CanvasGroup>().alpha = 0.5f;
    Engine::GameObject& gauge = runtime.CreateObject("Gauge", &factory);
    Engine::GameObject& dial = runtime.CreateObject("Dial", &gauge);
    auto& backing = Make<Engine::UI::Image>(dial, {40.0f, 40.0f}, {}, "Backing");
    // The second mark's image is made before the first's.
    Engine::GameObject& firstObject = runtime.CreateObject("First", &backing.GetGameObject());
    // Given its place now but its image only after "Second" has one, so the order of the parts
    // cannot come from the order of the images.
    firstObject.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto& second = Make<Engine::UI::Image>(backing.GetGameObject(), {4.0f, 2.0f}, {0.0f, 10.0f}, "Second");
    firstObject.AddComponent<Engine::UI::Image>().size = {4.0f, 2.0f};
    // Moved and scaled after its children were placed. Their own values stay as they are, and the
    // offsets expected below come from combining both.
    backing.GetGameObject().GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    backing.GetGameObject().GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    second.GetGameObject().AddComponent<Engine::UI::CanvasGroup>().alpha = 0.4f;
    // Only widgets above it: it is drawn round its own object.
    auto& sign = Make<Engine::UI::Text>(runtime.CreateObject("Sign"), {8.0f, 8.0f}, {1.0f, 2.0f});
    Engine::GameObject& signRoot = *sign.GetGameObject().GetParent();
    signRoot.AddComponent<Engine::UI::Image>();

    const std::vector<Engine::UI::DrawnWidgets::Hanging> hangings = drawn.InWorldByPoint();
    // Stops the test here on a wrong count, before the lookups below rely on the three groups
    // being there.
    ASSERT_EQ(hangings.size(), 3u) << "the dial, the sign and the sign's holder";
    // Finds a group by its point, so the checks do not depend on the order in which the groups are
    // returned.
    const auto of = [&](const Engine::GameObject& point) {
        const auto found = std::find_if(hangings.begin(), hangings.end(),
                                        [&](const auto& hanging) { return hanging.point == &point; });
        EXPECT_NE(found, hangings.end()) << point.GetName();
        return *found;
    };
    const Engine::UI::DrawnWidgets::Hanging onDial = of(dial);
    EXPECT_THAT(onDial.alpha, FloatEq(0.5f)) << "the factory's group above the point";
    // Must hold before the parts are indexed below, hence an assertion that ends the test.
    ASSERT_EQ(onDial.parts.size(), 3u);
    std::vector<std::string> names;
    for (const auto& part : onDial.parts) {
        names.push_back(part.widget->GetGameObject().GetName());
    }
    EXPECT_THAT(names, ElementsAre("Backing", "First", "Second")) << "in the scene's order";
    // Placed through the backing: its place plus its scale times their own.
    EXPECT_EQ(onDial.parts[0].offset, glm::vec2(5.0f, 0.0f));
    // The backing's own scale counts too: 40 by 40 times (2, 3) gives 80 by 120.
    EXPECT_EQ(onDial.parts[0].size, glm::vec2(80.0f, 120.0f));
    // The backing stands at 5 and doubles x, so a local 10 lands at 5 + 2 * 10 = 25. For "Second",
    // y is 0 + 3 * 10 = 30, and its size of 4 by 2 becomes 8 by 6.
    EXPECT_EQ(onDial.parts[1].offset, glm::vec2(25.0f, 0.0f));
    EXPECT_EQ(onDial.parts[2].offset, glm::vec2(5.0f, 30.0f));
    EXPECT_EQ(onDial.parts[2].size, glm::vec2(8.0f, 6.0f));
    // The factory's 0.5 is reported once, on the group as a whole, and is not multiplied into the
    // parts.
    EXPECT_THAT(onDial.parts[1].alpha, FloatEq(1.0f));
    EXPECT_THAT(onDial.parts[2].alpha, FloatEq(0.4f)) << "its own group, under the point";

    const Engine::UI::DrawnWidgets::Hanging onSign = of(sign.GetGameObject());
    ASSERT_EQ(onSign.parts.size(), 1u);
    EXPECT_EQ(onSign.parts[0].widget, &sign);
    // Though the sign hangs from its own object, its local position is still reported as the
    // offset.
    EXPECT_EQ(onSign.parts[0].offset, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(of(signRoot).parts.size(), 1u);

    // Takes the backing and both marks away with it; the sign and its holder remain as two
    // separate groups.
    dial.SetActive(false);
    EXPECT_EQ(drawn.InWorldByPoint().size(), 2u) << "nothing shown hangs from a sleeping dial";
}

}  // namespace
