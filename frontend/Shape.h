// A flat shape as a signed distance (negative inside) with a box that holds it: the sprites are built of
// these.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Frontend {

// Combined shapes keep exact distances only near their edges, which is all that anti-aliasing and the soft
// edges of glows and shadows need.
class Shape {
public:
    using Distance = std::function<float(glm::vec2)>;

    Shape(Distance distance, glm::vec2 min, glm::vec2 max)
        : distance(std::move(distance)), min(min), max(max) {}

    float DistanceAt(glm::vec2 point) const { return distance(point); }
    glm::vec2 Min() const { return min; }
    glm::vec2 Max() const { return max; }

    static Shape Circle(glm::vec2 centre, float radius);
    // `halfSize` to the edges of the straight sides' extension; the corners are rounded by `radius`.
    static Shape Box(glm::vec2 centre, glm::vec2 halfSize, float radius = 0.0f);
    // A line from `a` to `b` with round ends, `radius` thick on each side.
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // Any simple polygon, either winding.
    static Shape Polygon(std::vector<glm::vec2> points);
    // A circle's band from angle `from` to `to`, with round ends; radians turn from +x towards +y, which is
    // clockwise on a picture whose y runs down.
    static Shape Arc(glm::vec2 centre, float radius, float halfThickness, float from, float to);

    // Bigger by `amount` on every side (negative shrinks); corners round off.
    Shape Grown(float amount) const;
    // The band `halfThickness` wide on each side of the edge.
    Shape Outline(float halfThickness) const;
    Shape Moved(glm::vec2 by) const;
    Shape Rotated(glm::vec2 about, float radians) const;
    Shape Or(const Shape& other) const;
    Shape Minus(const Shape& other) const;
    Shape And(const Shape& other) const;

private:
    Distance distance;
    glm::vec2 min;
    glm::vec2 max;
};

}  // namespace Frontend
