// The shapes' triangles: their extent, which way they face and that their normals light them right.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/ShapeMesh.h"

namespace {

// Checks the triangle meshes of the box, cylinder, sphere and plane, and two choices about
// drawing: how finely to cut a shape for its size on the screen, and which faces of a box an eye
// can see. The parameterised test builds a shape at three details and hands each mesh to one
// shared helper for extent, winding and normals. The round shapes get a closer check of their
// radius. The reduced box is compared with the full one after both went through the same culling.
struct ShapeCase {
    const char* name;
    Engine::MeshShape shape;
    glm::vec3 lowest;
    glm::vec3 highest;
};

class ShapeMeshTest : public testing::TestWithParam<ShapeCase> {};

// Where a shape's surface faces at a point of it.
glm::vec3 Outwards(Engine::MeshShape shape, glm::vec3 point) {
    switch (shape) {
        case Engine::MeshShape::Plane:
            // The plane is flat at y = 0 and has one side only, so the answer is the same at every
            // point.
            return {0.0f, 1.0f, 0.0f};
        // The point passed in is a triangle's centre. A cap triangle's centre lies at a height of
        // 0.5 either way, whereas a side triangle running from rim to rim has its centre at about
        // (0.5 + 0.5 - 0.5) / 3 = 0.17. The sign of y then tells the top cap from the bottom one.
        case Engine::MeshShape::Cylinder:
            // Caps face along the axis, the side away from it.
            return std::abs(point.y) > 0.499f && glm::length(glm::vec2(point.x, point.z)) < 0.45f
                       ? glm::vec3(0.0f, point.y, 0.0f)
                       : glm::vec3(point.x, 0.0f, point.z);
        default:
            // Box and sphere are convex and centred on the origin, so the vector from the origin
            // to a surface point leans outwards. Callers use only the sign of a dot product with
            // it, so its length does not matter.
            return point;
    }
}

// The coarse cut is drawn for what is small on the screen: the same extent and facing, with fewer vertices
// where the shape is round.
void ExpectFillsTheUnitExtentAndFacesOutwards(const ShapeCase& shape, const Engine::ShapeMesh& mesh) {
    const auto& vertices = mesh.Vertices();
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to the
    // next detail.
    ASSERT_FALSE(mesh.Indices().empty());
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);

    // Both start far outside the unit extent, on the wrong side, so the first vertex replaces
    // them.
    glm::vec3 lowest(1e9f);
    glm::vec3 highest(-1e9f);
    for (const Engine::ShapeVertex& vertex : vertices) {
        lowest = glm::min(lowest, vertex.position);
        highest = glm::max(highest, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lowest[axis], shape.lowest[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(highest[axis], shape.highest[axis], 1e-4f) << "axis " << axis;
    }

    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        ASSERT_LT(mesh.Indices()[i + 2], vertices.size());
        const Engine::ShapeVertex& a = vertices[mesh.Indices()[i]];
        const Engine::ShapeVertex& b = vertices[mesh.Indices()[i + 1]];
        const Engine::ShapeVertex& c = vertices[mesh.Indices()[i + 2]];
        // Points outwards when the corners run counter-clockwise as seen from outside: (0,0,0),
        // (1,0,0), (0,1,0) give (0,0,1). Its length is twice the triangle's area, so a length near
        // zero means a collapsed triangle.
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(facing), 1e-7f) << "triangle " << i / 3 << " has no area";
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(facing, Outwards(shape.shape, centre)), 0.0f)
            << "triangle " << i / 3 << " faces inwards, so culling would hide it";
        for (const Engine::ShapeVertex* corner : {&a, &b, &c}) {
            // Above 0.5 means less than 60 degrees apart. A round shape's normals may differ from
            // the flat triangle's, so they are not required to match it exactly.
            EXPECT_GT(glm::dot(corner->normal, glm::normalize(facing)), 0.5f)
                << "a normal of triangle " << i / 3 << " points away from its face";
        }
    }
}

