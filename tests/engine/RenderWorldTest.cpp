// The render world's lists of renderers and lights, and which outline covers a mesh.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderWorld.h"
#include "tests/support/RuntimeTest.h"

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Builds small object trees in a runtime, hangs mesh renderers, lights and outlines on them, and
// asks the runtime's render world which parts it lists and which outline it picks for a mesh. No
// test hands a part to the world itself: adding, switching, moving or destroying it through the
// runtime has to be enough. Destroying has two stages, since the part is dead at once but leaves
// the lists in the sweep that a Step runs. The table of cases at the end shares one tree, which
// each case arranges before the mesh is looked up.
class RenderWorldTest : public Testing::RuntimeTest {
protected:
    // Adding the component is what lists the renderer, as long as its object is active. The
    // reference stays good until the sweep after the renderer or its object is destroyed.
    Engine::MeshRenderer& AddMesh(Engine::GameObject& object) {
        auto& mesh = object.AddComponent<Engine::MeshRenderer>();
        mesh.SetMaterial(Engine::MakeMaterial("stone", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)));
        return mesh;
    }
    // Sets the switch even when it is off, so no test leans on the state a new outline starts in.
    Engine::Outline& AddOutline(Engine::GameObject& object, bool on) {
        auto& outline = object.AddComponent<Engine::Outline>();
        outline.SetOn(on);
        return outline;
    }
    // On and enabled are separate switches, and an outline is drawn only with both set. Here it is
    // switched on first and then disabled, so with on true and enabled false only the disabling
    // can hide it.
    Engine::Outline& AddOutline(Engine::GameObject& object, bool on, bool enabled) {
        auto& outline = AddOutline(object, on);
        outline.SetEnabled(enabled);
        return outline;
    }

    // Bound once per test; the base class has already built the runtime by the time this member is
    // initialised.
    Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
};

// The lamp carries both a renderer and a light, so destroying that one object must take an entry
// out of each list.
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
    // Listed in the order added, first, second, third become third, second once the first leaves;
    // the third then has to go from slot 0, not from its old slot 2.
    runtime.Destroy(lamp);
    EXPECT_EQ(world.Renderers().size(), 3u) << "destroyed ones stay listed until the end of the frame";
    // Has to be asked before the Step, while the destroyed renderer still exists.
    EXPECT_FALSE(first.IsVisible());
    // The sweep frees first, third and lampLight, so from here only second and sun may be used.
    Step();
    EXPECT_THAT(world.Renderers(), UnorderedElementsAre(&second));
    EXPECT_THAT(world.Lights(), UnorderedElementsAre(&sun));

    // Each list now holds a single entry, which is the first and the last at once, so the removal
    // has nothing to move into its place.
    runtime.Destroy(second);
    runtime.Destroy(sun);
    Step();
    EXPECT_THAT(world.Renderers(), IsEmpty());
    EXPECT_THAT(world.Lights(), IsEmpty());
}

// No Step runs here: the renderer must be left out when added and join within the SetActive call
// itself.
TEST_F(RenderWorldTest, RendererOnAnInactiveObjectJoinsWhenTheObjectWakes) {
    Engine::GameObject& hidden = runtime.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& mesh = AddMesh(hidden);
    EXPECT_THAT(world.Renderers(), IsEmpty());
    hidden.SetActive(true);
    EXPECT_THAT(world.Renderers(), UnorderedElementsAre(&mesh));
}

// The outline sits two levels above the mesh, and no frame passes between a switch and the lookup,
// so each change must count at once.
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
    // Enabled again before it is switched off, so the null that follows can come only from the on
    // switch.
    outline.SetEnabled(true);
    outline.SetOn(false);
    EXPECT_EQ(world.OutlineOf(body), nullptr);

    outline.SetOn(true);
    // Both outlines are on and share one object; once the first is destroyed, the lookup must go
    // on to the next one there instead of giving up on the object.
    auto& second = AddOutline(factory, true);
    runtime.Destroy(outline);
    EXPECT_EQ(world.OutlineOf(body), &second) << "a destroyed outline is not drawn, even before its sweep";
}

// Covers a mesh on the outline's own object as well as below it: the knob has no outline, so its
// lookup climbs to the panel and stops there before the station.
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

// A mesh two objects down from a root, and another root beside them.
struct Family {
    // All four have the same type and are filled by position, so a change of order here must be
    // matched where the family is built.
    Engine::GameObject& grandparent;
    Engine::GameObject& parent;
    Engine::GameObject& own;
    Engine::GameObject& stranger;
};

// Declared ahead because the case's function type names the fixture, while the fixture needs the
// complete case type as its parameter.
class OutlineOfTest;

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct OutlineCase {
    std::string name;
    // Puts outlines on the family and returns the one the mesh must be drawn with.
    std::function<Engine::Outline*(OutlineOfTest&, Family&)> arrange;
};

// The single using line for AddOutline opens both overloads to the cases.
class OutlineOfTest : public RenderWorldTest, public testing::WithParamInterface<OutlineCase> {
public:
    // Public for the cases, which arrange the family through the fixture.
    using RenderWorldTest::AddOutline;
    using RenderWorldTest::Step;
    // Lets a case destroy an outline, which the helpers here do not offer.
    Engine::Runtime& Runtime() { return runtime; }
};

