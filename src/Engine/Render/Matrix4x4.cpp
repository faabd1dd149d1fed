/*
 * Builds and applies the matrices of the 3D pass, and tests boxes against the view volume they
 * describe. Vectors are columns, so in a product the right-hand matrix acts first: projection *
 * view * model takes a local point to clip space. Frustum reads its planes straight from such a
 * projection * view product, and expects boxes in world space, which Bounds::Transformed produces
 * from local ones. Apart from Encapsulate, which changes its own box, the functions return new
 * values.
 */
#include "Engine/Render/Matrix4x4.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

// The quaternion must be of unit length, or the result also scales and skews. Each of the first
// three columns is a rotated axis times its scale. A quarter turn about y (y and w about 0.707)
// gives a third column of (1, 0, 0): forward turns to the right.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m = {(1 - 2 * (yy + zz)) * scale.x, 2 * (xy + wz) * scale.x, 2 * (xz - wy) * scale.x, 0,
           2 * (xy - wz) * scale.y, (1 - 2 * (xx + zz)) * scale.y, 2 * (yz + wx) * scale.y, 0,
           2 * (xz + wy) * scale.z, 2 * (yz - wx) * scale.z, (1 - 2 * (xx + yy)) * scale.z, 0,
           position.x, position.y, position.z, 1};
    return r;
}

// The last column is minus the eye's position measured along each axis. With an unturned eye at
// (0, 0, -10) the world origin lands at z = 10, ten units in front.
Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation)
{
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    Matrix4x4 r;
    // Rows are the camera's axes: the transpose of its rotation.
    r.m = {right.x, up.x, forward.x, 0, right.y, up.y, forward.y, 0, right.z, up.z, forward.z, 0,
           -Vector3::Dot(right, position), -Vector3::Dot(up, position), -Vector3::Dot(forward, position), 1};
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float size, float aspect, float nearPlane, float farPlane)
{
    Matrix4x4 r;
    const float depth = farPlane - nearPlane;
    r.At(0, 0) = 1.0f / (size * aspect);
    r.At(1, 1) = 1.0f / size;
    r.At(2, 2) = 2.0f / depth;
    r.At(2, 3) = -(farPlane + nearPlane) / depth;
    return r;
}

// Row 3 copies view z into w, so the later divide shrinks distant things. Near 1 and far 5 give
// (1.5z - 2.5) / z: -1 at z = 1 and 1 at z = 5. Near must be above 0; at 0 the depth comes out as
// 1 everywhere.
Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane)
{
    Matrix4x4 r;
    const float f = 1.0f / std::tan(verticalFovDegrees * Engine::Core::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farPlane + nearPlane) / depth;
    r.At(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = Multiply({p.x, p.y, p.z, 1});
    // A point level with the eye has w near 0 under a perspective matrix; it is returned undivided
    // rather than as infinities. Points behind the eye have negative w and come out mirrored.
    const float w = std::abs(r.w) > 1e-12f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// Ignores the bottom row, so it suits TRS and View matrices but not a perspective projection.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions have no position. Scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r.At(row, c) = At(c, row);
    return r;
}

std::array<float, 9> Matrix4x4::NormalMatrix() const
{
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    float det = a * A + b * B + c * C;
    if (std::abs(det) < 1e-12f)
        det = det < 0 ? -1e-12f : 1e-12f;
    // A..I are the cofactors of rows 0, 1, 2 in turn. The inverse is the transposed cofactor matrix
    // over det, so its transpose is the cofactor matrix itself, here written column by column.
    return {A / det, D / det, G / det, B / det, E / det, H / det, C / det, F / det, I / det};
}

Vector3 Matrix4x4::MultiplyNormal(Vector3 n) const
{
    // The array is column-major, so entries 0, 3 and 6 form the first row.
    const auto k = NormalMatrix();
    return Vector3{k[0] * n.x + k[3] * n.y + k[6] * n.z, k[1] * n.x + k[4] * n.y + k[7] * n.z,
                   k[2] * n.x + k[5] * n.y + k[8] * n.z}
        .Normalized();
}

// Fills inv with the transposed cofactors, then divides by the determinant.
Matrix4x4 Matrix4x4::Inverse() const
{
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of m times the first row of inv gives the determinant, so the cofactors
    // must be filled first.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is far below NormalMatrix's because small scales cube: a uniform 1e-5 gives 1e-15
    // and still inverts. The caller can't tell this fallback from a true identity.
    if (std::abs(det) < 1e-20f)
        return Identity();
    Matrix4x4 r;
    for (std::size_t i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

// There is no empty box: start a union from the first real box, since a zero-sized one at the
// origin would pull the origin in.
void Bounds::Encapsulate(const Bounds& other)
{
    const Vector3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
    *this = FromMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                       {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
}

// Absolute values make each half size the furthest reach of any corner. A cube of half size 1
// turned 45 degrees about z gets 1.41 in x and y. Repeated use keeps growing the box, so start
// from the local one.
Bounds Bounds::Transformed(const Matrix4x4& matrix) const
{
    const Vector3 c = matrix.MultiplyPoint3x4(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        const float v = std::abs(matrix.At(row, 0)) * extents.x + std::abs(matrix.At(row, 1)) * extents.y +
                        std::abs(matrix.At(row, 2)) * extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

Frustum::Frustum(const Matrix4x4& vp)
{
    auto row = [&vp](int r) { return Vector4{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) { return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is at least 0 inside the left side, and
    // row 3 minus row 0 inside the right; y and z follow likewise. Planes are not normalised,
    // since only signs are used.
    planes = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
}

bool Frustum::Intersects(const Bounds& box) const
{
    for (const Vector4& p : planes) {
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        const float reach = std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y + std::abs(p.z) * box.extents.z;
        // Rejects a box only when even its nearest corner lies behind one plane; touching counts
        // as inside. A box outside near an edge may still pass, which costs a draw but loses
        // nothing visible.
        if (distance + reach < 0)
            return false;
    }
    return true;
}

} // namespace Engine::Render
