/*
 * Pairs a camera's projection of a world point with the size of its picture, so that a ScreenSpot
 * can answer OnScreen and FromTop later without the camera.
 */
#include "Engine/Scene3D/WorldToScreen.h"

#include "Engine/Scene3D/Camera.h"

namespace Engine::Scene3D {

ScreenSpot WorldToScreen(const Camera& camera, Engine::Core::Vector3 world)
{
    const Engine::Core::Vector3 point = camera.WorldToScreenPoint(world);
    return {{point.x, point.y}, point.z, camera.PixelWidth(), camera.PixelHeight()};
}

std::optional<ScreenSpot> WorldToScreen(Engine::Core::Vector3 world)
{
    const Camera* camera = Camera::Main();
    if (camera == nullptr)
        return std::nullopt;
    return WorldToScreen(*camera, world);
}

} // namespace Engine::Scene3D
