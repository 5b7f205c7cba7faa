// The converter station's lid follows its animator's "Open" at its own pace.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/Animator.h"
#include "game/entities/ConverterLid.h"
#include "tests/support/NearVec.h"
#include "tests/support/RuntimeTest.h"

namespace {

using Entities::Converters::ConverterLid;

// Builds a station whose lid opens 90 degrees in 0.5 s, with the hinge as a child object, so the
// tests drive only the animator's bool and read the hinge's turn back.
class ConverterLidTest : public Testing::RuntimeTest {
protected:
    ConverterLidTest() {
        Engine::GameObject& station = runtime.CreateObject("Station");
        animator = &station.AddComponent<Engine::Animator>();
        hinge = &runtime.CreateObject("LidHinge", &station);
        lid = &station.AddComponent<ConverterLid>();
        lid->animator = animator;
        lid->hinge = hinge;
        lid->openAngle = 90.0f;
        lid->openSeconds = 0.5f;
    }

    // Where the lid's front edge points from the hinge.
    glm::vec3 Edge() const { return hinge->GetTransform().Forward(); }

    Engine::Animator* animator = nullptr;
    Engine::GameObject* hinge = nullptr;
    ConverterLid* lid = nullptr;
};

// A hinge turned at rest opens from that turn and closes back to it.
struct RestCase {
    float restYaw;
    glm::vec3 closedEdge;
};

class ConverterLidRestTest : public ConverterLidTest, public testing::WithParamInterface<RestCase> {};

TEST_P(ConverterLidRestTest, RisesOverItsTimeWhileOpenAndShutsAgain) {
    // The hinge is turned after the lid was added but before the first step, and the lid must take
    // that turn as its closed position.
    hinge->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(GetParam().restYaw), glm::vec3(0, 1, 0)));
    Step(10);
    Testing::ExpectNear(Edge(), GetParam().closedEdge);

    animator->SetBool("Open", true);
    // Opening takes 0.5 s, which is 30 frames of 1/60 s, so 15 frames bring the openness to
    // exactly half.
    Step(15);
    EXPECT_FLOAT_EQ(lid->GetOpenness(), 0.5f);
    EXPECT_GT(Edge().y, 0.1f) << "the front edge rises, it does not sink into the box";
    EXPECT_LT(Edge().y, 0.99f) << "half the time is not all the way";
    Step(15);
    Testing::ExpectNear(Edge(), {0.0f, 1.0f, 0.0f});
    // Another full opening time with "Open" still set shows that the lid stops at its angle and
    // does not turn past it.
    Step(30);
    Testing::ExpectNear(Edge(), {0.0f, 1.0f, 0.0f});

    animator->SetBool("Open", false);
    // After 10 of the 30 closing frames about two thirds of the opening remain, so the edge is
    // still well above the hinge.
    Step(10);
    EXPECT_GT(Edge().y, 0.1f) << "closing takes its time too";
    Step(20);
    EXPECT_FLOAT_EQ(lid->GetOpenness(), 0.0f);
    Testing::ExpectNear(Edge(), GetParam().closedEdge);
}

INSTANTIATE_TEST_SUITE_P(Hinges, ConverterLidRestTest,
                         testing::Values(RestCase{0.0f, {0.0f, 0.0f, 1.0f}},
                                         RestCase{180.0f, {0.0f, 0.0f, -1.0f}}));

TEST_F(ConverterLidTest, ALidWithoutAnAnimatorStaysShut) {
    // Taken away before the first step, so the lid never has an animator to read while it updates.
    lid->animator = nullptr;
    Step(60);
    EXPECT_FLOAT_EQ(lid->GetOpenness(), 0.0f);
    Testing::ExpectNear(Edge(), {0.0f, 0.0f, 1.0f});
}

}  // namespace
