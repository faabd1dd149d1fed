/*
 * Finds the main camera, builds its matrices and converts points between world, viewport and
 * screen. Viewport coordinates run from 0 to 1 across the view with y upwards; screen coordinates
 * are the same scaled by the pixel size, so the screen methods build on the viewport ones. In
 * points, z is the depth along the camera's forward axis, not the distance from the eye.
 */
#include "Engine/Scene3D/Camera.h"

#include "Engine/Scene3D/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scene3D {

const std::vector<Camera*>& Camera::AllCameras() { return Listing<Camera>::Items(); }

// The tag is searched in a pass of its own so that it wins over list order. Failing that, the
// first camera without a target texture is taken; the result is null if there is none.
Camera* Camera::Main()
{
    for (Camera* camera : Listing<Camera>::Items())
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
    for (Camera* camera : Listing<Camera>::Items())
        if (!camera->targetTexture.Valid())
            return camera;
    return nullptr;
}

// At least 1, because Aspect and ScreenPointToRay divide by the pixel size.
int Camera::PixelWidth() const { return std::max(targetTexture.Valid() ? targetTexture.size.width : Screen::width, 1); }

int Camera::PixelHeight() const { return std::max(targetTexture.Valid() ? targetTexture.size.height : Screen::height, 1); }

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Engine::Render::Matrix4x4 Camera::WorldToCameraMatrix() const
{
    return Engine::Render::Matrix4x4::View(transform().GetPosition(), transform().GetRotation());
}

Engine::Render::Matrix4x4 Camera::ProjectionMatrix() const
{
    // A perspective projection needs a near plane in front of the eye, while an orthographic one
    // may have it at 0 or behind. The far plane is then pushed beyond the near one so that the
    // depth range does not collapse.
    const float nearPlane = orthographic ? nearClipPlane : std::max(nearClipPlane, 1e-3f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic)
        return Engine::Render::Matrix4x4::Orthographic(std::max(orthographicSize, 1e-4f), Aspect(), nearPlane, farPlane);
    return Engine::Render::Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.0f), Aspect(), nearPlane, farPlane);
}

Engine::Physics::Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const
{
    const Vector3 eye = transform().GetPosition();
    const Engine::Core::Quaternion rotation = transform().GetRotation();
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    // Maps 0 to 1 onto -1 to 1 about the view's centre, so 0.75 becomes 0.5.
    const float nx = viewportPoint.x * 2 - 1;
    const float ny = viewportPoint.y * 2 - 1;
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * Aspect();
        // Orthographic rays are parallel: the viewport point moves the origin, not the direction.
        return {eye + right * (nx * halfWidth) + up * (ny * halfHeight) + forward * nearClipPlane, forward};
    }
    // Half the view's height at distance 1, about 0.577 for a field of view of 60 degrees.
    const float tanHalf = std::tan(fieldOfView * Engine::Core::Deg2Rad * 0.5f);
    const Vector3 direction = (forward + right * (nx * tanHalf * Aspect()) + up * (ny * tanHalf)).Normalized();
    const float along = Vector3::Dot(direction, forward);
    // Dividing by the forward share of the direction puts the origin on the flat near plane. For a
    // ray 60 degrees off axis that share is 0.5, so a near distance of 0.3 means walking 0.6.
    return {eye + direction * (nearClipPlane / along), direction};
}

Engine::Physics::Ray Camera::ScreenPointToRay(Vector3 screenPoint) const
{
    return ViewportPointToRay({screenPoint.x / static_cast<float>(PixelWidth()), screenPoint.y / static_cast<float>(PixelHeight()), 0});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 inView = WorldToCameraMatrix().MultiplyPoint3x4(world);
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * Aspect();
        return {0.5f + 0.5f * inView.x / halfWidth, 0.5f + 0.5f * inView.y / halfHeight, inView.z};
    }
    const float tanHalf = std::tan(fieldOfView * Engine::Core::Deg2Rad * 0.5f);
    // Avoids dividing by zero for a point level with the eye; the returned z stays unchanged.
    // Behind the camera z is negative and x and y come out mirrored, so callers must check z
    // before using them.
    const float z = std::abs(inView.z) > 1e-6f ? inView.z : 1e-6f;
    return {0.5f + 0.5f * inView.x / (z * tanHalf * Aspect()), 0.5f + 0.5f * inView.y / (z * tanHalf), inView.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const
{
    const auto ray = ScreenPointToRay(screenPoint);
    const Vector3 forward = transform().Forward();
    // The ray starts on the near plane; walk on to the asked distance in front of the camera.
    const float along = Vector3::Dot(ray.direction, forward);
    const float startDepth = Vector3::Dot(ray.origin - transform().GetPosition(), forward);
    // Turns a difference in depth into a length along the slanted ray: from depth 0.3 to 10 with a
    // forward share of 0.8, t is 9.7 / 0.8 = 12.125. A ray almost at right angles to forward stays
    // at its origin.
    const float t = std::abs(along) > 1e-6f ? (screenPoint.z - startDepth) / along : 0.0f;
    return ray.origin + ray.direction * t;
}

} // namespace Engine::Scene3D
