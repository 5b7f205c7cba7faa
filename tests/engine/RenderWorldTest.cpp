// The render world's lists of renderers and lights, and which outline covers a mesh.
#include <gmock/gmock.h>

#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderWorld.h"
#include "tests/support/RuntimeTest.h"

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class RenderWorldTest : public Testing::RuntimeTest {
protected:
    Engine::MeshRenderer& AddMesh(Engine::GameObject& object) {
        auto& mesh = object.AddComponent<Engine::MeshRenderer>();
        mesh.SetMaterial(Engine::MakeMaterial("stone", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)));
        return mesh;
    }
    Engine::Outline& AddOutline(Engine::GameObject& object, bool on) {
        auto& outline = object.AddComponent<Engine::Outline>();
        outline.SetOn(on);
        return outline;
    }

    Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
};

TEST_F(RenderWorldTest, RenderersAndLightsStayListedUntilTheirSweep) {
    auto& first = AddMesh(runtime.CreateObject("First"));
    auto& second = AddMesh(runtime.CreateObject("Second"));
    Engine::GameObject& lamp = runtime.CreateObject("Lamp");
    auto& third = AddMesh(lamp);
    auto& sun = runtime.CreateObject("Sun").AddComponent<Engine::Light>();
    auto& lampLight = lamp.AddComponent<Engine::Light>();
    EXPECT_THAT(world.Renderers(), UnorderedElementsAre(&first, &second, &third));
    EXPECT_THAT(world.Lights(), UnorderedElementsAre(&sun, &lampLight));

    // The last renderer moves into the first one's slot and must then leave from there.
    runtime.Destroy(first);
    runtime.Destroy(lamp);
    EXPECT_EQ(world.Renderers().size(), 3u) << "destroyed ones stay listed until the end of the frame";
    EXPECT_FALSE(first.IsVisible());
    Step();
    EXPECT_THAT(world.Renderers(), UnorderedElementsAre(&second));
    EXPECT_THAT(world.Lights(), UnorderedElementsAre(&sun));

    runtime.Destroy(second);
    runtime.Destroy(sun);
    Step();
    EXPECT_THAT(world.Renderers(), IsEmpty());
    EXPECT_THAT(world.Lights(), IsEmpty());
}

TEST_F(RenderWorldTest, RendererOnAnInactiveObjectJoinsWhenTheObjectWakes) {
    Engine::GameObject& hidden = runtime.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& mesh = AddMesh(hidden);
    EXPECT_THAT(world.Renderers(), IsEmpty());
    hidden.SetActive(true);
    EXPECT_THAT(world.Renderers(), UnorderedElementsAre(&mesh));
}

TEST_F(RenderWorldTest, OutlineCoversTheMeshesBelowItWhileItIsOn) {
    Engine::GameObject& factory = runtime.CreateObject("Factory");
    Engine::GameObject& model = runtime.CreateObject("Model", &factory);
    auto& body = AddMesh(runtime.CreateObject("Body", &model));
    auto& outline = AddOutline(factory, false);
    EXPECT_EQ(world.OutlineOf(body), nullptr);

    outline.SetOn(true);
    EXPECT_EQ(world.OutlineOf(body), &outline);
    outline.SetEnabled(false);
    EXPECT_EQ(world.OutlineOf(body), nullptr) << "a disabled outline is not drawn";
    outline.SetEnabled(true);
    outline.SetOn(false);
    EXPECT_EQ(world.OutlineOf(body), nullptr);

    outline.SetOn(true);
    auto& second = AddOutline(factory, true);
    runtime.Destroy(outline);
    EXPECT_EQ(world.OutlineOf(body), &second) << "a destroyed outline is not drawn, even before its sweep";
}

TEST_F(RenderWorldTest, NearestOutlineThatIsOnWins) {
    Engine::GameObject& station = runtime.CreateObject("Station");
    Engine::GameObject& panel = runtime.CreateObject("Panel", &station);
    auto& stationMesh = AddMesh(station);
    auto& panelMesh = AddMesh(panel);
    auto& knobMesh = AddMesh(runtime.CreateObject("Knob", &panel));
    auto& outer = AddOutline(station, true);
    auto& inner = AddOutline(panel, true);

    EXPECT_EQ(world.OutlineOf(stationMesh), &outer);
    EXPECT_EQ(world.OutlineOf(panelMesh), &inner);
    EXPECT_EQ(world.OutlineOf(knobMesh), &inner);
    inner.SetOn(false);
    EXPECT_EQ(world.OutlineOf(knobMesh), &outer) << "an inner outline that is off lets the outer one through";
}

}  // namespace
