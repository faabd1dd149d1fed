#pragma once
// Whether two boxes overlap (touching counts), by the separating-axis test: boxes are apart
// exactly when one of the fifteen axes (three faces of each, nine edge pairs) separates them.
// Box queries run it on the broadphase's candidates, which is far cheaper than Bullet's general
// contact test for the one shape the scenes use.

#include "Engine/Core/Math.h"

#include <array>

namespace Engine::Physics {

struct OrientedBox {
    Core::Vector3 center;
    Core::Quaternion rotation; // of unit length
    Core::Vector3 halfExtents;
};

// A box with its axes worked out: a query tests one box against many, and a resting collider
// keeps its frame from one step to the next, so neither turns its axes again for each test.
struct BoxFrame {
    Core::Vector3 center;
    std::array<Core::Vector3, 3> axes;
    Core::Vector3 halfExtents;

    BoxFrame() = default;
    explicit BoxFrame(const OrientedBox& box);
    // The box's world bounds reach this far from its centre along each world axis.
    [[nodiscard]] Core::Vector3 Reach() const;
};

[[nodiscard]] bool BoxesOverlap(const BoxFrame& a, const BoxFrame& b);
[[nodiscard]] inline bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b)
{
    return BoxesOverlap(BoxFrame(a), BoxFrame(b));
}

} // namespace Engine::Physics
