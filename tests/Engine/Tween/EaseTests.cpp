/*
 * Samples each easing curve at its two ends, halfway and outside the 0 to 1 range. One
 * parameterized test body does the checks, and the table at the end supplies each curve with its
 * expected halfway value.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <ostream>

using Engine::Tween::Ease;
using Engine::Tween::Evaluate;

namespace {

struct EaseCase {
    Ease ease;
    float middle;
};

// GoogleTest finds this by argument-dependent lookup and prints the curve's name in place of raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << Engine::Tween::ToString(c.ease); }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, StartsAtZeroEndsAtOneAndPassesItsMiddle)
{
    const auto [ease, middle] = GetParam();
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    // Looser than the end checks because the table's values are rounded.
    EXPECT_NEAR(Evaluate(ease, 0.5f), middle, 1e-4f);
    // Outside the range the curve holds its ends.
    EXPECT_NEAR(Evaluate(ease, -1.0f), 0.0f, 1e-6f);
    // Time is held to the range, not the result: the Back and Elastic curves below do leave 0 to
    // 1.
    EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f}, EaseCase{Ease::OutSine, 0.707107f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.133975f},
                      EaseCase{Ease::OutCirc, 0.866025f}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                      EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.5f}));

} // namespace
