// Which tiles of the window a frame of the interface draws differently from the last one, and which boxes
// hold everything it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/InterfaceCache.h"

namespace {

using Frontend::ChangedBetween;
using Frontend::CoveredBy;
using Frontend::DrawnInterface;
using Frontend::PixelBox;
using Frontend::TileDigests;

// Adds a square of two triangles from `low` to `high` to the frame's last command, as a sprite is drawn.
void AddSquare(DrawnInterface& frame, glm::vec2 low, glm::vec2 high, std::uint32_t colour = 0xffffffffu) {
    // Indices count from the start of the frame's vertices, so the base is taken before the
    // corners are added. For the second square it is 4, and its indices are 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(frame.vertices.size());
    for (const glm::vec2 corner : {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}) {
        frame.vertices.push_back({corner, corner / 100.0f, colour});
    }
    for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        frame.indices.push_back(base + k);
    }
    // The frame must already have a command, as back() needs one; the square is drawn by whichever
    // was added last.
    frame.commands.back().indexCount += 6;
}

// A 200 by 100 window with a panel, a button and a label, in one command on one texture.
DrawnInterface Frame() {
    // The order of the squares matters to the tests, which reach into the vertices by number: 0 to
    // 3 are the panel's, 4 to 7 the button's and 8 to 11 the label's.
    DrawnInterface frame;
    frame.size = {200, 100};
    frame.commands.push_back({7, glm::vec4(0.0f, 0.0f, 200.0f, 100.0f), 0, 0, false});
    AddSquare(frame, {10.0f, 10.0f}, {60.0f, 40.0f});
    AddSquare(frame, {100.5f, 50.25f}, {120.0f, 70.0f});
    AddSquare(frame, {150.0f, 80.0f}, {200.0f, 100.0f});
    return frame;
}

// The tiles the frame covers, as boxes: the panel's four, the button's in the second row, and in the third
// row the button's running on into the label's, which the window's edges cut.
const std::vector<PixelBox> covered = {
    {{0, 0}, {64, 64}},
    {{96, 32}, {128, 64}},
    {{96, 64}, {200, 96}},
    {{128, 96}, {200, 100}},
};

// Both frames are cut into tiles 32 pixels wide and high, the grid on which all the expected boxes
// lie.
std::vector<PixelBox> Changed(const DrawnInterface& before, const DrawnInterface& now) {
    return ChangedBetween(TileDigests::Of(before, 32), TileDigests::Of(now, 32));
}

std::string Describe(const std::vector<PixelBox>& boxes) {
    std::string text;
    for (const PixelBox& box : boxes) {
        text += " (" + std::to_string(box.min.x) + "," + std::to_string(box.min.y) + " to " +
                std::to_string(box.max.x) + "," + std::to_string(box.max.y) + ")";
    }
    return text;
}

