/*
 * Cuts a picture into a three by three grid and finds in each cell the tight box of texels whose
 * alpha isn't zero. Shown then turns that box into the share of a stretched piece worth drawing.
 */
#include "frontend/SpritePieces.h"

#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

namespace Frontend {

std::pair<glm::vec2, glm::vec2> SpritePiece::Shown(glm::vec2 pixels) const {
    // A level drawn smaller blends texels from a block of 2^level on each side of the one it lands in, both
    // ways, and the way that is squeezed more chooses the level.
    const glm::vec2 texelsPerPixel = size / glm::max(pixels, glm::vec2(1e-6f));
    // Drawing 64 texels over 16 pixels gives 4 per pixel and a margin of 17; enlarging counts as
    // 1, which leaves 5.
    const float margin = 4.0f * std::max({texelsPerPixel.x, texelsPerPixel.y, 1.0f}) + 1.0f;
    return {glm::clamp((min - margin) / size, 0.0f, 1.0f), glm::clamp((max + margin) / size, 0.0f, 1.0f)};
}

std::array<SpritePiece, 9> PiecesOf(const Bitmap::Level& picture, float border) {
    const int edge = static_cast<int>(border);
    const int xs[4] = {0, edge, picture.width - edge, picture.width};
    const int ys[4] = {0, edge, picture.height - edge, picture.height};
    std::array<SpritePiece, 9> pieces{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SpritePiece& piece = pieces[static_cast<std::size_t>(row * 3 + column)];
            const glm::ivec2 corner(xs[column], ys[row]);
            const glm::ivec2 end(xs[column + 1], ys[row + 1]);
            piece.size = glm::vec2(end - corner);
            // The box starts inside out, so the first visible texel sets both corners, and a cell
            // without any leaves high no greater than low.
            glm::ivec2 low = end;
            glm::ivec2 high = corner;
            for (int y = corner.y; y < end.y; ++y) {
                for (int x = corner.x; x < end.x; ++x) {
                    if (picture.bytes[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] != 0) {
                        low = glm::min(low, glm::ivec2(x, y));
                        high = glm::max(high, glm::ivec2(x + 1, y + 1));
                    }
                }
            }
            // A blank or zero-width cell skips this and keeps min and max at zero, so IsEmpty
            // holds.
            if (high.x > low.x && high.y > low.y) {
                piece.min = glm::vec2(low - corner);
                piece.max = glm::vec2(high - corner);
            }
        }
    }
    return pieces;
}

}  // namespace Frontend
