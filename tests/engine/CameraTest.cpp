// The camera's matrices, world-to-screen and screen rays on two window shapes, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderWorld.h"
#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Checks the camera against points whose place in the view is known beforehand. PointInView builds
// such a point from the field of view, the aspect and the transform, without the camera's
// matrices, so an error in those cannot cancel itself out. The tests send the points through the
// projection, back along a ray or into clip space and compare within small tolerances. The
// window's size reaches the camera through an input event and a step, so SetScreen comes before a
// camera is used for screen points.
constexpr glm::vec3 cameraPosition{3.0f, 2.0f, -5.0f};
const glm::quat yawUp = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
// The tilt is applied first and the turn about the vertical second, which keeps the camera free of
// roll. With +Z as forward, minus 10 degrees about X looks upwards.
const glm::quat turnedAndTilted = yawUp * glm::angleAxis(glm::radians(-10.0f), glm::vec3(1, 0, 0));
// Aspects of about 1.78 and 1.33: a mix-up of width and height, or a fixed aspect, would show on
// at least one of them.
constexpr glm::vec2 screens[] = {{1920.0f, 1080.0f}, {1024.0f, 768.0f}};

class CameraTest : public Testing::RuntimeTest {
protected:
    void SetScreen(glm::vec2 size) {
        Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(size));
        // The resize is only an event in the queue until a step handles it.
        Step();
    }
    Engine::Camera& MakeCamera(glm::quat rotation = turnedAndTilted, glm::vec3 position = cameraPosition) {
        Engine::GameObject& object = runtime.CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        return object.AddComponent<Engine::Camera>();
    }
    // Where a point seen at (fraction across, fraction down) of the view at `depth` lies in the world:
    // the view's half-height at a depth is depth × tan(half the field of view).
    static glm::vec3 PointInView(const Engine::Camera& camera, glm::vec2 fraction, float depth) {
        const float halfHeight = depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        // Fractions run from 0 to 1 from the top left, while the view's axes run from -1 to 1 with
        // y upwards, so y is turned over: the bottom left (0, 1) gives -1 and -1 times the half
        // extents. The aspect widens x only.
        const glm::vec3 local{(fraction.x * 2.0f - 1.0f) * halfHeight * camera.Aspect(),
                              (1.0f - fraction.y * 2.0f) * halfHeight, depth};
        return camera.GetTransform().GetPosition() + camera.GetTransform().GetRotation() * local;
    }

    Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
};

struct ViewPoint {
    const char* where;
    glm::vec2 fraction;  // of the window, from its top left
    float depth;
};

TEST_F(CameraTest, WorldToScreenAndBackOnBothWindowShapes) {
    const ViewPoint points[] = {
        {"centre", {0.5f, 0.5f}, 10.0f},
        {"top edge", {0.5f, 0.0f}, 10.0f},
        {"right edge", {1.0f, 0.5f}, 50.0f},
        {"bottom left corner on the near plane", {0.0f, 1.0f}, 0.1f},
        {"up and left, near the far plane", {0.25f, 0.2f}, 450.0f},
    };
    for (glm::vec2 screen : screens) {
        SetScreen(screen);
        Engine::Camera& camera = MakeCamera();
        EXPECT_FLOAT_EQ(camera.Aspect(), screen.x / screen.y);
        for (const ViewPoint& point : points) {
            SCOPED_TRACE(::testing::Message() << point.where << " on " << screen.x << "x" << screen.y);
            const glm::vec3 target = PointInView(camera, point.fraction, point.depth);
            const glm::vec3 seen = camera.WorldToScreenPoint(target);
            EXPECT_NEAR(seen.x, point.fraction.x * screen.x, 0.01f);
            EXPECT_NEAR(seen.y, point.fraction.y * screen.y, 0.01f);
            // The third value is the distance along the camera's forward, not a depth between 0
            // and 1. The tolerance grows with it, since float precision is relative: 0.0045 at a
            // depth of 450.
            EXPECT_NEAR(seen.z, point.depth, point.depth * 1e-5f);

            const Engine::Ray ray = camera.ScreenPointToRay(glm::vec2(seen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Projecting onto forward measures the distance to the plane and not to the camera, so
            // it is the same for a corner pixel as for the centre.
            EXPECT_NEAR(glm::dot(ray.origin - cameraPosition, camera.GetTransform().Forward()),
                        camera.nearClipPlane, 1e-5f)
                << "the ray starts on the near plane";
            // The direction has length 1, so going this far along the ray should land on the
            // point. For the point on the near plane the distance is close to 0, and the fixed
            // part of the tolerance is what leaves room for rounding.
            const float along = glm::length(target - ray.origin);
            EXPECT_LT(glm::length(ray.GetPoint(along) - target), along * 1e-5f + 1e-5f)
                << "the ray through the pixel passes through the point";
        }
    }
}

TEST_F(CameraTest, CentreRayIsTheCameraForward) {
    const glm::quat rotations[] = {
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
        glm::angleAxis(glm::radians(-120.0f), glm::vec3(0, 1, 0)) *
            glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)),
    };
    for (glm::vec2 screen : screens) {
        SetScreen(screen);
        for (const glm::quat& rotation : rotations) {
            Engine::Camera& camera = MakeCamera(rotation);
            const glm::vec3 forward = camera.GetTransform().Forward();
            // Half the window's size is its centre, where the ray must not depend on the aspect or
            // the field of view.
            const Engine::Ray ray = camera.ScreenPointToRay(screen * 0.5f);
            Testing::ExpectNear(ray.direction, forward);
            Testing::ExpectNear(ray.origin, cameraPosition + forward * camera.nearClipPlane);
        }
    }
}

