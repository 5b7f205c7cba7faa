// The animator's triggers and bools, materials and the outline effect.
#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "tests/support/RuntimeTest.h"

namespace {

using SceneComponentsTest = Testing::RuntimeTest;

// Drives three scene components through their setters and reads the results back at once, with no
// frame stepped in between. The animator keeps a trigger until it is consumed, while a bool stays
// as it was set. A renderer is visible only with a material and an active object, and an outline
// starts off until it is switched on.
TEST_F(SceneComponentsTest, TriggerIsTakenOnceAndBoolsHold) {
    auto& animator = runtime.CreateObject("Animated").AddComponent<Engine::Animator>();
    EXPECT_FALSE(animator.ConsumeTrigger("Mine"));
    animator.SetTrigger("Mine");
    animator.SetTrigger("Mine");
    EXPECT_TRUE(animator.ConsumeTrigger("Mine"));
    EXPECT_FALSE(animator.ConsumeTrigger("Mine")) << "a trigger fires once however often it was set";
    // Counts the calls to SetTrigger, not the firings: two sets and one successful consume still
    // read 2.
    EXPECT_EQ(animator.TriggerCount("Mine"), 2);
    EXPECT_FALSE(animator.GetBool("Run"));
    animator.SetBool("Run", true);
    EXPECT_TRUE(animator.GetBool("Run"));
}

TEST_F(SceneComponentsTest, RendererShowsItsMaterialOnlyWhileActive) {
    Engine::GameObject& object = runtime.CreateObject("Box");
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    EXPECT_FALSE(mesh.IsVisible()) << "no material, nothing to draw";
    auto material = Engine::MakeMaterial("rock", {0.5f, 0.5f, 0.5f, 1.0f});
    mesh.SetMaterial(material);
    EXPECT_TRUE(mesh.IsVisible());
    // Changed through the test's own pointer after SetMaterial, so a renderer holding a copy would
    // still report an alpha of 1.
    material->color.a = 0.3f;
    EXPECT_EQ(mesh.GetMaterial()->color.a, 0.3f) << "renderers share the material they were given";
    object.SetActive(false);
    EXPECT_FALSE(mesh.IsVisible());

    auto& outline = object.AddComponent<Engine::Outline>();
    EXPECT_FALSE(outline.IsOn());
    outline.SetOn(true);
    EXPECT_TRUE(outline.IsOn());
}

}  // namespace
