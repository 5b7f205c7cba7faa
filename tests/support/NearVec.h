// Comparing positions that went through matrix arithmetic, so a last-digit difference is no failure.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace Testing {

constexpr float tolerance = 1e-4f;

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Testing
