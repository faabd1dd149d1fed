/*
 * Converts doubles to int without overflow, and builds, combines and interpolates rotations. The
 * rotation code expects unit quaternions and shares one convention: in a product the right factor
 * acts first. Euler and EulerAngles both depend on that order, so a change to one needs the
 * matching change in the other.
 */
#include "Engine/Core/Math.h"

#include <algorithm>
#include <limits>

namespace Engine::Core {

namespace {

// `whole` is already integral (or NaN, or infinite).
int SaturateWhole(double whole)
{
    if (std::isnan(whole))
        return 0;
    // The bounds are tested before the cast, because casting an out-of-range double is undefined:
    // 3e9 gives 2147483647.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace

int SaturatingTruncate(double value) { return SaturateWhole(std::trunc(value)); }

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
int SaturatingRound(double value) { return SaturateWhole(std::nearbyint(value)); }

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const Quaternion qx = AngleAxis(xDegrees, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDegrees, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDegrees, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    const Vector3 u{q.x, q.y, q.z};
    // Expands q * v * inverse(q) into two cross products, which holds only for a unit q.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const
{
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f)
        return Identity();
    return {x / l, y / l, z / l, w / l};
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): q = qy * qx * qz.
    const Quaternion q = Normalized();
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    if (std::abs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Within about a degree of straight up or down, y and z turn about the same axis and only
        // their combination can be recovered. It all goes to y: Euler(90, 30, 10) reads back as
        // about (90, 20, 0).
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    auto wrap = [](float radians) {
        float d = radians * Rad2Deg;
        // fmod keeps the sign, so negative angles are shifted up a turn: -30 becomes 330.
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.Length() < 1e-6f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to forward the cross product vanishes, so z stands in for up, or x
    // becomes the right axis if forward lies along z too.
    if (r.Length() < 1e-6f)
        r = Vector3::Cross(Vector3{0, 0, 1}, f).Length() > 1e-6f ? Vector3::Cross(Vector3{0, 0, 1}, f) : Vector3{1, 0, 0};
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, which avoids dividing by
    // almost zero. A half turn about y has trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations make sin(theta) approach zero, so they are blended linearly and
    // renormalised.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1; t is not clamped.
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

} // namespace Engine::Core
