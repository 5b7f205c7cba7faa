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
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x * unit - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y * unit - reach)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(shape.Max().x * unit + reach)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(shape.Max().y * unit + reach)));
    const float soft = std::max(feather, 1e-3f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 point((static_cast<float>(x) + 0.5f) / unit,
                                  (static_cast<float>(y) + 0.5f) / unit);
            const float coverage = std::clamp(0.5f - shape.DistanceAt(point) * unit / soft, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            const glm::vec4 source = shade(point);
            const float alpha = source.a * coverage;
            glm::vec4& target = pixels[static_cast<std::size_t>(y) * width + x];
            const float kept = target.a * (1.0f - alpha);
            const float total = alpha + kept;
            if (total > 0.0f) {
                target = glm::vec4((glm::vec3(source) * alpha + glm::vec3(target) * kept) / total, total);
            }
        }
    }
}

void Bitmap::Shadow(const Shape& shape, glm::vec2 offset, float blur, float alpha) {
    Fill(shape.Moved(offset), glm::vec4(0.0f, 0.0f, 0.0f, alpha), blur);
}

Bitmap::Shade Bitmap::Gradient(glm::vec2 from, glm::vec4 a, glm::vec2 to, glm::vec4 b) {
    const glm::vec2 span = to - from;
    const float length = std::max(glm::dot(span, span), 1e-9f);
    return [=](glm::vec2 point) {
        return glm::mix(a, b, std::clamp(glm::dot(point - from, span) / length, 0.0f, 1.0f));
    };
}

std::vector<std::uint8_t> Bitmap::ToRgba() const {
    std::vector<glm::vec4> colours = pixels;
    std::vector<bool> known(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        known[i] = colours[i].a > 0.0f;
    }
    // A few passes spread the edge colours outwards, which is as far as filtering the smaller mip levels
    // reaches into the see-through part.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<glm::vec4> next = colours;
        std::vector<bool> nextKnown = known;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                if (known[at]) {
                    continue;
                }
                glm::vec3 sum(0.0f);
                float weight = 0.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        const std::size_t near = static_cast<std::size_t>(ny) * width + nx;
                        if (known[near]) {
                            // Painted pixels count by their cover, the ones an earlier pass filled a little.
                            const float w = colours[near].a + 0.01f;
                            sum += glm::vec3(colours[near]) * w;
                            weight += w;
                        }
                    }
                }
                if (weight > 0.0f) {
                    next[at] = glm::vec4(sum / weight, 0.0f);
                    nextKnown[at] = true;
                }
            }
        }
        colours = std::move(next);
        known = std::move(nextKnown);
    }
    std::vector<std::uint8_t> bytes(colours.size() * 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const glm::vec4 c = glm::clamp(colours[i], 0.0f, 1.0f);
        for (int channel = 0; channel < 4; ++channel) {
            bytes[i * 4 + channel] = static_cast<std::uint8_t>(std::lround(c[channel] * 255.0f));
        }
    }
    return bytes;
}

}  // namespace Frontend
