// What each of a sprite picture's nine pieces holds, so the interface draws none of its wholly see-through
// pixels: on a software renderer every blended pixel costs, and much of a panel's sheen and rim is empty.
#pragma once

#include <array>
#include <utility>

#include <glm/vec2.hpp>

#include "frontend/Bitmap.h"

namespace Frontend {

// Where one piece holds anything, in texels from the piece's corner.
struct SpritePiece {
    glm::vec2 size{0.0f};
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    // The part to draw of a piece stretched over `pixels` on the screen, as shares of it from its corner, 0
    // to 1 each way: what holds anything, grown by the texels that filtering, perhaps from a smaller level,
    // blends into its edge. Beyond it the picture reads as nothing at all.
    std::pair<glm::vec2, glm::vec2> Shown(glm::vec2 pixels) const;
};

// The nine pieces of a picture cut `border` texels in from each edge, row by row from the top left; without
// a border the middle one is the whole picture.
std::array<SpritePiece, 9> PiecesOf(const Bitmap::Level& picture, float border);

}  // namespace Frontend
