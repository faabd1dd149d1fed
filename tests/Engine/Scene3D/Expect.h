#pragma once
// Comparisons of engine vectors within a tolerance, for the 3D tests.

#include "Engine/Core/Math.h"

#include <gtest/gtest.h>

namespace Testing {

inline void ExpectNear(Engine::Core::Vector3 actual, Engine::Core::Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Testing
