// The canvas scaler and widget layout: anchors, pivot, stretch and scale, on windows of several shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "tests/support/UiTest.h"

namespace {

using Engine::UI::CanvasScaler;
using Engine::UI::Image;
using Engine::UI::Rect;

// Checks the arithmetic that turns anchors, pivot, size, position and scale into rectangles, and
// the scaler that maps between canvas units and window pixels. The scaler and the pinned widgets
// are tried on each window in a shared table, while the placement tests work in canvas units on
// the reference size of 1920 by 1080. Expected numbers are written out by hand or derived from the
// window's scale, and compared within this tolerance to allow for float rounding. The last test
// also holds the rectangle a widget reports against what a hit test finds.
constexpr float near = 1e-3f;

// Takes the corners apart so that tables and calls can give them as plain pairs; the label tells
// which case a failing side belongs to.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(actual.min.x, min.x, near) << what;
    EXPECT_NEAR(actual.min.y, min.y, near) << what;
    EXPECT_NEAR(actual.max.x, max.x, near) << what;
    EXPECT_NEAR(actual.max.y, max.y, near) << what;
}

// The scale is window pixels per canvas unit, the smaller of width / 1920 and height / 1080, and
// the canvas is the window divided by it. For 1024 by 768 that is the smaller of 0.533 and 0.711,
// which gives a canvas of 1920 by 1440, never less than the reference.
struct WindowCase {
    glm::vec2 window;
    float scale;
    glm::vec2 canvas;
};

// 16:9 smaller and larger than the reference, 4:3 (taller canvas) and 21:9 (wider canvas).
const std::vector<WindowCase> windows{
    {{1280.0f, 720.0f}, 2.0f / 3.0f, {1920.0f, 1080.0f}},
    {{1024.0f, 768.0f}, 1024.0f / 1920.0f, {1920.0f, 1440.0f}},
    {{2560.0f, 1080.0f}, 1.0f, {2560.0f, 1080.0f}},
    {{2560.0f, 1440.0f}, 4.0f / 3.0f, {1920.0f, 1080.0f}},
};

class UiLayoutTest : public Testing::UiTest {};

TEST_F(UiLayoutTest, ScalerKeepsTheReferenceVisibleAndMapsBothWays) {
    // Fetched once and kept through the resizes, so the values read from it must follow the
    // window.
    const CanvasScaler& scaler = CanvasScaler::Of(runtime);
    for (const WindowCase& c : windows) {
        Resize(c.window);
        const std::string what = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        // Held tighter than the positions, since an error in the scale is multiplied by
        // coordinates in the thousands.
        EXPECT_NEAR(scaler.Scale(), c.scale, 1e-6f) << what;
        EXPECT_NEAR(scaler.CanvasSize().x, c.canvas.x, near) << what;
        EXPECT_NEAR(scaler.CanvasSize().y, c.canvas.y, near) << what;
        // Window y runs down from the top, canvas y up from the bottom.
        const glm::vec2 topLeft = scaler.ToCanvas({0.0f, 0.0f});
        // The window's far corner, its bottom right, has to land on canvas y 0 because the two y
        // axes run in opposite directions.
        const glm::vec2 bottomRight = scaler.ToCanvas(c.window);
        EXPECT_NEAR(topLeft.x, 0.0f, near) << what;
        EXPECT_NEAR(topLeft.y, c.canvas.y, near) << what;
        EXPECT_NEAR(bottomRight.x, c.canvas.x, near) << what;
        EXPECT_NEAR(bottomRight.y, 0.0f, near) << what;
        // Both pixels lie inside the smallest window, and the fractional one would expose rounding
        // to whole pixels. At 1280 by 720, (17, 33) becomes (25.5, 1080 - 49.5) on the canvas and
        // must come back unchanged.
        for (const glm::vec2 pixel : {glm::vec2(17.0f, 33.0f), glm::vec2(640.5f, 700.25f)}) {
            const glm::vec2 back = scaler.ToWindow(scaler.ToCanvas(pixel));
            EXPECT_NEAR(back.x, pixel.x, near) << what;
            EXPECT_NEAR(back.y, pixel.y, near) << what;
        }
    }
}

