// The sprite atlas's arithmetic: places that never overlap and halve exactly at every level, room that holds
// each level with its gutter, and gutters that copy the nearest edge pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/SpriteAtlas.h"

namespace {

using Frontend::Bitmap;
using Frontend::SpriteAtlas;

TEST(SpriteAtlasTest, EachLevelOfASpriteFitsItsRoomWithItsGutter) {
    // The sides lie on and around powers of two, where rounding changes, up to the widest that
    // still fits a page with a gutter on both sides. The height differs by 7, so mixed up axes
    // would show.
    for (const int side :
         {1, 2, 31, 32, 33, 100, 255, 256, 1000, SpriteAtlas::pageSize - 2 * SpriteAtlas::gutter}) {
        const glm::ivec2 room = SpriteAtlas::RoomFor({side, side + 7});
        EXPECT_EQ(room.x % SpriteAtlas::gutter, 0) << side;
        EXPECT_EQ(room.y % SpriteAtlas::gutter, 0) << side;
        for (int level = 0; level < SpriteAtlas::levels; ++level) {
            // The sprite's own levels halve down to one pixel.
            const int width = std::max(1, side >> level);
            const int height = std::max(1, (side + 7) >> level);
            // The gutter halves along with the picture, but a picture stops at one pixel: a side
            // of 1 still needs 1 + 2 * margin at every level, which is why the small sides are in
            // the list.
            const int margin = SpriteAtlas::gutter >> level;
            EXPECT_LE(width + 2 * margin, room.x >> level) << side << " at level " << level;
            EXPECT_LE(height + 2 * margin, room.y >> level) << side << " at level " << level;
        }
    }
}

TEST(SpriteAtlasTest, ShelvesGiveAlignedPlacesThatNeverOverlapUntilThePageIsFull) {
    SpriteAtlas::Shelves shelves;
    struct Taken {
        glm::ivec2 at;
        glm::ivec2 size;
    };
    std::vector<Taken> taken;
    const glm::ivec2 sizes[] = {{96, 96}, {320, 128}, {64, 640}, {1024, 96}, {2048, 64}, {160, 160}};
    for (int round = 0; round < 100; ++round) {
        const glm::ivec2 size = sizes[round % 6];
        // The loop ends at the first refusal, even if a smaller size from the list could still
        // find a place.
        const std::optional<glm::ivec2> at = shelves.Take(size);
        if (!at) {
            break;
        }
        EXPECT_EQ(at->x % SpriteAtlas::gutter, 0);
        EXPECT_EQ(at->y % SpriteAtlas::gutter, 0);
        EXPECT_LE(at->x + size.x, SpriteAtlas::pageSize);
        EXPECT_LE(at->y + size.y, SpriteAtlas::pageSize);
        for (const Taken& other : taken) {
            // Two rectangles are apart when one ends where the other starts, or before, on at
            // least one axis. Touching edges count as apart: a place 96 wide at x 0 leaves x 96
            // free.
            const bool apart = at->x + size.x <= other.at.x || other.at.x + other.size.x <= at->x ||
                               at->y + size.y <= other.at.y || other.at.y + other.size.y <= at->y;
            EXPECT_TRUE(apart) << "(" << at->x << ", " << at->y << ") overlaps (" << other.at.x << ", "
                               << other.at.y << ")";
        }
        taken.push_back({*at, size});
    }
    // Sizes are taken in list order, so more than six places means that each size was placed at
    // least once and the list began again. Fewer than 100 means that a refusal ended the loop, not
    // the round count.
    EXPECT_GT(taken.size(), 6u);
    EXPECT_LT(taken.size(), 100u) << "the page never filled";
    // This width exceeds the page itself, so the refusal holds however much room is left.
    EXPECT_FALSE(shelves.Take({SpriteAtlas::pageSize + SpriteAtlas::gutter, 32}).has_value());
}

TEST(SpriteAtlasTest, TheGutterRepeatsTheNearestEdgePixel) {
    // Two by two pixels, each a different grey.
    const Bitmap::Level level{2, 2, {10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}};
    const Bitmap::Level padded = SpriteAtlas::Padded(level, 2);
    // These must stop the test on failure, since the lookup below counts on rows of exactly 6
    // pixels: 2 of picture and 2 of gutter on either side.
    ASSERT_EQ(padded.width, 6);
    ASSERT_EQ(padded.height, 6);
    // Reads the first of a pixel's four bytes, which is enough because the colour bytes of each
    // pixel are equal.
    const auto grey = [&](int x, int y) { return padded.bytes[(static_cast<std::size_t>(y) * 6 + x) * 4]; };
    // A padded pixel takes the source pixel at its own place less 2, held to 0 and 1 on each axis.
    // So (0, 5) reads source (0, 1), which is 30, and each corner block repeats one corner pixel.
    const std::uint8_t expected[6][6] = {
        {10, 10, 10, 20, 20, 20}, {10, 10, 10, 20, 20, 20}, {10, 10, 10, 20, 20, 20},
        {30, 30, 30, 40, 40, 40}, {30, 30, 30, 40, 40, 40}, {30, 30, 30, 40, 40, 40},
    };
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(grey(x, y), expected[y][x]) << "at (" << x << ", " << y << ")";
        }
    }
    // The gutter copies alpha too: this is the fourth byte of its top left pixel, which the grey
    // lookup never reads.
    EXPECT_EQ(padded.bytes[3], 255);
}

}  // namespace
