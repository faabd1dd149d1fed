#pragma once
// A 4x4 float matrix for the 3D pass, column-major as OpenGL reads it (m[column * 4 + row]).
//
// Conventions of the engine's 3D space: x right, y up, z forward (left-handed). View space keeps
// them (z is the distance in front of the camera), and the projections map it straight to
// OpenGL's clip space, whose z also grows into the screen, so no axis is mirrored anywhere.

#include "Engine/Core/Math.h"

#include <array>

namespace Engine::Render {

using Engine::Core::Quaternion;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    friend constexpr bool operator==(Vector4, Vector4) = default;
};

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] static constexpr Matrix4x4 Identity() { return {}; }
    [[nodiscard]] float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    [[nodiscard]] float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    // Scale, then rotation, then translation: what a transform does to a local point.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to view space of an eye at `position` turned by `rotation` (its forward is +z).
    [[nodiscard]] static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // Half height `size`, width `size * aspect`; depth from near to far maps to -1..1.
    [[nodiscard]] static Matrix4x4 Orthographic(float size, float aspect, float nearPlane, float farPlane);
    [[nodiscard]] static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const; // with the perspective divide
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const;
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;
    [[nodiscard]] Vector4 Multiply(Vector4 v) const;
    [[nodiscard]] Matrix4x4 Inverse() const; // identity when singular
    [[nodiscard]] Matrix4x4 Transposed() const;
    // The inverse transpose of the upper 3x3, column-major: carries normals so they stay square to
    // surfaces under non-uniform scale.
    [[nodiscard]] std::array<float, 9> NormalMatrix() const;
    // A normal carried by NormalMatrix and normalised.
    [[nodiscard]] Vector3 MultiplyNormal(Vector3 n) const;
    [[nodiscard]] Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    [[nodiscard]] Vector3 GetColumn3(int column) const
    {
        const auto c = static_cast<std::size_t>(column * 4);
        return {m[c], m[c + 1], m[c + 2]};
    }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
    [[nodiscard]] static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    void Encapsulate(const Bounds& other);
    // The box around this one carried through `matrix` (rotation and scale included).
    [[nodiscard]] Bounds Transformed(const Matrix4x4& matrix) const;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The six planes of a view-projection matrix; tests boxes for culling.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    [[nodiscard]] bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes;
};

} // namespace Engine::Render
