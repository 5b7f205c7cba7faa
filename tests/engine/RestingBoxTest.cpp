// A box that has rested for many frames is not looked at again until it changes, so every way it can change
// must still reach the world by the next Physics phase.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/physics/Physics.h"
#include "tests/support/RuntimeTest.h"

namespace {

constexpr float tolerance = 1e-3f;
constexpr int skippedLayer = 5;

// A unit box five ahead of the origin on +Z, two levels under the base; another holder three ahead.
struct Scene {
    Scene() {
        box.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        elsewhere.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        collider = &box.AddComponent<Engine::BoxCollider>();
    }

    // What a ray from the origin along +Z meets first, on every layer but the skipped one: where it enters,
    // or -1 for nothing.
    float Hit() {
        const auto hit = Engine::Physics::Of(runtime).Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f,
                                                              ~Engine::LayerBit(skippedLayer));
        return hit ? hit->point.z : -1.0f;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(Testing::frameTime);
        }
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;

    Engine::GameObject& base = runtime.CreateObject("Base");
    Engine::GameObject& holder = runtime.CreateObject("Holder", &base);
    Engine::GameObject& box = runtime.CreateObject("Box", &holder);
    Engine::GameObject& elsewhere = runtime.CreateObject("Elsewhere");
    Engine::BoxCollider* collider = nullptr;
};

struct RestCase {
    const char* name;
    std::function<void(Scene&)> change;
    float hit;
};

TEST(RestingBoxTest, EveryChangeToARestingBoxIsSeenAtTheNextPhysicsPhase) {
    auto move = [](Engine::GameObject& object, float z) {
        object.GetTransform().SetLocalPosition({0, 0, z});
    };
    auto read = [](Engine::GameObject& object) { return object.GetTransform().GetPosition(); };
    const RestCase cases[] = {
        {"moved, its position read before the step",
         [&](Scene& t) {
             move(t.box, 8.0f);
             read(t.box);
         },
         7.5f},
        {"moved twice, read in between",
         [&](Scene& t) {
             move(t.box, 8.0f);
             read(t.box);
             move(t.box, 10.0f);
         },
         9.5f},
        {"the base moved after the box was read",
         [&](Scene& t) {
             read(t.box);
             move(t.base, 2.0f);
         },
         6.5f},
        {"moved under another holder, which then moved",
         [&](Scene& t) {
             t.box.SetParent(&t.elsewhere);
             read(t.box);
             move(t.elsewhere, 6.0f);
         },
         7.5f},
        {"grown along the ray",
         [](Scene& t) {
             t.collider->size = {1.0f, 1.0f, 3.0f};
         },
         3.5f},
        {"its centre moved",
         [](Scene& t) {
             t.collider->center = {0.0f, 0.0f, 2.0f};
         },
         6.5f},
        {"put on a layer the ray skips", [](Scene& t) { t.box.SetLayer(skippedLayer); }, -1.0f},
        {"the base deactivated", [](Scene& t) { t.base.SetActive(false); }, -1.0f},
        {"moved while the base was inactive, then the base active again",
         [&](Scene& t) {
             t.base.SetActive(false);
             t.Step();
             move(t.box, 8.0f);
             t.base.SetActive(true);
         },
         7.5f},
        {"moved while switched off, then switched on",
         [&](Scene& t) {
             t.collider->SetEnabled(false);
             t.Step();
             move(t.box, 8.0f);
             t.collider->SetEnabled(true);
         },
         7.5f},
        // The object stays watched while one of its boxes is left.
        {"a second box on the object, the first destroyed, then moved",
         [&](Scene& t) {
             Engine::BoxCollider& second = t.box.AddComponent<Engine::BoxCollider>();
             t.runtime.Destroy(*t.collider);
             t.collider = &second;
             t.Step();
             move(t.box, 8.0f);
         },
         7.5f},
    };
    for (const RestCase& test : cases) {
        SCOPED_TRACE(test.name);
        Scene scene;
        scene.Step(10);
        ASSERT_NEAR(scene.Hit(), 4.5f, tolerance);
        test.change(scene);
        scene.Step();
        EXPECT_NEAR(scene.Hit(), test.hit, tolerance);
    }
}

}  // namespace
