/*
 * Builds the tweens that move, turn, scale and shake a transform. Most hand To a getter, a setter,
 * an end value and a duration; the small helpers pick a field or an axis through pointers to
 * members. LookAt works out its end value from the start rotation, and shakes use a core of their
 * own because they follow a path instead of heading for a value. The lambdas and the shake core
 * refer to the transform without owning it, so they depend on the tween's target to tell when the
 * object is gone.
 */
#include "Engine/Tween/TransformTweens.h"

#include "Engine/Tween/ValueTween.h"

namespace Engine::Tween {
namespace {

using Core::Quaternion;
using Core::Transform;
using Core::Vector3;

// Pointers to members keep the per-axis tweens to one definition each.
using Axis = float Vector3::*;

// Reads the whole position again on every write and replaces one component, so a MoveX and a MoveY
// can run on the same transform without undoing each other.
Tween WorldAxis(Transform& t, Axis axis, float to, float duration)
{
    return To<float>(
        t, [&t, axis] { return t.GetPosition().*axis; },
        [&t, axis](float v) {
            Vector3 p = t.GetPosition();
            p.*axis = v;
            t.SetPosition(p);
        },
        to, duration);
}

// `field` picks the vector, position or scale, and `axis` the component. Only that one float is
// written, so tweens of different axes can overlap.
Tween LocalAxis(Transform& t, Vector3 Transform::*field, Axis axis, float to, float duration)
{
    return To<float>(
        t, [&t, field, axis] { return (t.*field).*axis; }, [&t, field, axis](float v) { (t.*field).*axis = v; }, to,
        duration);
}

// Writes all three components on each update, so it overrides a single-axis tween running on the
// same field.
Tween LocalVector(Transform& t, Vector3 Transform::*field, Vector3 to, float duration)
{
    return To<Vector3>(
        t, [&t, field] { return t.*field; }, [&t, field](Vector3 v) { t.*field = v; }, to, duration);
}

class ShakeTween final : public detail::TweenCore {
public:
    ShakeTween(Transform& transform, bool rotation, ShakeSettings settings)
        : transform(&transform), rotation(rotation), settings(settings)
    {
        // The path's points are evenly spaced in time; a curved ease would crowd the shaking
        // towards one end.
        ease = Ease::Linear;
    }

protected:
    // The rest pose is taken when the shake starts, not when it is created, so a delay or a late
    // place in a sequence uses the pose of that moment. The path is built here once, with the
    // final duration, and further loops replay it.
    void Begin() override
    {
        restPosition = transform->localPosition;
        restRotation = transform->localRotation;
        path = MakeShakePath(duration, settings);
    }
    void Apply(float eased) override
    {
        // The offset is added to the stored rest pose, not to the current one, so errors don't
        // pile up and the zero at the path's end restores the pose. Other changes to the same
        // field during the shake are overwritten.
        const Vector3 offset = SampleShakePath(path, eased);
        // The offset is read as Euler angles and applied within the rest rotation, so it shakes
        // about the object's own axes.
        if (rotation)
            transform->localRotation = restRotation * Quaternion::Euler(offset);
        else
            transform->localPosition = restPosition + offset;
    }

private:
    Transform* transform;
    bool rotation;
    ShakeSettings settings;
    Vector3 restPosition;
    Quaternion restRotation;
    std::vector<Vector3> path;
};

Tween Shake(Transform& transform, float duration, const ShakeSettings& settings, bool rotation)
{
    auto core = std::make_shared<ShakeTween>(transform, rotation, settings);
    // Converts to a target that holds the game object's life token, which Finish checks before
    // anything is written through the raw pointer.
    core->target = transform;
    // A negative duration becomes 0. Such a shake ends on its first render, at the zero offset
    // that closes the path.
    core->duration = duration > 0 ? duration : 0;
    TweenManager::Main().Add(core);
    return Tween(core);
}

} // namespace

// Goes through the world accessors rather than a local field, so the end point holds whatever the
// parent's pose is.
Tween Move(Transform& t, Vector3 to, float duration)
{
    return To<Vector3>(
        t, [&t] { return t.GetPosition(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration);
}
Tween MoveX(Transform& t, float to, float duration) { return WorldAxis(t, &Vector3::x, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return WorldAxis(t, &Vector3::y, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return WorldAxis(t, &Vector3::z, to, duration); }
Tween MoveLocal(Transform& t, Vector3 to, float duration) { return LocalVector(t, &Transform::localPosition, to, duration); }
Tween MoveLocalX(Transform& t, float to, float duration)
{
    return LocalAxis(t, &Transform::localPosition, &Vector3::x, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration)
{
    return LocalAxis(t, &Transform::localPosition, &Vector3::y, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration)
{
    return LocalAxis(t, &Transform::localPosition, &Vector3::z, to, duration);
}

Tween Rotate(Transform& t, Quaternion to, float duration)
{
    // The end rotation is normalized first, so a caller's quaternion of another length doesn't
    // distort the blend.
    return To<Quaternion>(
        t, [&t] { return t.GetRotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, to.Normalized(), duration);
}
// The angles become a quaternion before the tween starts, so whole turns are lost: from no
// rotation, 270 degrees about one axis turns 90 the other way, and 360 doesn't turn at all.
Tween Rotate(Transform& t, Vector3 eulerDegrees, float duration)
{
    return Rotate(t, Quaternion::Euler(eulerDegrees), duration);
}
Tween RotateLocal(Transform& t, Quaternion to, float duration)
{
    // The local rotation is a plain field, so the setter normalizes each blended value itself.
    return To<Quaternion>(
        t, [&t] { return t.localRotation; }, [&t](Quaternion q) { t.localRotation = q.Normalized(); },
        to.Normalized(), duration);
}
Tween RotateLocal(Transform& t, Vector3 eulerDegrees, float duration)
{
    return RotateLocal(t, Quaternion::Euler(eulerDegrees), duration);
}

Tween LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up)
{
    // The last lambda receives the start rotation and returns the end one. It reads the position
    // at that moment, so a transform that moved during the delay still faces the point.
    return detail::Make<Quaternion>(
        t, [&t] { return t.GetRotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, Quaternion::Identity(),
        duration, [&t, worldPoint, up](const Quaternion& start) {
            const Vector3 direction = worldPoint - t.GetPosition();
            // A point at the transform's own position gives no direction to look in; the tween
            // then ends at the rotation it started with.
            return direction.Length() < 1e-6f ? start : Quaternion::LookRotation(direction, up);
        });
}

Tween Scale(Transform& t, Vector3 to, float duration) { return LocalVector(t, &Transform::localScale, to, duration); }
Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, Vector3{uniform, uniform, uniform}, duration); }
Tween ScaleX(Transform& t, float to, float duration) { return LocalAxis(t, &Transform::localScale, &Vector3::x, to, duration); }
Tween ScaleY(Transform& t, float to, float duration) { return LocalAxis(t, &Transform::localScale, &Vector3::y, to, duration); }
Tween ScaleZ(Transform& t, float to, float duration) { return LocalAxis(t, &Transform::localScale, &Vector3::z, to, duration); }

Tween ShakePosition(Transform& t, float duration, const ShakeSettings& settings)
{
    return Shake(t, duration, settings, false);
}
Tween ShakeRotation(Transform& t, float duration, const ShakeSettings& settings)
{
    // The strength is used as degrees here, and as distance in ShakePosition.
    return Shake(t, duration, settings, true);
}

} // namespace Engine::Tween
