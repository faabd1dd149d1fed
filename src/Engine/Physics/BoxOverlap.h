#pragma once
// Whether two boxes overlap (touching counts), by the separating-axis test: boxes are apart
// exactly when one of the fifteen axes (three faces of each, nine edge pairs) separates them.
// Box queries run it on the broadphase's candidates, which is far cheaper than Bullet's general
// contact test for the one shape the scenes use.

#include "Engine/Core/Math.h"

namespace Engine::Physics {

struct OrientedBox {
    Core::Vector3 center;
    Core::Quaternion rotation;
    Core::Vector3 halfExtents;
};

[[nodiscard]] bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

} // namespace Engine::Physics
