#include "Match/Managers/CameraManager.h"

#include "Engine/Core/World.h"
#include "Engine/Scene3D/Camera.h"
#include "Services/ClientSettings.h"

namespace Managers {

bool CameraManager::CameraMovementEnabled()
{
    return ClientSettings::DynamicCamera() && Engine::Core::World::Main().SceneCount() == 1;
}

void CameraManager::FitCameraToTiles() {}
void CameraManager::Initialize() {}
void CameraManager::SetCameraOffset(Vector3 /*offset*/) {}
void CameraManager::Focus(Transform* /*target*/, Transform* /*target2*/) {}
void CameraManager::UnFocus() {}
void CameraManager::CameraShake(float /*duration*/, float /*intensity*/, int /*vibration*/) {}
void CameraManager::SetDiceWalls() {}
void CameraManager::SetDiceWallsActive(bool /*active*/) {}
void CameraManager::FitCameraTo(const std::vector<Transform*>& /*tiles*/, float /*zoomOffset*/) {}

void CameraManager::Awake()
{
    Instance = this;
    Camera = thisCamera;
    Canvas = thisCanvas;
}

void CameraManager::Update() {}

void CameraManager::OnDestroy()
{
    if (Instance.Get() == this) {
        Instance.Reset();
        Camera.Reset();
        Canvas = nullptr;
    }
}

} // namespace Managers
