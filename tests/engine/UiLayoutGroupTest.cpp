// Row and grid layouts: where they place their active children, and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScriptedPointer.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::UI::GridLayout;
using Engine::UI::Image;
using Engine::UI::Rect;
using Engine::UI::RowLayout;

// Checks where row and grid layouts put the children of a fixed container, and that the placement
// is ready when pointer events are dispatched. The tests add a layout and some children to the
// container, then either call Rebuild directly or let Step run it. Results are read back as canvas
// rectangles, compared side by side within a small tolerance, or proved by a scripted click on the
// expected cell. The last test covers a layout on an object with no widget, which is reported in
// the log.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

// A new fixture is built for each test, so layouts and children added to the container do not
// carry over.
class UiLayoutGroupTest : public Testing::UiTest {
protected:
    // 600 by 200 at the canvas centre: (660, 440) to (1260, 640).
    Image& container = Make<Image>(MakeCanvas(), {600.0f, 200.0f}, glm::vec2(0.0f), "Container");
};

// The expected rectangles stand in the order A, B, C; the hidden child has no entry, because it
// must take no room.
struct RowCase {
    std::string name;
    RowLayout::Direction direction;
    glm::vec2 alignment;
    std::vector<Rect> expected;
};

// Runs one row layout through two directions and three alignments, with a hidden child between A
// and B that would shift B and C if it were counted.
TEST_F(UiLayoutGroupTest, RowPlacesActiveChildrenWithSpacingPaddingAndAlignment) {
    auto& row = container.GetGameObject().AddComponent<RowLayout>();
    // The values are left, right, top and bottom, as the inner rectangle below shows: 660 + 10,
    // 1260 - 20, 640 - 5 and 440 + 15.
    row.padding = {10.0f, 20.0f, 5.0f, 15.0f};
    row.spacing = 8.0f;
    // Inside the padding: (670, 455) to (1240, 635).
    Image& a = Make<Image>(container.GetGameObject(), {100.0f, 40.0f}, glm::vec2(0.0f), "A");
    Make<Image>(container.GetGameObject(), {70.0f, 60.0f}, glm::vec2(0.0f), "Hidden")
        .GetGameObject()
        .SetActive(false);
    // Its own anchors and pivot must not shift where the layout puts it.
    Image& b = Make<Image>(container.GetGameObject(), {50.0f, 60.0f}, glm::vec2(0.0f), "B");
    b.anchorMin = b.anchorMax = {1.0f, 1.0f};
    b.pivot = {0.0f, 0.0f};
    Image& c = Make<Image>(container.GetGameObject(), {120.0f, 30.0f}, glm::vec2(0.0f), "C");
    // The row is 100 + 50 + 120 wide plus two gaps of 8, 286 in all, so aligned right it starts at
    // 1240 - 286 = 954. The column is 40 + 60 + 30 + 16 = 146 high; centred on y 545 its top is at
    // 618. Across the direction, each child is aligned by its own size.
    const std::vector<RowCase> cases{
        {"row from the top left",
         RowLayout::Direction::Horizontal,
         {0.0f, 1.0f},
         {{{670, 595}, {770, 635}}, {{778, 575}, {828, 635}}, {{836, 605}, {956, 635}}}},
        {"row to the bottom right",
         RowLayout::Direction::Horizontal,
         {1.0f, 0.0f},
         {{{954, 455}, {1054, 495}}, {{1062, 455}, {1112, 515}}, {{1120, 455}, {1240, 485}}}},
        {"column in the centre",
         RowLayout::Direction::Vertical,
         {0.5f, 0.5f},
         {{{905, 578}, {1005, 618}}, {{930, 510}, {980, 570}}, {{895, 472}, {1015, 502}}}},
    };
    for (const RowCase& rowCase : cases) {
        row.direction = rowCase.direction;
        row.alignment = rowCase.alignment;
        // Called by hand, so no frame is needed after the settings change. The same children serve
        // every case, so each rebuild has to replace the places left by the one before.
        row.Rebuild();
        ExpectRect(a.GetCanvasRect(), rowCase.expected[0], rowCase.name + ": A");
        ExpectRect(b.GetCanvasRect(), rowCase.expected[1], rowCase.name + ": B");
        ExpectRect(c.GetCanvasRect(), rowCase.expected[2], rowCase.name + ": C");
    }
}