// Every case changes a fresh copy of the same frame, so the cases do not depend on each other. The
// boxes are compared in order as well as in size.
TEST(InterfaceCacheTest, ChangedBetweenFramesAreTheTilesOfWhatMovedOrChanged) {
    struct Case {
        std::string what;
        std::function<void(DrawnInterface&)> change;
        std::vector<PixelBox> changed;
    };
    const std::vector<Case> cases = {
        {"nothing", [](DrawnInterface&) {}, {}},
        {"the button's colour",
         [](DrawnInterface& f) {
             // The button reaches from (100.5, 50.25) to (120, 70): column 3 of the tiles, 96 to
             // 128, and rows 1 and 2, 32 to 96.
             for (int k = 4; k < 8; ++k) {
                 f.vertices[k].colour = 0x80ffffffu;
             }
         },
         {{{96, 32}, {128, 96}}}},
        {"the label moved right: where it was and where it is",
         [](DrawnInterface& f) {
             // The label goes from 150 to 200 across to 155 to 205. Both begin in the tile from
             // 128 to 160, and the part beyond the window is cut at 200.
             for (int k = 8; k < 12; ++k) {
                 f.vertices[k].position.x += 5.0f;
             }
         },
         {{{128, 64}, {200, 100}}}},
        {"one corner of the panel and a texture place of the label: each where it is",
         [](DrawnInterface& f) {
             // The corner moves from (60, 40) to (62, 41) and so stays inside the panel's tiles,
             // which end at 64; no further tile is touched.
             f.vertices[2].position = {62.0f, 41.0f};
             f.vertices[9].uv.x = 0.5f;
         },
         {{{0, 0}, {64, 64}}, {{128, 64}, {200, 100}}}},
        {"a triangle of the panel drawn from other corners",
         [](DrawnInterface& f) { f.indices[2] = 3; },
         {{{0, 0}, {64, 64}}}},
        {"a square more, as a text one letter longer: only where it lies",
         [](DrawnInterface& f) {
             // Added at the end, so the vertices and indices of the older squares keep their
             // numbers. The command now draws 24 indices instead of 18, and yet only the tile
             // under the new square may count as changed.
             AddSquare(f, {0.0f, 0.0f}, {5.0f, 5.0f});
         },
         {{{0, 0}, {32, 32}}}},
        {"another texture: everything drawn", [](DrawnInterface& f) { f.commands[0].texture = 8; }, covered},
        {"another clip: everything drawn before", [](DrawnInterface& f) { f.commands[0].clip.z = 150.0f; },
         covered},
        {"a window of another size: the whole of the new one",
         [](DrawnInterface& f) {
             // One pixel more in width is enough: nothing drawn has moved, but the whole window is
             // given, measured by the new size.
             f.size = {201, 100};
         },
         {{{0, 0}, {201, 100}}}},
        {"a callback draws: the whole window",
         [](DrawnInterface& f) { f.commands[0].callback = true; },
         {{{0, 0}, {200, 100}}}},
    };
    const DrawnInterface before = Frame();
    for (const Case& c : cases) {
        DrawnInterface now = before;
        c.change(now);
        const std::vector<PixelBox> changed = Changed(before, now);
        EXPECT_EQ(changed, c.changed) << c.what << ":" << Describe(changed);
    }
}

TEST(InterfaceCacheTest, ChangeInsideAClipIsHeldToItsTiles) {
    DrawnInterface before = Frame();
    // Set before the copy is made, so that both frames share it; a clip that differed would itself
    // count as a change. It ends at y = 60, so the button, which runs down to 70, shows only in
    // the row from 32 to 64. Without the clip the row below would change too.
    before.commands[0].clip = glm::vec4(0.0f, 0.0f, 110.0f, 60.0f);
    DrawnInterface now = before;
    for (int k = 4; k < 8; ++k) {
        now.vertices[k].colour = 0;
    }
    EXPECT_EQ(Changed(before, now), (std::vector<PixelBox>{{{96, 32}, {128, 64}}}));
}

TEST(InterfaceCacheTest, CoveredBoxesHoldEveryTriangleOnTheGrid) {
    // The panel, from (10, 10) to (60, 40), touches columns 0 and 1 and rows 0 and 1, hence the
    // box from (0, 0) to (64, 64): boxes grow to whole tiles.
    EXPECT_EQ(CoveredBy(TileDigests::Of(Frame(), 32)), covered);
}

// Two ways to draw nothing: a frame without any command, and one whose only square is clipped away
// entirely.
TEST(InterfaceCacheTest, NothingDrawnCoversNothing) {
    DrawnInterface frame;
    frame.size = {200, 100};
    EXPECT_TRUE(CoveredBy(TileDigests::Of(frame, 32)).empty());
    frame.commands.push_back({7, glm::vec4(0.0f, 0.0f, 200.0f, 100.0f), 0, 0, false});
    AddSquare(frame, {10.0f, 10.0f}, {60.0f, 40.0f});
    // The clip begins at x = 100 and the square ends at x = 60, so no tile may be counted for it
    // although its triangles are in the frame.
    frame.commands[0].clip = glm::vec4(100.0f, 0.0f, 200.0f, 100.0f);
    EXPECT_TRUE(CoveredBy(TileDigests::Of(frame, 32)).empty()) << "the square lies outside its clip";
}

}  // namespace