// Makes the eight widgets once and then only changes the window, so staying pinned has to come
// from the anchors alone.
TEST_F(UiLayoutTest, WidgetsAnchoredToCornersAndEdgesStayPinnedOnEveryWindow) {
    Engine::GameObject& canvas = MakeCanvas();
    const glm::vec2 inset(30.0f, 20.0f);
    const glm::vec2 size(200.0f, 100.0f);
    // Anchor and pivot alike, the position pointing inwards by the inset.
    const std::vector<glm::vec2> anchors{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f},
                                         {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
    std::vector<Image*> pinned;
    for (const glm::vec2 anchor : anchors) {
        // The factor is 1 at anchor 0, -1 at anchor 1 and 0 in the middle. Anchor (1, 0) therefore
        // gets the position (-30, 20), left and up from the bottom right corner.
        Image& image = Make<Image>(canvas, size, inset * (1.0f - 2.0f * anchor));
        // With the pivot equal to the anchor, the position measures the gap between the widget's
        // edge and the canvas's edge, whatever the size.
        image.anchorMin = image.anchorMax = image.pivot = anchor;
        pinned.push_back(&image);
    }
    const CanvasScaler& scaler = CanvasScaler::Of(runtime);
    for (const WindowCase& c : windows) {
        Resize(c.window);
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            const glm::vec2 a = anchors[i];
            const Rect rect = pinned[i]->GetCanvasRect();
            // Measured in window pixels, as the player sees it: y down from the top.
            const glm::vec2 topLeft = scaler.ToWindow({rect.min.x, rect.max.y});
            // The rectangle's lowest canvas y is its bottom edge on the window, hence max.x goes
            // with min.y here.
            const glm::vec2 bottomRight = scaler.ToWindow({rect.max.x, rect.min.y});
            const std::string what = std::to_string(c.window.x) + "x" + std::to_string(c.window.y) +
                                     " anchor " + std::to_string(a.x) + "," + std::to_string(a.y);
            // The inset is given in canvas units and shrinks with the scale: on 1280 by 720, 30 by
            // 20 becomes 20 by about 13.3 pixels.
            const glm::vec2 pixels = inset * c.scale;
            // Comparing floats exactly is fine here, as the anchors are the literals 0, 0.5 and 1
            // and are never computed.
            if (a.x == 0.0f) {
                EXPECT_NEAR(topLeft.x, pixels.x, near) << what;
            } else if (a.x == 1.0f) {
                EXPECT_NEAR(bottomRight.x, c.window.x - pixels.x, near) << what;
            } else {
                EXPECT_NEAR((topLeft.x + bottomRight.x) * 0.5f, c.window.x * 0.5f, near) << what;
            }
            // Anchor 1 is the canvas's top, where window y is 0, so the cases are swapped against
            // those for x.
            if (a.y == 1.0f) {
                EXPECT_NEAR(topLeft.y, pixels.y, near) << what;
            } else if (a.y == 0.0f) {
                EXPECT_NEAR(bottomRight.y, c.window.y - pixels.y, near) << what;
            } else {
                EXPECT_NEAR((topLeft.y + bottomRight.y) * 0.5f, c.window.y * 0.5f, near) << what;
            }
            // Widgets keep their proportions on each window shape, because one scale serves both
            // axes.
            EXPECT_NEAR(bottomRight.x - topLeft.x, size.x * c.scale, near) << what;
            EXPECT_NEAR(bottomRight.y - topLeft.y, size.y * c.scale, near) << what;
        }
    }
}

// The size is added to the span between the anchors, so it is the full size where they meet and a
// difference where they are apart. The last two fields are the expected corners on the canvas.
struct PlacementCase {
    std::string name;
    glm::vec2 anchorMin, anchorMax, pivot, size, position, scale;
    glm::vec2 min, max;
};

