// Painting shapes into RGBA pixels.
#include "frontend/Bitmap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Frontend {

Bitmap::Bitmap(int width, int height, float unit)
    : width(width),
      height(height),
      unit(unit),
      pixels(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

void Bitmap::Fill(const Shape& shape, glm::vec4 colour, float feather) {
    Fill(
        shape, [colour](glm::vec2) { return colour; }, feather);
}

void Bitmap::Fill(const Shape& shape, const Shade& shade, float feather) {
    // Only the pixels of the shape's box, grown by the soft edge, can be touched.
    const float reach = feather + 1.0f;
    // The bounds are clamped to the bitmap, so a shape partly outside is cut off and one wholly
    // outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x * unit - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y * unit - reach)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(shape.Max().x * unit + reach)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(shape.Max().y * unit + reach)));
    // A feather of 0 would divide by zero below; this floor gives a practically hard edge instead.
    const float soft = std::max(feather, 1e-3f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Pixels are sampled at their centres: with a unit of 2, pixel 0 is tested at 0.25.
            const glm::vec2 point((static_cast<float>(x) + 0.5f) / unit,
                                  (static_cast<float>(y) + 0.5f) / unit);
            // The distance is negative inside the shape and is scaled from units to pixels. The
            // soft edge straddles the outline: with a feather of 4, coverage is 1 from 2 pixels
            // inside, 0.5 on the outline and 0 from 2 pixels outside.
            const float coverage = std::clamp(0.5f - shape.DistanceAt(point) * unit / soft, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            const glm::vec4 source = shade(point);
            const float alpha = source.a * coverage;
            glm::vec4& target = pixels[static_cast<std::size_t>(y) * width + x];
            // Straight alpha has to be weighted before blending and divided out afterwards. Alpha
            // 0.5 over a pixel of alpha 0.5 keeps 0.25 of the old one, for a total of 0.75, so the
            // new colour counts for two thirds. A total of zero is skipped, as it would divide by
            // zero.
            const float kept = target.a * (1.0f - alpha);
            const float total = alpha + kept;
            if (total > 0.0f) {
                target = glm::vec4((glm::vec3(source) * alpha + glm::vec3(target) * kept) / total, total);
            }
        }
    }
}

void Bitmap::Shadow(const Shape& shape, glm::vec2 offset, float blur, float alpha) {
    // The blur serves as the feather, so the shadow fades from half the blur inside the moved
    // outline to half outside it.
    Fill(shape.Moved(offset), glm::vec4(0.0f, 0.0f, 0.0f, alpha), blur);
}

Bitmap::Shade Bitmap::Gradient(glm::vec2 from, glm::vec4 a, glm::vec2 to, glm::vec4 b) {
    const glm::vec2 span = to - from;
    // The squared length, since the dot product below is divided by it to get the fraction along
    // the line. When both ends meet, the floor avoids dividing by zero and the whole gradient is
    // `a`.
    const float length = std::max(glm::dot(span, span), 1e-9f);
    // Captured by copy, because the returned shade outlives this call's arguments and locals.
    return [=](glm::vec2 point) {
        return glm::mix(a, b, std::clamp(glm::dot(point - from, span) / length, 0.0f, 1.0f));
    };
}

namespace {

// Gives the see-through pixels next to painted ones the painted ones' colour, keeping them see-through:
// filtering between the two then blends coverage alone.
void Bleed(std::vector<glm::vec4>& pixels, int width, int height) {
    const std::vector<glm::vec4> painted = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4& pixel = pixels[static_cast<std::size_t>(y) * width + x];
            if (pixel.a > 0.0f) {
                continue;
            }
            glm::vec3 sum(0.0f);
            float weight = 0.0f;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height) {
                        const glm::vec4& near = painted[static_cast<std::size_t>(ny) * width + nx];
                        // Weighted by alpha, so see-through neighbours add nothing and a colour
                        // spreads by just one pixel in each call.
                        sum += glm::vec3(near) * near.a;
                        weight += near.a;
                    }
                }
            }
            if (weight > 0.0f) {
                pixel = glm::vec4(sum / weight, 0.0f);
            }
        }
    }
}

std::vector<std::uint8_t> Bytes(const std::vector<glm::vec4>& pixels) {
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const glm::vec4 c = glm::clamp(pixels[i], 0.0f, 1.0f);
        for (int channel = 0; channel < 4; ++channel) {
            // Rounded rather than cut off, so 0.5 becomes 128. The clamp above keeps the result
            // within a byte.
            bytes[i * 4 + channel] = static_cast<std::uint8_t>(std::lround(c[channel] * 255.0f));
        }
    }
    return bytes;
}

}  // namespace

std::vector<Bitmap::Level> Bitmap::Levels() const {
    std::vector<Level> levels;
    std::vector<glm::vec4> level = pixels;
    int w = width;
    int h = height;
    for (;;) {
        // Bleeding changes only the colour of pixels with zero alpha. These weigh nothing in the
        // averaging below, so the next level comes out the same as without it.
        Bleed(level, w, h);
        levels.push_back({w, h, Bytes(level)});
        // Tested after the level is stored, so the single-pixel one is included: 8x2 gives 8x2,
        // 4x1, 2x1 and 1x1.
        if (w == 1 && h == 1) {
            break;
        }
        // Each pixel of the next level is the four below it, their colours weighted by their cover.
        const int nw = std::max(1, w / 2);
        const int nh = std::max(1, h / 2);
        std::vector<glm::vec4> next(static_cast<std::size_t>(nw) * nh);
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                glm::vec3 colour(0.0f);
                float cover = 0.0f;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // Once a side is down to one pixel, this reads that row or column twice
                        // instead of running past the end, so there are still four samples to
                        // divide by.
                        const int sx = std::min(x * 2 + dx, w - 1);
                        const int sy = std::min(y * 2 + dy, h - 1);
                        const glm::vec4& below = level[static_cast<std::size_t>(sy) * w + sx];
                        colour += glm::vec3(below) * below.a;
                        cover += below.a;
                    }
                }
                // One opaque white pixel among three clear ones gives white at alpha 0.25, not a
                // darkened grey. Where nothing is painted the colour cannot be divided by its
                // cover, so the pixel is left clear.
                next[static_cast<std::size_t>(y) * nw + x] =
                    cover > 0.0f ? glm::vec4(colour / cover, cover * 0.25f) : glm::vec4(0.0f);
            }
        }
        // The pixels and their size must change together, as the width is what finds a row in
        // `level`.
        level = std::move(next);
        w = nw;
        h = nh;
    }
    return levels;
}

}  // namespace Frontend
