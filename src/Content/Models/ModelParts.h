#pragma once
// Small geometry helpers shared by the model builders (internal to Content/Models).

#include "Engine/Core/Math.h"
#include "Engine/Scene3D/MeshBuilder.h"

#include <array>
#include <cmath>

namespace Content::Models::ModelParts {

using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using Engine::Scene3D::MeshBuilder;

// Where the pips of a die face with `value` (1 to 6) sit on a 3 by 3 grid, row by row.
[[nodiscard]] inline const std::array<int, 9>& PipLayout(int value)
{
    static constexpr std::array<std::array<int, 9>, 6> layouts{{
        {0, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 0, 1},
    }};
    return layouts[static_cast<std::size_t>(value < 1 ? 0 : value > 6 ? 5 : value - 1)];
}

// The shortest turn that carries direction `from` onto `to`.
[[nodiscard]] inline Quaternion FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float dot = Vector3::Dot(a, b);
    if (dot > 0.99999f)
        return Quaternion::Identity();
    if (dot < -0.99999f) {
        const Vector3 side = std::abs(a.x) < 0.9f ? Vector3::Cross(a, Vector3::Right()) : Vector3::Cross(a, Vector3::Up());
        return Quaternion::AngleAxis(180, side);
    }
    return Quaternion::AngleAxis(std::acos(dot) * Engine::Core::Rad2Deg, Vector3::Cross(a, b));
}

// A round rod from one point to another.
inline void Rod(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments = 6)
{
    const Vector3 d = to - from;
    b.SetPlacement((from + to) * 0.5f, FromToRotation(Vector3::Up(), d), {1, d.Length(), 1});
    b.Cylinder(radius, 1, segments);
}

// A cylinder lying along local x (wheels, axles) or z (barrels).
inline void CylinderAlongX(MeshBuilder& b, Vector3 centre, float radius, float length, int segments = 14)
{
    b.SetPlacement(centre, Quaternion::Euler(0, 0, 90));
    b.Cylinder(radius, length, segments);
}

inline void CylinderAlongZ(MeshBuilder& b, Vector3 centre, float radius, float length, int segments = 12)
{
    b.SetPlacement(centre, Quaternion::Euler(90, 0, 0));
    b.Cylinder(radius, length, segments);
}

} // namespace Content::Models::ModelParts