// By default the anchors meet at (960, 540); moved by (10, 20), a 100 by 50 image with a centred
// pivot runs from (920, 535) to (1020, 585). Stretched across the 400 by 200 parent, a size of
// (-20, -10) leaves 380 by 190. Between quarters the span is 860 to 1060, and moving it by 10
// gives 870 to 1070.
TEST_F(UiLayoutTest, PivotStretchAndScalePlaceTheRectInItsParent) {
    // The parent covers (760, 440) to (1160, 640) on the 16:9 reference.
    Engine::GameObject& canvas = MakeCanvas();
    Image& panel = Make<Image>(canvas, {400.0f, 200.0f});
    const glm::vec2 centre(0.5f), one(1.0f), zero(0.0f);
    // clang-format off
    const std::vector<PlacementCase> cases{
        {"defaults", centre, centre, centre, {100, 50}, {10, 20}, one, {920, 535}, {1020, 585}},
        {"pivot bottom left", centre, centre, zero, {100, 50}, {10, 20}, one, {970, 560}, {1070, 610}},
        {"pivot top right", centre, centre, one, {100, 50}, zero, one, {860, 490}, {960, 540}},
        {"pinned to the bottom left corner", zero, zero, zero, {10, 10}, {5, 5}, one, {765, 445}, {775, 455}},
        {"stretched with an inset", zero, one, centre, {-20, -10}, zero, one, {770, 445}, {1150, 635}},
        {"bar along the top edge", {0, 1}, one, {0.5f, 1}, {0, 30}, zero, one, {760, 610}, {1160, 640}},
        {"stretched between quarters, moved", {0.25f, 0}, {0.75f, 1}, zero, zero, {10, 0}, one, {870, 440},
         {1070, 640}},
        {"scaled, centre", centre, centre, centre, {100, 40}, zero, {2, 0.5f}, {860, 530}, {1060, 550}},
        {"scaled, corner", centre, centre, zero, {100, 50}, zero, {2, 2}, {960, 540}, {1160, 640}},
    };
    // clang-format on
    for (const PlacementCase& c : cases) {
        // The images pile up in the same panel, which is harmless, since without a layout each is
        // placed from the panel's rectangle alone.
        Image& image = Make<Image>(panel.GetGameObject(), c.size, c.position, c.name);
        image.anchorMin = c.anchorMin;
        image.anchorMax = c.anchorMax;
        image.pivot = c.pivot;
        // Scaling works about the pivot: 100 by 40 scaled by (2, 0.5) stays centred at 200 by 20,
        // while a bottom left pivot keeps that corner at (960, 540).
        image.GetTransform().SetLocalScale({c.scale.x, c.scale.y, 1.0f});
        ExpectRect(image.GetCanvasRect(), c.min, c.max, c.name);
    }
}

// Puts an object without a widget between two images, so both its offset and the scale above it
// have to reach the lower one.
TEST_F(UiLayoutTest, ScaleCarriesToTheSubtreeAndPlainObjectsPassTheirPositionOn) {
    Engine::GameObject& canvas = MakeCanvas();
    Image& panel = Make<Image>(canvas, {400.0f, 200.0f});
    panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Engine::GameObject& group = runtime.CreateObject("Group", &panel.GetGameObject());
    // Adds to the icon's own 20, which puts the icon's centre 30 units right of the panel's before
    // scaling.
    group.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    Image& icon = Make<Image>(group, {30.0f, 30.0f}, {20.0f, 0.0f});
    // In the panel's units the icon spans (975, 525) to (1005, 555); the panel doubles it about (960, 540).
    ExpectRect(panel.GetCanvasRect(), {560.0f, 340.0f}, {1360.0f, 740.0f}, "panel");
    // Distances from (960, 540) double: 975 and 1005 become 990 and 1050, and 525 and 555 become
    // 510 and 570.
    ExpectRect(icon.GetCanvasRect(), {990.0f, 510.0f}, {1050.0f, 570.0f}, "icon");
    // Hit tests lay the tree out from the top down and must agree: (980, 540) is inside the icon's unscaled
    // rect only.
    EXPECT_EQ(Engine::UI::Pointer::HitTest(runtime, {1045.0f, 565.0f}), &icon);
    // Missing the scaled icon, the point falls through to the panel behind it, which spans 560 to
    // 1360.
    EXPECT_EQ(Engine::UI::Pointer::HitTest(runtime, {980.0f, 540.0f}), &panel);
}

}  // namespace