// The mesh is listed before the case runs, so outlines added, switched or moved afterwards must
// still reach it. The result is compared by address, as two outlines may have equal settings.
TEST_P(OutlineOfTest, TheNearestDrawnOutlineAtOrAboveTheMeshCoversIt) {
    Engine::GameObject& grandparent = runtime.CreateObject("Grandparent");
    Engine::GameObject& parent = runtime.CreateObject("Parent", &grandparent);
    Engine::GameObject& own = runtime.CreateObject("Own", &parent);
    Family family{grandparent, parent, own, runtime.CreateObject("Stranger")};
    const auto& mesh = AddMesh(own);
    Engine::Outline* expected = GetParam().arrange(*this, family);
    EXPECT_EQ(world.OutlineOf(mesh), expected);
}

// A case that expects no outline returns a bare nullptr, which the function type turns into an
// outline pointer.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineOfTest,
    testing::Values(OutlineCase{"None", [](auto&, auto&) { return nullptr; }},
                    OutlineCase{"AllOff",
                                [](auto& test, auto& family) {
                                    // Outlines at two levels are present but off, so the climb
                                    // must run out at the root and give null.
                                    test.AddOutline(family.own, false);
                                    test.AddOutline(family.parent, false);
                                    return nullptr;
                                }},
                    OutlineCase{"OnItsObject",
                                [](auto& test, auto& family) { return &test.AddOutline(family.own, true); }},
                    OutlineCase{
                        "OnTheGrandparent",
                        [](auto& test, auto& family) { return &test.AddOutline(family.grandparent, true); }},
                    OutlineCase{"NearestOfTwo",
                                [](auto& test, auto& family) {
                                    // The farther outline is added first, so picking by age
                                    // instead of distance would fail.
                                    test.AddOutline(family.grandparent, true);
                                    return &test.AddOutline(family.parent, true);
                                }},
                    OutlineCase{"NearerOneOff",
                                [](auto& test, auto& family) {
                                    Engine::Outline& outer = test.AddOutline(family.grandparent, true);
                                    // Switched on and then off, so a record left behind by the
                                    // first switch would show.
                                    test.AddOutline(family.parent, true).SetOn(false);
                                    return &outer;
                                }},
                    OutlineCase{"NearerOneDisabled",
                                [](auto& test, auto& family) {
                                    Engine::Outline& outer = test.AddOutline(family.grandparent, true);
                                    test.AddOutline(family.parent, true, false);
                                    return &outer;
                                }},
                    OutlineCase{"NearerOneDestroyedBeforeItsSweep",
                                [](auto& test, auto& family) {
                                    Engine::Outline& outer = test.AddOutline(family.grandparent, true);
                                    // No Step follows, so the lookup must pass over an outline
                                    // that is destroyed but not yet swept.
                                    test.Runtime().Destroy(test.AddOutline(family.parent, true));
                                    return &outer;
                                }},
                    OutlineCase{"NearerOneDestroyedAndSwept",
                                [](auto& test, auto& family) {
                                    Engine::Outline& outer = test.AddOutline(family.grandparent, true);
                                    test.Runtime().Destroy(test.AddOutline(family.parent, true));
                                    // The sweep removes the parent's outline, and the climb from
                                    // the mesh must still get past the parent to the grandparent.
                                    test.Step();
                                    return &outer;
                                }},
                    OutlineCase{"OnlyOnAnotherRoot",
                                [](auto& test, auto& family) {
                                    test.AddOutline(family.stranger, true);
                                    return nullptr;
                                }},
                    OutlineCase{"OffAndOnAgain",
                                [](auto& test, auto& family) {
                                    Engine::Outline& outline = test.AddOutline(family.parent, true);
                                    outline.SetOn(false);
                                    outline.SetOn(true);
                                    return &outline;
                                }},
                    OutlineCase{"TurnedOnWhileItsObjectSlept",
                                [](auto& test, auto& family) {
                                    family.parent.SetActive(false);
                                    // Switched on while its object is inactive; if that were lost,
                                    // waking the parent would leave the mesh with no outline.
                                    Engine::Outline& outline = test.AddOutline(family.parent, true);
                                    family.parent.SetActive(true);
                                    return &outline;
                                }},
                    OutlineCase{"FirstAddedOfTwoOnOneObject",
                                [](auto& test, auto& family) {
                                    Engine::Outline& first = test.AddOutline(family.own, false);
                                    Engine::Outline& second = test.AddOutline(family.own, false);
                                    // Switched on in the other order, the one added first still comes first.
                                    second.SetOn(true);
                                    first.SetOn(true);
                                    return &first;
                                }},
                    OutlineCase{"MovedUnderAnotherParent",
                                [](auto& test, auto& family) {
                                    // This outline stays on, but after the move it is no longer
                                    // above the mesh and must not be returned.
                                    test.AddOutline(family.parent, true);
                                    Engine::Outline& outline = test.AddOutline(family.stranger, true);
                                    family.own.SetParent(&family.stranger);
                                    return &outline;
                                }},
                    OutlineCase{"MovedToTheRoots",
                                [](auto& test, auto& family) {
                                    test.AddOutline(family.grandparent, true);
                                    // With no parent, the object is a root itself, so the
                                    // grandparent's outline is out of reach.
                                    family.own.SetParent(nullptr);
                                    return nullptr;
                                }}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

}  // namespace
