#include "Engine/Physics/BoxOverlap.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Engine::Core;
using namespace Engine::Physics;

namespace {

struct OverlapCase {
    const char* name;
    OrientedBox other;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class BoxOverlapCases : public ::testing::TestWithParam<OverlapCase> {};

// Against a unit cube (half extents 0.5) at the origin.
TEST_P(BoxOverlapCases, AgreeWithTheGeometry)
{
    const OrientedBox cube{{0, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}};
    const auto& c = GetParam();
    EXPECT_EQ(BoxesOverlap(cube, c.other), c.overlaps);
    EXPECT_EQ(BoxesOverlap(c.other, cube), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOverlapCases,
    ::testing::Values(
        OverlapCase{"inside", {{0.1f, 0, 0}, Quaternion::Identity(), {0.1f, 0.1f, 0.1f}}, true},
        OverlapCase{"touching faces", {{1, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}}, true},
        OverlapCase{"a hair apart", {{1.001f, 0, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}}, false},
        // Turned 45 degrees, its edge reaches 0.707 towards the cube: at 1.21 it touches nothing.
        OverlapCase{"turned corner short", {{1.21f, 0, 0}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}}, false},
        OverlapCase{"turned corner in", {{1.15f, 0, 0}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}}, true},
        // No face of either box separates them; only an axis across an edge of each does.
        OverlapCase{"apart edge against edge",
                    {{-0.3f, -1.3f, -1.3f}, Quaternion::Euler(45, 15, 45), {0.5f, 0.5f, 0.5f}}, false},
        OverlapCase{"thin plate across", {{0, 0.4f, 0}, Quaternion::Euler(0, 30, 0), {5, 0.01f, 5}}, true}));

} // namespace
