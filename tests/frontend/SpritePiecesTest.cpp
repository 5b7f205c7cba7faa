// What each piece of a sprite's picture holds, and how much of it the interface draws: every texel that
// holds anything, and what filtering blends in around it, but not the empty rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "frontend/SpritePieces.h"

namespace {

using Frontend::Bitmap;
using Frontend::PiecesOf;
using Frontend::SpritePiece;

Bitmap::Level Clear(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
}

void Hold(Bitmap::Level& picture, int x, int y) {
    picture.bytes[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] = 1;
}

TEST(SpritePiecesTest, EachPieceKnowsWhereItHoldsAnything) {
    Bitmap::Level picture = Clear(12, 12);
    Hold(picture, 1, 1);   // the top left corner
    Hold(picture, 6, 10);  // the bottom edge
    Hold(picture, 7, 11);
    const std::array<SpritePiece, 9> pieces = PiecesOf(picture, 4.0f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].size, glm::vec2(4.0f)) << i;
        EXPECT_EQ(pieces[i].IsEmpty(), i != 0 && i != 7) << i;
    }
    EXPECT_EQ(pieces[0].min, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(pieces[0].max, glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(pieces[7].min, glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(pieces[7].max, glm::vec2(4.0f, 4.0f));

    // Without a border the middle piece is the whole picture.
    const std::array<SpritePiece, 9> whole = PiecesOf(picture, 0.0f);
    EXPECT_EQ(whole[4].size, glm::vec2(12.0f));
    EXPECT_EQ(whole[4].min, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(whole[4].max, glm::vec2(8.0f, 12.0f));
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) {
        EXPECT_TRUE(whole[i].IsEmpty()) << i;
    }
}

TEST(SpritePiecesTest, TheDrawnPartHoldsWhatFilteringReachesAndNoMore) {
    // A long edge piece whose only ink is a rim along its left: 4 texels of 400.
    SpritePiece rim;
    rim.size = {400.0f, 40.0f};
    rim.min = {0.0f, 0.0f};
    rim.max = {4.0f, 40.0f};
    for (const float pixelsAcross : {800.0f, 400.0f, 100.0f, 25.0f}) {
        const auto [from, to] = rim.Shown({pixelsAcross, 40.0f});
        EXPECT_EQ(from, glm::vec2(0.0f)) << pixelsAcross;
        EXPECT_EQ(to.y, 1.0f) << pixelsAcross;
        // Drawn smaller, a filtered level blends a block of 2^level texels, and its neighbour, into a pixel.
        const float texelsPerPixel = rim.size.x / pixelsAcross;
        const float level = std::max(0.0f, std::ceil(std::log2(texelsPerPixel)));
        EXPECT_GE(to.x * rim.size.x, rim.max.x + 2.0f * std::exp2(level)) << pixelsAcross;
        EXPECT_LT(to.x, 0.5f) << pixelsAcross;
    }
    // Stretched along but squeezed across, the squeezed way chooses the level that blends along too.
    const auto [stretchedFrom, stretchedTo] = rim.Shown({1600.0f, 5.0f});
    EXPECT_GE(stretchedTo.x * rim.size.x, rim.max.x + 2.0f * 8.0f);
    EXPECT_EQ(stretchedFrom, glm::vec2(0.0f));
    // A piece full to its edges is drawn whole, and an ink in its middle leaves both sides out.
    SpritePiece full{{40.0f, 40.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}};
    EXPECT_EQ(full.Shown({40.0f, 40.0f}), std::make_pair(glm::vec2(0.0f), glm::vec2(1.0f)));
    SpritePiece dot{{400.0f, 400.0f}, {200.0f, 200.0f}, {201.0f, 201.0f}};
    const auto [from, to] = dot.Shown({400.0f, 400.0f});
    EXPECT_GT(from.x, 0.4f);
    EXPECT_LT(to.x, 0.6f);
}

}  // namespace
