// Templates: instantiating places the built tree under a parent at a world position.
#include <gmock/gmock.h>

#include "engine/core/Template.h"
#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Testing::ExpectNear;

// The template member is built once per test, but its lambda runs at each Instantiate and creates
// the wheel through the fixture's runtime.
class TemplateTest : public Testing::RuntimeTest {
protected:
    // A cart with a wheel one unit to its local right.
    const Engine::Template cart{"Cart", [this](Engine::GameObject& root) {
                                    // The wheel hangs below the root handed in and is placed only
                                    // locally, so it follows wherever the instance is put.
                                    Engine::GameObject& wheel = runtime.CreateObject("Wheel", &root);
                                    wheel.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
                                }};
};

TEST_F(TemplateTest, InstancePlacedUnderAParentAtAWorldPosition) {
    Engine::GameObject& yard = runtime.CreateObject("Yard");
    yard.GetTransform().SetLocalPosition({5.0f, 0.0f, 5.0f});
    yard.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // The yard is moved, turned and scaled, so an instance that took its position as local would
    // land elsewhere.
    yard.GetTransform().SetLocalScale(glm::vec3(2.0f));

    Engine::GameObject& instance = cart.Instantiate(runtime, &yard, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(instance.GetName(), "Cart");
    EXPECT_EQ(instance.GetParent(), &yard);
    EXPECT_THAT(yard.GetChildren(), testing::ElementsAre(&instance));
    ExpectNear(instance.GetTransform().GetPosition(), {1.0f, 2.0f, 3.0f});
    // World rotation defaults to none, whatever the parent's turn; the yard's scale still reaches the wheel.
    ExpectNear(instance.GetTransform().Forward(), {0.0f, 0.0f, 1.0f});
    Engine::GameObject* wheel = instance.FindChild("Wheel");
    ASSERT_NE(wheel, nullptr);
    // The instance is unturned in the world but inherits the scale of 2, so the wheel's local (1,
    // 0, 0) becomes an offset of (2, 0, 0) from (1, 2, 3).
    ExpectNear(wheel->GetTransform().GetPosition(), {3.0f, 2.0f, 3.0f});
}

TEST_F(TemplateTest, InstanceTakesTheGivenWorldRotation) {
    const glm::quat turn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Engine::GameObject& instance = cart.Instantiate(runtime, nullptr, {0.0f, 0.0f, 0.0f}, turn);
    EXPECT_EQ(instance.GetParent(), nullptr);
    // Without a parent the instance becomes a root, and its wheel must not be listed beside it.
    EXPECT_THAT(runtime.Roots(), testing::ElementsAre(&instance));
    // A turn of -90 degrees about Y takes local +X to world +Z, which puts the wheel at (0, 0, 1).
    ExpectNear(instance.FindChild("Wheel")->GetTransform().GetPosition(), {0.0f, 0.0f, 1.0f});
}

TEST_F(TemplateTest, EachInstantiationIsANewTree) {
    Engine::GameObject& first = cart.Instantiate(runtime, nullptr, {0.0f, 0.0f, 0.0f});
    Engine::GameObject& second = cart.Instantiate(runtime, nullptr, {4.0f, 0.0f, 0.0f});
    EXPECT_NE(&first, &second);
    EXPECT_NE(first.FindChild("Wheel"), second.FindChild("Wheel"));
    // The second wheel stands at 4 + 1 = 5, so it hangs below the second root and not the first.
    ExpectNear(second.FindChild("Wheel")->GetTransform().GetPosition(), {5.0f, 0.0f, 0.0f});
}

}  // namespace
