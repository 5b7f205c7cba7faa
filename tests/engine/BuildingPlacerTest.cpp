// The building placer: one live instance per runtime, its modes, clearing, turning the preview, whether a
// preview is said to be placeable, and what a confirm does and reports in each mode.
#include <gmock/gmock.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/control/BuildingPlacer.h"
#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Engine::BuildingPlacer;
using Mode = Engine::BuildingPlacer::Mode;

// Sets up a placer with a mode, a preview and a target made from bare named objects, acts on it,
// and reads the result from the placer and from the runtime. Destroyed objects leave the runtime
// in the next Step, so the tests step before they look a name up with Find. The fixture's own
// placer is created before each test body runs and is therefore the live instance at its start.
class BuildingPlacerTest : public Testing::RuntimeTest {
protected:
    Engine::GameObject& Part(const char* name) { return runtime.CreateObject(name); }

    BuildingPlacer& placer = runtime.CreateObject("Placer").AddComponent<BuildingPlacer>();
};

TEST_F(BuildingPlacerTest, TheLiveInstanceIsTheLatestAndGoesWithIt) {
    EXPECT_EQ(BuildingPlacer::Instance(runtime), &placer);
    auto& later = runtime.CreateObject("Later").AddComponent<BuildingPlacer>();
    EXPECT_EQ(BuildingPlacer::Instance(runtime), &later);
    runtime.Destroy(later.GetGameObject());
    Step();
    // The fixture's placer still exists here, yet it does not become the live instance again:
    // losing the latest one leaves none.
    EXPECT_EQ(BuildingPlacer::Instance(runtime), nullptr);

    Engine::Runtime other;
    EXPECT_EQ(BuildingPlacer::Instance(other), nullptr) << "one placer per runtime";
}

TEST_F(BuildingPlacerTest, ChangingModeClearsThePreviewOnlyWhenAsked) {
    Engine::GameObject& preview = Part("Preview");
    placer.SetPreview(&preview);
    placer.ChangeMode(Mode::Edit, false);
    EXPECT_EQ(placer.GetMode(), Mode::Edit);
    EXPECT_EQ(placer.GetPreview(), &preview);

    placer.ChangeMode(Mode::None, true);
    Step();
    EXPECT_EQ(placer.GetMode(), Mode::None);
    EXPECT_EQ(placer.GetPreview(), nullptr);
    EXPECT_EQ(runtime.Find("Preview"), nullptr) << "the cleared preview is destroyed";
}

TEST_F(BuildingPlacerTest, RotatesThePreviewOneStepAboutTheVertical) {
    Engine::GameObject& preview = Part("Preview");
    placer.SetPreview(&preview);
    placer.RotatePreview(false);
    // The preview starts facing +Z. Two default steps of 90 degrees take it to +X and then -Z; the
    // reversed step brings it back to +X, and a reversed step of 45 ends halfway between +X and
    // +Z.
    Testing::ExpectNear(preview.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
    placer.RotatePreview(false);
    Testing::ExpectNear(preview.GetTransform().Forward(), {0.0f, 0.0f, -1.0f});
    placer.RotatePreview(true);
    placer.rotationStep = 45.0f;
    placer.RotatePreview(true);
    const float half = std::sqrt(0.5f);
    Testing::ExpectNear(preview.GetTransform().Forward(), {half, 0.0f, half});
    Testing::ExpectNear(preview.GetTransform().Up(), {0.0f, 1.0f, 0.0f});

    // Nothing held, nothing turns.
    placer.SetPreview(nullptr);
    placer.RotatePreview(false);
    Testing::ExpectNear(preview.GetTransform().Forward(), {half, 0.0f, half});
}

TEST_F(BuildingPlacerTest, ANewPreviewIsNotPlaceableUntilToldSo) {
    Engine::GameObject& first = Part("First");
    placer.SetPreview(&first);
    EXPECT_FALSE(placer.IsPreviewValid());
    placer.SetPreviewValid(true);
    EXPECT_TRUE(placer.IsPreviewValid());

    // Placeability belongs to the preview that is held, so a yes given for the first must not
    // carry over to the second.
    placer.SetPreview(&Part("Second"));
    EXPECT_FALSE(placer.IsPreviewValid()) << "the second one stands somewhere else";
    placer.SetPreviewValid(true);
    placer.ChangeMode(Mode::None, true);
    EXPECT_FALSE(placer.IsPreviewValid()) << "nothing is held";
}

TEST_F(BuildingPlacerTest, ConfirmCarriesOutTheModeAndReportsWhetherItActed) {
    struct Case {
        Mode mode;
        bool withPreview;
        bool withTarget;
        bool reported;
        bool previewKept;  // still the placer's after the confirm
        bool targetDestroyed;
    };
    // Place needs a preview and lets go of it, leaving the object in the world and the target
    // alone. Destroy needs a target and keeps the preview. Edit with both reports true and changes
    // neither, and None does nothing even with both set.
    const Case cases[] = {
        {Mode::None, true, true, false, true, false},     {Mode::Place, true, true, true, false, false},
        {Mode::Place, false, true, false, false, false},  {Mode::Destroy, true, true, true, true, true},
        {Mode::Destroy, true, false, false, true, false}, {Mode::Edit, true, true, true, true, false},
        {Mode::Edit, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", preview "
                                        << c.withPreview << ", target " << c.withTarget);
        Engine::GameObject& preview = Part("Preview");
        Engine::GameObject& target = Part("Target");
        placer.ChangeMode(c.mode, false);
        placer.SetPreview(c.withPreview ? &preview : nullptr);
        placer.SetTarget(c.withTarget ? &target : nullptr);

        EXPECT_EQ(placer.Confirm(), c.reported);
        // Without this step a destroyed target could still be found by name and the last column
        // could not be checked.
        Step();
        EXPECT_EQ(placer.GetPreview() != nullptr, c.previewKept);
        EXPECT_NE(runtime.Find("Preview"), nullptr) << "no confirm destroys the preview";
        EXPECT_EQ(runtime.Find("Target") == nullptr, c.targetDestroyed);
        EXPECT_EQ(placer.GetMode(), c.mode) << "a confirm keeps the mode";

        // The rows reuse the same two names, so leftovers would be found by the next row's Find. A
        // target that the confirm destroyed was swept in the step above, and its reference must
        // not be used again.
        runtime.Destroy(preview);
        if (!c.targetDestroyed) {
            runtime.Destroy(target);
        }
        Step();
    }
}

TEST_F(BuildingPlacerTest, ADestroyedTargetIsForgottenAfterItsConfirm) {
    Engine::GameObject& target = Part("Target");
    placer.ChangeMode(Mode::Destroy, false);
    placer.SetTarget(&target);
    ASSERT_TRUE(placer.Confirm());
    // No step runs between the two confirms, so the target has to be dropped by the first confirm
    // itself and not by the later sweep.
    EXPECT_FALSE(placer.Confirm()) << "nothing is aimed at any more";
}

}  // namespace
