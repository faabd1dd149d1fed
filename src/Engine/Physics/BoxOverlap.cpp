/*
 * Tests whether two oriented boxes overlap by looking for an axis on which their projections lie
 * apart. BoxFrame turns a box's rotation into three axes once, so that one frame can serve many
 * tests. BoxesOverlap then tries 15 axes, the three of each box and their nine cross products, and
 * stops at the first that separates them. Boxes that just touch count as overlapping.
 */
#include "Engine/Physics/BoxOverlap.h"

#include <array>
#include <cmath>

namespace Engine::Physics {

// The columns of a unit quaternion's rotation matrix: its turned x, y and z axes, in one go.
BoxFrame::BoxFrame(const OrientedBox& box) : center(box.center), halfExtents(box.halfExtents)
{
    const Core::Quaternion& q = box.rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5: axes[0] becomes (0, 1, 0)
    // and axes[1] (-1, 0, 0).
    axes[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    axes[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    axes[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

Core::Vector3 BoxFrame::Reach() const
{
    // Half the size of the enclosing axis-aligned box: half extents (2, 1, 1) under that quarter
    // turn reach (1, 2, 1).
    auto positive = [](Core::Vector3 v) { return Core::Vector3{std::abs(v.x), std::abs(v.y), std::abs(v.z)}; };
    return positive(axes[0]) * halfExtents.x + positive(axes[1]) * halfExtents.y + positive(axes[2]) * halfExtents.z;
}

bool BoxesOverlap(const BoxFrame& a, const BoxFrame& b)
{
    using Core::Vector3;
    const std::array<Vector3, 3>& axesA = a.axes;
    const std::array<Vector3, 3>& axesB = b.axes;
    const std::array<float, 3> ea{a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const std::array<float, 3> eb{b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    // A small allowance keeps near-parallel edges from producing a false separating axis.
    constexpr float epsilon = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The signed values project the centre distance, the absolute ones the half extents.
            r[i][j] = Vector3::Dot(axesA[static_cast<std::size_t>(i)], axesB[static_cast<std::size_t>(j)]);
            absR[i][j] = std::abs(r[i][j]) + epsilon;
        }
    const Vector3 d = b.center - a.center;
    // The distance in A's frame, which the later tests reuse.
    const std::array<float, 3> t{Vector3::Dot(d, axesA[0]), Vector3::Dot(d, axesA[1]), Vector3::Dot(d, axesA[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[static_cast<std::size_t>(i)]) > ea[static_cast<std::size_t>(i)] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[static_cast<std::size_t>(j)])
            return false;
    }
    // Axes A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross product is not normalised; its length scales the distance and both radii
            // alike, so the comparison still holds.
            const float ra = ea[static_cast<std::size_t>(i1)] * absR[i2][j] + ea[static_cast<std::size_t>(i2)] * absR[i1][j];
            const float rb = eb[static_cast<std::size_t>(j1)] * absR[i][j2] + eb[static_cast<std::size_t>(j2)] * absR[i][j1];
            const float distance = std::abs(t[static_cast<std::size_t>(i2)] * r[i1][j] - t[static_cast<std::size_t>(i1)] * r[i2][j]);
            if (distance > ra + rb)
                return false;
        }
    }
    return true;
}

} // namespace Engine::Physics
