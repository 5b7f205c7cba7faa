// RGBA pixels painted with anti-aliased shapes: the interface's sprites are drawn into these at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frontend/Shape.h"

namespace Frontend {

// Rows run from the top, so shapes are given with y down; colours have straight (not premultiplied) alpha.
class Bitmap {
public:
    // The colour at a point, for gradients and glows.
    using Shade = std::function<glm::vec4(glm::vec2)>;

    // `unit` is how many pixels one unit of the shapes' coordinates spans.
    Bitmap(int width, int height, float unit);

    int Width() const { return width; }
    int Height() const { return height; }
    glm::vec4 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Lays `colour` over what is painted, inside the shape; `feather` is the soft edge's width in pixels.
    void Fill(const Shape& shape, glm::vec4 colour, float feather = 1.0f);
    void Fill(const Shape& shape, const Shade& shade, float feather = 1.0f);
    // A shadow of the shape, moved by `offset` units and blurred over `blur` pixels.
    void Shadow(const Shape& shape, glm::vec2 offset, float blur, float alpha);

    // From `from` (colour `a`) to `to` (colour `b`) along the line between them, held beyond its ends.
    static Shade Gradient(glm::vec2 from, glm::vec4 a, glm::vec2 to, glm::vec4 b);

    // One level of a texture: its size and four bytes a pixel.
    struct Level {
        int width;
        int height;
        std::vector<std::uint8_t> bytes;
    };
    // The texture and each smaller mip level, half the one before, down to one pixel. The smaller levels
    // average their pixels by how much each covers, and see-through pixels take their painted neighbours'
    // colour, so filtering never shows a dark fringe round a shape.
    std::vector<Level> Levels() const;

private:
    int width;
    int height;
    float unit;
    std::vector<glm::vec4> pixels;
};

}  // namespace Frontend
