// The triangles of each renderer shape, one unit across and centred on the origin, for a front end to
// upload once and scale to each renderer's size.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/MeshRenderer.h"

namespace Engine {

struct ShapeVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// How finely round shapes are cut: less finely the smaller they are on the screen, where the segments
// would not show but would cost.
enum class ShapeDetail { Fine, Medium, Coarse };
constexpr int shapeDetails = 3;

// How a thing of `radius` (world units) is drawn `depth` ahead of the camera, where a unit one unit ahead
// spans `pixelsPerUnit` pixels: cut less finely the smaller on the screen, not at all when under a pixel.
// Whatever reaches the camera's plane is near.
struct OnScreen {
    ShapeDetail detail = ShapeDetail::Fine;
    bool drawn = true;
};
OnScreen SeenOnScreen(float radius, float depth, float pixelsPerUnit);

// A box has a face on each side of each axis, and from any point outside the planes of one side's face
// the other side's is turned away. So a box seen from a point needs only three of its faces: bit i set for
// the face on the + side of axis i. That of the box `model` places, seen from `eye`; none where the
// placement mirrors or flattens it, which turns its faces' sides about.
constexpr int boxFacings = 8;
std::optional<int> BoxFacesSeenFrom(const glm::mat4& model, glm::vec3 eye);

class ShapeMesh {
public:
    // Box and sphere span -0.5..0.5 on every axis; the cylinder stands along y, 0.5 in radius; the plane
    // lies at y = 0 facing up. Each triangle (a, b, c) has (b - a) x (c - a) pointing out of the shape.
    static ShapeMesh Make(MeshShape shape, ShapeDetail detail = ShapeDetail::Fine);
    // The box's three faces that `facing` names, as `BoxFacesSeenFrom` gives it.
    static ShapeMesh BoxFaces(int facing);

    const std::vector<ShapeVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint16_t>& Indices() const { return indices; }

private:
    void AddQuad(glm::vec3 corner, glm::vec3 alongU, glm::vec3 alongV);
    void AddBox();
    void AddCylinder();
    void AddSphere();

    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;
    int roundSegments = 0;
    int sphereRings = 0;
};

}  // namespace Engine