TEST_P(ShapeMeshTest, FillsTheUnitExtentAndFacesOutwards) {
    const ShapeCase& shape = GetParam();
    const Engine::ShapeMesh fine = Engine::ShapeMesh::Make(shape.shape, Engine::ShapeDetail::Fine);
    const Engine::ShapeMesh medium = Engine::ShapeMesh::Make(shape.shape, Engine::ShapeDetail::Medium);
    const Engine::ShapeMesh coarse = Engine::ShapeMesh::Make(shape.shape, Engine::ShapeDetail::Coarse);
    // The pairs hold addresses, so the meshes are not copied into the list. The first pair spells
    // out its type and the other two take it from there.
    for (const auto& [name, mesh] : {std::pair{"fine", &fine}, {"medium", &medium}, {"coarse", &coarse}}) {
        SCOPED_TRACE(name);
        ExpectFillsTheUnitExtentAndFacesOutwards(shape, *mesh);
    }
    const bool round = shape.shape == Engine::MeshShape::Cylinder || shape.shape == Engine::MeshShape::Sphere;
    // Comparing with `round` tests both ways: a round shape must lose vertices at each coarser
    // cut, and a box or plane must not.
    EXPECT_EQ(medium.Vertices().size() < fine.Vertices().size(), round);
    EXPECT_EQ(coarse.Vertices().size() < medium.Vertices().size(), round);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshTest,
    testing::Values(ShapeCase{"Box", Engine::MeshShape::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                    ShapeCase{"Cylinder", Engine::MeshShape::Cylinder, glm::vec3(-0.5f), glm::vec3(0.5f)},
                    ShapeCase{"Sphere", Engine::MeshShape::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                    ShapeCase{"Plane", Engine::MeshShape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(ShapeMeshRoundTest, CylinderIsRoundAboutItsUprightAxisAndSphereAboutItsCentre) {
    for (const Engine::ShapeDetail detail :
         {Engine::ShapeDetail::Fine, Engine::ShapeDetail::Medium, Engine::ShapeDetail::Coarse}) {
        const Engine::ShapeMesh cylinder = Engine::ShapeMesh::Make(Engine::MeshShape::Cylinder, detail);
        for (const Engine::ShapeVertex& vertex : cylinder.Vertices()) {
            const float across = glm::length(glm::vec2(vertex.position.x, vertex.position.z));
            // The normal tells the parts apart: level on the side, upright on a cap. Cap vertices
            // may lie anywhere within the rim, so they get only an upper bound.
            if (std::abs(vertex.normal.y) < 0.5f) {
                EXPECT_NEAR(across, 0.5f, 1e-4f) << "a side vertex off the round";
            } else {
                EXPECT_LE(across, 0.5f + 1e-4f);
            }
        }
        const Engine::ShapeMesh sphere = Engine::ShapeMesh::Make(Engine::MeshShape::Sphere, detail);
        for (const Engine::ShapeVertex& vertex : sphere.Vertices()) {
            EXPECT_NEAR(glm::length(vertex.position), 0.5f, 1e-4f);
            // Two unit vectors have a dot product of 1 only when they point the same way, so the
            // normal must run straight out from the centre.
            EXPECT_NEAR(glm::dot(vertex.normal, glm::normalize(vertex.position)), 1.0f, 1e-4f);
        }
    }
}

struct SeenCase {
    const char* name;
    float radius;
    // Distance ahead of the camera in units; negative lies behind it.
    float depth;
    Engine::ShapeDetail detail;
    bool drawn;
};

// 500 pixels a unit spans one unit ahead, as a 1080-line window with a 94-degree view has.
TEST(SeenOnScreenTest, SmallerOnTheScreenIsCutLessFinelyAndUnderAPixelIsNotDrawn) {
    constexpr float pixelsPerUnit = 500.0f;
    // In perspective a radius covers radius * 500 / depth pixels. The first four cases give 100,
    // 40, 1.25 and 0.25, which lead to fine, medium, coarse and not drawn.
    const SeenCase cases[] = {
        {"near and large", 1.0f, 5.0f, Engine::ShapeDetail::Fine, true},
        {"a bush across the yard", 0.4f, 5.0f, Engine::ShapeDetail::Medium, true},
        {"a post far off", 0.1f, 40.0f, Engine::ShapeDetail::Coarse, true},
        {"a pebble on the horizon", 0.05f, 100.0f, Engine::ShapeDetail::Coarse, false},
        {"reaching the camera", 2.0f, 1.5f, Engine::ShapeDetail::Fine, true},
        {"behind the camera", 0.1f, -30.0f, Engine::ShapeDetail::Fine, true},
    };
    // The last two cases have no useful size on the screen: a radius of 2 at a depth of 1.5
    // reaches past the camera, and a depth of -30 is behind it. Both are expected to stay fine and
    // drawn.
    for (const SeenCase& c : cases) {
        const Engine::OnScreen seen = Engine::SeenOnScreen(c.radius, c.depth, pixelsPerUnit);
        EXPECT_EQ(seen.detail, c.detail) << c.name;
        EXPECT_EQ(seen.drawn, c.drawn) << c.name;
    }
}

// The centres of the triangles of `mesh` placed by `model` that face `eye`: those culling keeps.
std::vector<glm::vec3> FacingFrom(const Engine::ShapeMesh& mesh, const glm::mat4& model, glm::vec3 eye) {
    std::vector<glm::vec3> centres;
    const auto& vertices = mesh.Vertices();
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        // Places corner k of the triangle starting at i; the w of 1 lets the matrix's translation
        // act on it.
        const auto at = [&](std::size_t k) {
            return glm::vec3(model * glm::vec4(vertices[mesh.Indices()[i + k]].position, 1.0f));
        };
        const glm::vec3 facing = glm::cross(at(1) - at(0), at(2) - at(0));
        const glm::vec3 centre = (at(0) + at(1) + at(2)) / 3.0f;
        // Positive when the eye is in front of the triangle's plane. The small margin counts a
        // face seen edge-on as unseen, so that rounding does not decide it.
        if (glm::dot(facing, eye - centre) > 1e-6f) {
            centres.push_back(centre);
        }
    }
    return centres;
}

TEST(BoxFacesTest, TheThreeFacesToTheEyeHoldEveryFaceItSees) {
    // None of these mirrors or flattens the box: their determinants are 1, 0.2 * 1.6 * 0.4 = 0.128
    // and 0.62 * 2 * 2 * 3 = 7.44.
    const glm::mat4 placements[] = {
        glm::mat4(1.0f),
        glm::scale(glm::translate(glm::mat4(1.0f), {3.0f, 0.5f, -2.0f}) *
                       glm::mat4_cast(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)))),
                   {0.2f, 1.6f, 0.4f}),
        // Flattened by a holder turned under it, as a roof's ridge is: sheared, not mirrored.
        glm::scale(glm::mat4(1.0f), {1.0f, 0.62f, 1.0f}) *
            glm::mat4_cast(glm::angleAxis(0.785f, glm::vec3(0.0f, 0.0f, 1.0f))) *
            glm::scale(glm::mat4(1.0f), {2.0f, 2.0f, 3.0f}),
    };
    int seenEyes = 0;
    for (const glm::mat4& model : placements) {
        // The fourth column holds the translation, which is where the centre of the unit box ends
        // up.
        const glm::vec3 centre(model[3]);
        for (float x = -6.0f; x <= 6.0f; x += 1.5f) {
            for (float y = -6.0f; y <= 6.0f; y += 1.5f) {
                for (float z = -6.0f; z <= 6.0f; z += 1.7f) {
                    const glm::vec3 eye = centre + glm::vec3(x, y, z);
                    const std::optional<int> facing = Engine::BoxFacesSeenFrom(model, eye);
                    ASSERT_TRUE(facing.has_value());
                    const Engine::ShapeMesh faces = Engine::ShapeMesh::BoxFaces(*facing);
                    ASSERT_EQ(faces.Indices().size(), 18u) << "three faces of two triangles";
                    const std::vector<glm::vec3> seen =
                        FacingFrom(Engine::ShapeMesh::Make(Engine::MeshShape::Box), model, eye);
                    const std::vector<glm::vec3> kept = FacingFrom(faces, model, eye);
                    ASSERT_EQ(kept.size(), seen.size()) << "from " << x << ", " << y << ", " << z;
                    for (std::size_t i = 0; i < seen.size(); ++i) {
                        // Pairing by index needs BoxFaces to keep the full box's order of
                        // triangles. Equal counts alone would let a wrong face through.
                        EXPECT_LT(glm::distance(seen[i], kept[i]), 1e-4f);
                    }
                    // An eye inside the box sees no face and both lists are empty: the third
                    // placement reaches 1.5 along z, so the offset (0, 0, 0.8) is inside. The
                    // count makes sure the comparisons did not all pass on empty lists.
                    seenEyes += seen.empty() ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(seenEyes, 0);
    // A determinant of -1 turns the winding round and one of 0 leaves the box without volume. For
    // both the answer is an empty optional, so a caller has to be ready for no choice of faces.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Engine::BoxFacesSeenFrom(mirrored, {0.0f, 0.0f, 5.0f}).has_value());
    EXPECT_FALSE(Engine::BoxFacesSeenFrom(glm::scale(glm::mat4(1.0f), {1.0f, 0.0f, 1.0f}), {0.0f, 0.0f, 5.0f})
                     .has_value());
}

}  // namespace