// Fills a grid of three columns with four slots, adds a fifth between frames, and checks both the
// cells and a click on the newcomer.
TEST_F(UiLayoutGroupTest, GridGivesEachChildItsCellRowByRowAndTakesNewSlotsWithinTheFrame) {
    auto& grid = container.GetGameObject().AddComponent<GridLayout>();
    grid.padding = {10.0f, 10.0f, 10.0f, 10.0f};
    grid.cellSize = {100.0f, 50.0f};
    grid.spacing = {10.0f, 5.0f};
    grid.columns = 3;
    std::vector<Image*> slots;
    for (int i = 0; i < 4; ++i) {
        // The sizes differ from the cell and from one another, so matching the expected rectangles
        // proves that the grid sets the size as well as the place.
        slots.push_back(&Make<Image>(container.GetGameObject(), {30.0f + 10.0f * i, 20.0f}));
    }
    Step();
    // A slot added between frames is in its cell once the next frame is through, and a press there finds it.
    auto& added = Make<Engine::UI::Button>(container.GetGameObject(), {10.0f, 10.0f});
    slots.push_back(&added);
    Step();
    // The first cell hangs from the padded top left corner, (670, 630). Columns advance by 100 +
    // 10 and rows go down by 50 + 5, so slot 3 wraps to x 670 with its top at 630 - 55 = 575.
    const std::vector<Rect> cells{{{670, 580}, {770, 630}},
                                  {{780, 580}, {880, 630}},
                                  {{890, 580}, {990, 630}},
                                  {{670, 525}, {770, 575}},
                                  {{780, 525}, {880, 575}}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ExpectRect(slots[i]->GetCanvasRect(), cells[i], "slot " + std::to_string(i));
    }
    int clicked = 0;
    added.onClick.Join([&clicked] { ++clicked; });
    // The centre is (830, 550), where the button would not be without the layout: 10 by 10 in the
    // middle of the container, it would end at x 965 and begin at 955.
    Engine::UI::ScriptedPointer::Press(runtime, cells[4].Center());
    Engine::UI::ScriptedPointer::Release(runtime, cells[4].Center());
    Step();
    EXPECT_EQ(clicked, 1);
}

// A panel that was hidden since the start is shown in a frame's every-frame pass: a click in the next frame
// lands on the slot where the layout puts it, not where it stood unarranged.
TEST_F(UiLayoutGroupTest, APanelShownInAFrameIsLaidOutBeforeTheNextDispatch) {
    // Hidden before the grid and the slots are added, so the first Step passes without the panel
    // ever having been shown.
    container.GetGameObject().SetActive(false);
    auto& grid = container.GetGameObject().AddComponent<GridLayout>();
    grid.cellSize = {100.0f, 50.0f};
    grid.columns = 2;
    std::vector<Engine::UI::Button*> slots;
    for (int i = 0; i < 2; ++i) {
        slots.push_back(&Make<Engine::UI::Button>(container.GetGameObject(), {100.0f, 50.0f}));
    }
    Step();
    // From here the layout has until the dispatch inside the next Step, as no other frame runs
    // before the click.
    container.GetGameObject().SetActive(true);
    int first = 0;
    slots[0]->onClick.Join([&first] { ++first; });
    // The first cell starts at the container's top left corner, so its centre is (710, 615).
    // Unarranged, both buttons would lie around (960, 540) and the click would miss them.
    const glm::vec2 cell = Rect{{660, 590}, {760, 640}}.Center();
    Engine::UI::ScriptedPointer::Press(runtime, cell);
    Engine::UI::ScriptedPointer::Release(runtime, cell);
    Step();
    EXPECT_EQ(first, 1);
}

TEST_F(UiLayoutGroupTest, LayoutWithoutAWidgetSaysSoOnce) {
    runtime.CreateObject("Bare").AddComponent<RowLayout>();
    // Several frames, because a message written on every pass would be counted three times.
    Step(3);
    EXPECT_EQ(log.Count("Engine.UI.RowLayout on Bare has no widget to lay out in"), 1);
}

}  // namespace
