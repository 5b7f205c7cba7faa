#include "engine/scene/ShapeMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

// Enough for round edges at the sizes the level uses close up; every segment costs vertices on a software
// renderer. Smaller on the screen fewer segments look the same.
constexpr int fineSegments = 24;
constexpr int fineRings = 12;
constexpr int mediumSegments = 12;
constexpr int mediumRings = 6;
constexpr int coarseSegments = 8;
constexpr int coarseRings = 4;
// A round shape whose radius spans fewer pixels than these is cut at the medium or the coarse level. A
// silhouette of n segments strays from the round by r (1 - cos(pi / n)): at each level's upper bound that
// is the 1.8 pixels the coarse cut strays at its own, so no level shows its corners more than another.
constexpr float coarseBelow = 24.0f;
constexpr float mediumBelow = 53.0f;
constexpr float drawnFrom = 0.75f;

// A box's faces, each from the corner where its two edges start, so alongU x alongV points outwards.
struct BoxFace {
    int axis;
    bool positive;
    glm::vec3 corner;
    glm::vec3 alongU;
    glm::vec3 alongV;
};
constexpr BoxFace boxFaces[] = {
    {0, true, {0.5f, -0.5f, -0.5f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {0, false, {-0.5f, -0.5f, -0.5f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
    {1, true, {-0.5f, 0.5f, -0.5f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
    {1, false, {-0.5f, -0.5f, -0.5f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {2, true, {-0.5f, -0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    {2, false, {-0.5f, -0.5f, -0.5f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
};

}  // namespace

OnScreen SeenOnScreen(float radius, float depth, float pixelsPerUnit) {
    if (depth <= radius) {
        return {};
    }
    const float pixels = radius * pixelsPerUnit / depth;
    return {.detail = pixels < coarseBelow   ? ShapeDetail::Coarse
                      : pixels < mediumBelow ? ShapeDetail::Medium
                                             : ShapeDetail::Fine,
            .drawn = pixels >= drawnFrom};
}

std::optional<int> BoxFacesSeenFrom(const glm::mat4& model, glm::vec3 eye) {
    const glm::mat3 axes(model);
    if (glm::determinant(axes) <= 1e-12f) {
        return std::nullopt;
    }
    // Where the eye is in the box's own units: past a face's plane on one side of an axis, the face on the
    // other side is turned away; between the two planes both are.
    const glm::vec3 seen = glm::inverse(axes) * (eye - glm::vec3(model[3]));
    int facing = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (seen[axis] > 0.0f) {
            facing |= 1 << axis;
        }
    }
    return facing;
}

ShapeMesh ShapeMesh::BoxFaces(int facing) {
    ShapeMesh mesh;
    for (const BoxFace& face : boxFaces) {
        if (((facing >> face.axis) & 1) == (face.positive ? 1 : 0)) {
            mesh.AddQuad(face.corner, face.alongU, face.alongV);
        }
    }
    return mesh;
}

ShapeMesh ShapeMesh::Make(MeshShape shape, ShapeDetail detail) {
    ShapeMesh mesh;
    switch (detail) {
        case ShapeDetail::Fine:
            mesh.roundSegments = fineSegments;
            mesh.sphereRings = fineRings;
            break;
        case ShapeDetail::Medium:
            mesh.roundSegments = mediumSegments;
            mesh.sphereRings = mediumRings;
            break;
        case ShapeDetail::Coarse:
            mesh.roundSegments = coarseSegments;
            mesh.sphereRings = coarseRings;
            break;
    }
    switch (shape) {
        case MeshShape::Box:
            mesh.AddBox();
            break;
        case MeshShape::Cylinder:
            mesh.AddCylinder();
            break;
        case MeshShape::Sphere:
            mesh.AddSphere();
            break;
        case MeshShape::Plane:
            mesh.AddQuad({-0.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
            break;
    }
    return mesh;
}

// A flat quad from `corner`; its normal is alongU x alongV.
void ShapeMesh::AddQuad(glm::vec3 corner, glm::vec3 alongU, glm::vec3 alongV) {
    const auto first = static_cast<std::uint16_t>(vertices.size());
    const glm::vec3 normal = glm::normalize(glm::cross(alongU, alongV));
    for (const glm::vec3 point : {corner, corner + alongU, corner + alongU + alongV, corner + alongV}) {
        vertices.push_back({point, normal});
    }
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(static_cast<std::uint16_t>(first + i));
    }
}

void ShapeMesh::AddBox() {
    for (const BoxFace& face : boxFaces) {
        AddQuad(face.corner, face.alongU, face.alongV);
    }
}

void ShapeMesh::AddCylinder() {
    const auto Around = [this](int i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(roundSegments);
        return glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    };
    // The side: smooth normals, one column of two vertices per segment edge.
    const auto side = static_cast<std::uint16_t>(vertices.size());
    for (int i = 0; i <= roundSegments; ++i) {
        const glm::vec3 out = Around(i);
        vertices.push_back({out * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f), out});
        vertices.push_back({out * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f), out});
    }
    for (int i = 0; i < roundSegments; ++i) {
        const auto bottom = static_cast<std::uint16_t>(side + 2 * i);
        const auto next = static_cast<std::uint16_t>(bottom + 2);
        // The angle runs from +x towards +z, so (up) x (along the angle) points outwards.
        for (const std::uint16_t index :
             {bottom, static_cast<std::uint16_t>(bottom + 1), next, next,
              static_cast<std::uint16_t>(bottom + 1), static_cast<std::uint16_t>(next + 1)}) {
            indices.push_back(index);
        }
    }
    // The caps: flat, a fan around a centre vertex.
    for (const float y : {0.5f, -0.5f}) {
        const glm::vec3 normal{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const auto centre = static_cast<std::uint16_t>(vertices.size());
        vertices.push_back({{0.0f, y, 0.0f}, normal});
        for (int i = 0; i <= roundSegments; ++i) {
            vertices.push_back({Around(i) * 0.5f + glm::vec3(0.0f, y, 0.0f), normal});
        }
        for (int i = 0; i < roundSegments; ++i) {
            const auto rim = static_cast<std::uint16_t>(centre + 1 + i);
            const auto next = static_cast<std::uint16_t>(rim + 1);
            indices.push_back(centre);
            indices.push_back(y > 0.0f ? next : rim);
            indices.push_back(y > 0.0f ? rim : next);
        }
    }
}

void ShapeMesh::AddSphere() {
    const auto first = static_cast<std::uint16_t>(vertices.size());
    for (int ring = 0; ring <= sphereRings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(sphereRings);
        for (int i = 0; i <= roundSegments; ++i) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(roundSegments);
            const glm::vec3 out{std::sin(polar) * std::cos(angle), -std::cos(polar),
                                std::sin(polar) * std::sin(angle)};
            vertices.push_back({out * 0.5f, out});
        }
    }
    // Rings climb from the south pole; along a ring the angle runs from +x towards +z.
    const int row = roundSegments + 1;
    for (int ring = 0; ring < sphereRings; ++ring) {
        for (int i = 0; i < roundSegments; ++i) {
            const auto a = static_cast<std::uint16_t>(first + ring * row + i);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + row);
            const auto d = static_cast<std::uint16_t>(c + 1);
            // Quads at the poles collapse to one triangle; the degenerate one is skipped.
            if (ring != 0) {
                for (const std::uint16_t index : {a, c, b}) {
                    indices.push_back(index);
                }
            }
            if (ring != sphereRings - 1) {
                for (const std::uint16_t index : {b, c, d}) {
                    indices.push_back(index);
                }
            }
        }
    }
}

}  // namespace Engine
