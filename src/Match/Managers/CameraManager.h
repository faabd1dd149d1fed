#pragma once
// The board camera: one orthographic camera on a rig. Fitted to the board at match start, it
// follows the action during a round (one target, or the midpoint of two) zoomed in, eases back to
// the board view afterwards, shakes on impacts, and keeps four invisible walls at the screen's
// edges so thrown dice stay in view.
//
// The easing is frame-rate independent: after one second 18 % of a position gap and 23 % of a size
// gap remain, whatever the frame rate. Following and zoom are off when the user turned the dynamic
// camera off and while the game scene lies on top of another scene (the demo match under the menu).
//
// Points of attention:
// - The rig, the camera's angle and the walls (left, right, top, bottom) are set by the scene; each
//   wall is moved along its own axes after its ray hit, so their orientations matter.
// - Targets are held by their objects' liveness: a followed tank that is destroyed stops being
//   followed, the camera keeps easing towards its last target position.
// - Development key L (on release) fits the camera to the board again.

#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <array>
#include <vector>

namespace Engine::Scene3D {
class Camera;
}
namespace Engine::UI {
class UiDocument;
}

namespace Managers {

class CameraManager final : public Engine::Core::Component {
public:
    using Vector3 = Engine::Core::Vector3;
    using Transform = Engine::Core::Transform;

    // Set when the component wakes; cleared when it is destroyed.
    static inline Engine::Core::LiveInstance<CameraManager, Engine::Core::InstancePolicy::NewestWins> Instance;
    static inline Engine::Core::Ref<Engine::Scene3D::Camera> Camera;
    // The scene's screen canvas; its scale factor places the bottom wall. None reads as scale 1.
    static inline const Engine::UI::UiDocument* Canvas = nullptr;

    // Set in the scene, before the component's object is activated.
    Engine::Core::GameObject* cameraHolder = nullptr; // the rig; the camera is its child
    Engine::Scene3D::Camera* thisCamera = nullptr;
    const Engine::UI::UiDocument* thisCanvas = nullptr;
    std::array<Engine::Core::GameObject*, 4> diceWalls{}; // left, right, top, bottom
    float baseRatio = 1.84f; // reference screen ratio, height / width
    float sizeOffset = 0.4f;

    [[nodiscard]] Vector3 BasePosition() const { return basePosition; }
    [[nodiscard]] float BaseSize() const { return baseSize; }
    [[nodiscard]] float TargetSize() const { return _targetSize; }
    [[nodiscard]] Vector3 TargetPosition() const { return _targetPosition; }
    [[nodiscard]] bool IsFollowing() const { return _target.Alive(); }

    // The dynamic camera is on and exactly one scene is loaded.
    [[nodiscard]] static bool CameraMovementEnabled();

    // Fits size and position to the registry's tiles and makes them the board view. Needs the
    // camera, the instance, the rig and at least one tile.
    static void FitCameraToTiles();
    // Records the board view and plays the opening move (the camera drops 3 units back to its
    // place over 2.2 s).
    static void Initialize();
    // Moves the camera (not the rig) by `offset` along its own axes.
    static void SetCameraOffset(Vector3 offset);
    // Follows one target or the midpoint of two, zoomed in; only while CameraMovementEnabled.
    static void Focus(Transform* target, Transform* target2 = nullptr);
    // Back to the board view; always.
    static void UnFocus();
    // Completes a running shake first, then shakes the camera's position.
    static void CameraShake(float duration, float intensity, int vibration);

    // Places the four walls where rays through the screen's edges hit the board.
    void SetDiceWalls();
    void SetDiceWallsActive(bool active);

    // The fit of FitCameraToTiles for given tile transforms (all under one parent).
    void FitCameraTo(const std::vector<Transform*>& tiles, float zoomOffset);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Vector3 basePosition;
    float baseSize = 5;
    float _targetSize = 5;
    Vector3 _targetPosition;
    Engine::Core::Ref<Engine::Core::GameObject> _target;
    Engine::Core::Ref<Engine::Core::GameObject> _target2;
};

} // namespace Managers