struct ClipCase {
    const char* where;
    glm::vec2 fraction;
    bool onFarPlane;
    glm::vec3 device;  // OpenGL's normalised device coordinates
};

TEST_F(CameraTest, NearAndFarPlanesMapOntoTheOpenGlDepthRange) {
    const ClipCase cases[] = {
        {"near centre", {0.5f, 0.5f}, false, {0.0f, 0.0f, -1.0f}},
        {"far centre", {0.5f, 0.5f}, true, {0.0f, 0.0f, 1.0f}},
        {"near top right", {1.0f, 0.0f}, false, {1.0f, 1.0f, -1.0f}},
        {"far bottom left", {0.0f, 1.0f}, true, {-1.0f, -1.0f, 1.0f}},
    };
    Engine::Camera& camera = MakeCamera();
    // The planes are set before the matrices are asked for, because the projection is computed
    // from them.
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 200.0f;
    const glm::mat4 worldToClip = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const ClipCase& row : cases) {
        SCOPED_TRACE(row.where);
        const float depth = row.onFarPlane ? camera.farClipPlane : camera.nearClipPlane;
        const glm::vec4 clip = worldToClip * glm::vec4(PointInView(camera, row.fraction, depth), 1.0f);
        // Dividing by w gives the device coordinates, so w is checked first: it must be 0.3 on the
        // near plane and 200 on the far one.
        EXPECT_NEAR(clip.w, depth, depth * 1e-5f) << "w is the distance along forward";
        EXPECT_NEAR(clip.x / clip.w, row.device.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, row.device.y, 1e-4f);
        EXPECT_NEAR(clip.z / clip.w, row.device.z, 1e-4f);
    }
}

TEST_F(CameraTest, MainCameraIsTheDeepestActiveOneAndTheLaterOnATie) {
    EXPECT_EQ(world.MainCamera(), nullptr);
    Engine::Camera& low = MakeCamera();
    Engine::Camera& first = MakeCamera();
    Engine::Camera& second = MakeCamera();
    // Equal depths leave the choice to the order of creation. Switching second off and on again
    // below must not change that order.
    first.depth = second.depth = 1.0f;
    EXPECT_EQ(world.MainCamera(), &second);

    second.SetEnabled(false);
    EXPECT_EQ(world.MainCamera(), &first);
    second.SetEnabled(true);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(world.MainCamera(), &first);
    second.GetGameObject().SetActive(true);
    EXPECT_EQ(world.MainCamera(), &second);

    // The sweep moves cameras to other places in the list; the tie still goes to the later created.
    runtime.Destroy(low);
    Step();
    EXPECT_EQ(world.MainCamera(), &second);

    runtime.Destroy(second);
    // No step has run since the Destroy, so the choice has to pass over a camera that is marked
    // but not yet swept.
    EXPECT_EQ(world.MainCamera(), &first) << "a destroyed camera gives way at once";
    runtime.Destroy(first.GetGameObject());
    EXPECT_EQ(world.MainCamera(), nullptr);
}

}  // namespace
