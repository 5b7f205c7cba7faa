// The distance functions of the sprites' shapes.
#include "frontend/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Frontend {

// The lambda copies its captures, so a shape stays usable after the arguments it was made from are
// gone; the other makers do the same.
Shape Shape::Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - radius,
                 centre + radius);
}

Shape Shape::Box(glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // The rounding is capped at the shorter half side, so an oversized radius gives a pill rather
    // than a negative inner box: half size (24, 10) with radius 30 rounds by 10.
    const float rounding = std::min({radius, halfSize.x, halfSize.y});
    const glm::vec2 inner = halfSize - rounding;
    return Shape(
        [=](glm::vec2 p) {
            // Folding by the absolute value lets one corner stand for all four; q is how far the
            // point lies beyond the inner box on each axis.
            const glm::vec2 q = glm::abs(p - centre) - inner;
            // The first term counts outside the inner box, the second inside it. With half size
            // (10, 6) and radius 2, the centre has q = (-8, -4) and gets 0 - 4 - 2 = -6, the depth
            // to the nearest side.
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
        },
        centre - halfSize, centre + halfSize);
}

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 pa = p - a;
            const glm::vec2 ba = b - a;
            // Clamping the projection to the segment is what makes the ends round. When both ends
            // coincide there is nothing to divide by, and the capsule becomes a circle about `a`.
            const float along =
                glm::dot(ba, ba) > 0.0f ? std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * along) - radius;
        },
        glm::min(a, b) - radius, glm::max(a, b) + radius);
}

Shape Shape::Polygon(std::vector<glm::vec2> points) {
    // There must be at least one point. The box is worked out here, before the points are moved
    // into the lambda.
    glm::vec2 low = points.front();
    glm::vec2 high = points.front();
    for (const glm::vec2 point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Shape(
        [points = std::move(points)](glm::vec2 p) {
            // The nearest edge gives the distance; each edge crossed by a ray to the right flips the side.
            float nearest = glm::dot(p - points[0], p - points[0]);
            float side = 1.0f;
            // `j` trails `i` and starts at the last point, so the closing edge is covered too.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 edge = points[j] - points[i];
                const glm::vec2 w = p - points[i];
                const glm::vec2 b =
                    w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
                // Squared distances are compared, which leaves a single square root for the end.
                nearest = std::min(nearest, glm::dot(b, b));
                const bool above = p.y >= points[i].y;
                const bool below = p.y < points[j].y;
                const bool left = edge.x * w.y > edge.y * w.x;
                // One end of the edge counts as level with the ray and the other does not, so a
                // ray through a shared corner is not counted twice. The two cases are edges
                // running up and down, hence either winding works.
                if ((above && below && left) || (!above && !below && !left)) {
                    side = -side;
                }
            }
            return side * std::sqrt(nearest);
        },
        low, high);
}

Shape Shape::Arc(glm::vec2 centre, float radius, float halfThickness, float from, float to) {
    const glm::vec2 start = centre + radius * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 end = centre + radius * glm::vec2(std::cos(to), std::sin(to));
    // `to` must not be less than `from`; an arc across the +x axis takes a `to` past the full turn
    // or a negative `from`.
    const float sweep = to - from;
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            // The angle from the start, within one turn; inside the sweep the band's distance holds, outside
            // the nearer round end's.
            float angle = std::atan2(d.y, d.x) - from;
            const float turn = 2.0f * std::numbers::pi_v<float>;
            // Floor also lifts negative angles: with `from` at 270 degrees, a point at 0 gives
            // -270, which becomes 90.
            angle -= turn * std::floor(angle / turn);
            if (angle <= sweep) {
                return std::abs(glm::length(d) - radius) - halfThickness;
            }
            return std::min(glm::length(p - start), glm::length(p - end)) - halfThickness;
        },
        centre - radius - halfThickness, centre + radius + halfThickness);
}

Shape Shape::Grown(float amount) const {
    // Lowering every distance by `amount` moves the zero line outwards, and the box follows by the
    // same amount.
    return Shape([inner = distance, amount](glm::vec2 p) { return inner(p) - amount; }, min - amount,
                 max + amount);
}

Shape Shape::Outline(float halfThickness) const {
    // The absolute value makes the old edge the middle of the band: at half thickness 2, a point 5
    // inside gets 5 - 2 = 3 and is outside.
    return Shape(
        [inner = distance, halfThickness](glm::vec2 p) { return std::abs(inner(p)) - halfThickness; },
        min - halfThickness, max + halfThickness);
}

Shape Shape::Moved(glm::vec2 by) const {
    // The point is moved back instead of the shape, so the inner function is asked about its own
    // unmoved place.
    return Shape([inner = distance, by](glm::vec2 p) { return inner(p - by); }, min + by, max + by);
}

Shape Shape::Rotated(glm::vec2 about, float radians) const {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The box of the turned box's corners holds the turned shape.
    glm::vec2 low(1e9f);
    // Low and high start far beyond any picture's coordinates so that the first corner replaces
    // both.
    glm::vec2 high(-1e9f);
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 d = corner - about;
        const glm::vec2 turned = about + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        low = glm::min(low, turned);
        high = glm::max(high, turned);
    }
    return Shape(
        [inner = distance, about, c, s](glm::vec2 p) {
            const glm::vec2 d = p - about;
            // This is the opposite turn to the one applied to the corners: the point goes back to
            // where the unturned shape expects it.
            return inner(about + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y));
        },
        low, high);
}

Shape Shape::Or(const Shape& other) const {
    return Shape([a = distance, b = other.distance](glm::vec2 p) { return std::min(a(p), b(p)); },
                 glm::min(min, other.min), glm::max(max, other.max));
}

Shape Shape::Minus(const Shape& other) const {
    // Negating the other distance swaps its inside and outside. A point 3 deep in this shape and 1
    // deep in the other gets max(-3, 1) = 1, so it is cut away. Cutting cannot enlarge the shape,
    // so its box stays.
    return Shape([a = distance, b = other.distance](glm::vec2 p) { return std::max(a(p), -b(p)); }, min, max);
}

Shape Shape::And(const Shape& other) const {
    // A point must be inside both, so the larger distance decides. The box is the overlap, and its
    // min passes its max when the two boxes do not meet.
    return Shape([a = distance, b = other.distance](glm::vec2 p) { return std::max(a(p), b(p)); },
                 glm::max(min, other.min), glm::min(max, other.max));
}

}  // namespace Frontend
