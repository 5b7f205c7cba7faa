// Easing functions against a table of known values.
#include <gtest/gtest.h>

#include "engine/core/Ease.h"

namespace {

using Engine::Ease;

// Evaluates the easing curves at chosen points and compares each result with a stored value. One
// constexpr table holds the curve, the time and the expected result, and the single test walks it
// row by row, so another point needs only another row.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The halves of an in-out curve mirror each other: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at a
// quarter and 1 - 0.125 = 0.875 at three quarters.
constexpr EaseCase cases[] = {
    {Ease::Linear, 0.0f, 0.0f},    {Ease::Linear, 0.3f, 0.3f},           {Ease::Linear, 1.0f, 1.0f},
    {Ease::InQuad, 0.0f, 0.0f},    {Ease::InQuad, 0.5f, 0.25f},          {Ease::InQuad, 1.0f, 1.0f},
    {Ease::OutQuad, 0.0f, 0.0f},   {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 1.0f, 1.0f},   {Ease::InOutQuad, 0.0f, 0.0f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InOutQuad, 1.0f, 1.0f},
    {Ease::InCubic, 0.0f, 0.0f},   {Ease::InCubic, 0.5f, 0.125f},        {Ease::InCubic, 1.0f, 1.0f},
    {Ease::OutCubic, 0.0f, 0.0f},  {Ease::OutCubic, 0.5f, 0.875f},       {Ease::OutCubic, 1.0f, 1.0f},
    {Ease::InOutSine, 0.0f, 0.0f}, {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 1.0f, 1.0f},
};

TEST(EaseTest, ValuesMatchTheTable) {
    for (const EaseCase& test : cases) {
        EXPECT_NEAR(Engine::Evaluate(test.ease, test.t), test.expected, 1e-6f)
            << "ease " << static_cast<int>(test.ease) << " at " << test.t;
    }
}

}  // namespace
