/*
 * Eases a camera rig towards a target position and its camera towards a target size, frame by
 * frame. The other methods mostly set those two targets: the fit to the tiles and Initialize
 * record the board view as base values, Focus derives a closer view from them, and UnFocus
 * restores them. The fit also jumps straight to its result and then places the dice walls, whose
 * rays depend on the new view. The opening move and the shake animate the camera's own transform
 * below the rig, so they add to the rig's easing instead of competing with it.
 */
#include "Match/Managers/CameraManager.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/GameBoardView.h"
#include "Match/Views/TileView.h"
#include "Services/ClientSettings.h"

#include <algorithm>
#include <cmath>

namespace Managers {

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector3;
using Utilities::Extensions;

constexpr float PositionSmoothing = 0.18f;
constexpr float SizeSmoothing = 0.23f;
constexpr float OpeningRise = 3;
constexpr float OpeningDuration = 2.2f;
constexpr float ShakeRandomness = 90;

// A local match run with IsDebug plays without waits; the camera holds still so its moves do not
// lag behind a board that jumps ahead.
bool DebugBoardRunning()
{
    const auto* controller = GameViewManager::Instance.Get();
    if (controller == nullptr || !controller->GameBoard())
        return false;
    const auto& settings = controller->GameBoard()->GameSettings;
    return settings && settings->IsDebug;
}

// Extra orthographic size asked for by the level, added to the fitted size; 0 while no controller
// or board view exists.
float LevelZoomOffset()
{
    const auto* controller = GameViewManager::Instance.Get();
    const auto* board = controller != nullptr ? controller->gameBoardView.Get() : nullptr;
    return board != nullptr ? board->LevelData.CameraZoomOffset : 0.0f;
}

// One wall's place: the screen pixel its ray starts from, and the shift applied along the wall's
// own axes after the hit.
struct WallPlacement {
    Vector3 screenPoint;
    Vector3 move;
};

} // namespace

bool CameraManager::CameraMovementEnabled()
{
    return ClientSettings::DynamicCamera() && Engine::Core::World::Main().SceneCount() == 1;
}

// Both targets start at the scene's current pose and size, so Update has no gap to close until a
// fit or a focus changes them.
void CameraManager::Awake()
{
    Instance.Claim(*this);
    Camera = thisCamera;
    Canvas = thisCanvas;
    if (thisCamera != nullptr)
        _targetSize = thisCamera->orthographicSize;
    if (cameraHolder != nullptr)
        _targetPosition = cameraHolder->transform().GetPosition();
    SetDiceWalls();
}

void CameraManager::OnDestroy()
{
    // A newer manager may have claimed the instance already; the shared camera and canvas are then
    // its own and must stay set.
    if (Instance.Get() != this)
        return;
    Instance.Release(*this);
    Camera.Reset();
    Canvas = nullptr;
}

// Returning early for a debug board skips the development key as well as the easing.
void CameraManager::Update()
{
    if (DebugBoardRunning())
        return;
    // The midpoint is taken afresh each frame, so moving targets are tracked: x = 2 and x = 6 give
    // 4. If the second target is gone the first is followed alone; if the first is gone the block
    // is skipped and the last target position stands.
    if (auto* first = _target.Get()) {
        const Vector3 at = first->transform().GetPosition();
        auto* second = _target2.Get();
        _targetPosition = second != nullptr ? (at + second->transform().GetPosition()) * 0.5f : at;
    }
    if (cameraHolder != nullptr) {
        auto& rig = cameraHolder->transform();
        rig.SetPosition(Extensions::Damp(rig.GetPosition(), _targetPosition, PositionSmoothing));
    }
    if (thisCamera != nullptr)
        thisCamera->orthographicSize = Extensions::Damp(thisCamera->orthographicSize, _targetSize, SizeSmoothing);
    if (Engine::Platform::InputState::Current().GetKeyUp(Engine::Platform::Key::L))
        FitCameraToTiles();
}

void CameraManager::FitCameraToTiles()
{
    auto* self = Instance.Get();
    if (self == nullptr || !Camera || self->cameraHolder == nullptr)
        return;
    std::vector<Transform*> tiles;
    for (auto* tile : ObjectManager::Tiles())
        tiles.push_back(&tile->transform());
    self->FitCameraTo(tiles, LevelZoomOffset());
}

// Sizes the view by the distance between the outermost tiles across the screen and centres the rig
// between them. Without tiles, rig or camera nothing changes, so the previous board view stays
// valid.
void CameraManager::FitCameraTo(const std::vector<Transform*>& tiles, float zoomOffset)
{
    if (tiles.empty() || cameraHolder == nullptr || thisCamera == nullptr)
        return;
    auto& rig = cameraHolder->transform();

    // Turning the tiles' parent to the rig's rotation, with the tiles keeping their world poses,
    // puts their local coordinates in the camera's frame: local x runs across the screen.
    if (GameObject* parent = tiles.front()->gameObject().Parent()) {
        // Tiles are detached before the parent turns, otherwise they would turn with it and the
        // board would change its place in the world.
        for (auto* tile : tiles)
            tile->gameObject().SetParent(nullptr, true);
        parent->transform().SetRotation(rig.GetRotation());
        for (auto* tile : tiles)
            tile->gameObject().SetParent(parent, true);
    }
    const Engine::Core::Quaternion toCamera = rig.GetRotation().Inverse();
    // Tiles without a parent have no camera-aligned local coordinates, so their world position is
    // turned into the camera's frame instead. The sort and the width use only differences of this
    // value, so its origin does not matter.
    auto acrossScreen = [&](const Transform* tile) {
        return tile->gameObject().Parent() != nullptr ? tile->localPosition.x : (toCamera * tile->GetPosition()).x;
    };
    std::vector<Transform*> sorted = tiles;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Transform* a, const Transform* b) { return acrossScreen(a) < acrossScreen(b); });
    const Transform& first = *sorted.front();
    const Transform& last = *sorted.back();

    // Cast to float before dividing; an integer division would cut 960 / 540 down to 1 instead of
    // 1.78.
    const float ratio = static_cast<float>(thisCamera->PixelHeight()) / static_cast<float>(thisCamera->PixelWidth());
    const float width = std::abs(acrossScreen(&last) - acrossScreen(&first));
    // The width runs between tile centres. With ratio 1.78, baseRatio 1.84, a width of 10,
    // sizeOffset 0.4 and no zoom offset, the factor is about 0.963 and the size about 10.43. A
    // taller screen raises the factor, since the same width then needs a larger vertical size.
    const float size = ((ratio - baseRatio) * 0.6f + 1) * width + 0.4f + sizeOffset + zoomOffset;

    thisCamera->orthographicSize = size;
    rig.SetPosition((first.GetPosition() + last.GetPosition()) * 0.5f);
    // Base and target values follow the jump, so Update does not ease away from the fit and
    // UnFocus later returns to it.
    basePosition = rig.GetPosition();
    baseSize = size;
    _targetSize = size;
    _targetPosition = basePosition;
    SetDiceWalls();
}

void CameraManager::Initialize()
{
    auto* self = Instance.Get();
    auto* camera = Camera.Get();
    if (self == nullptr || camera == nullptr || self->cameraHolder == nullptr)
        return;
    self->basePosition = self->cameraHolder->transform().GetPosition();
    self->baseSize = camera->orthographicSize;
    auto& cameraTransform = camera->transform();
    // The rest height is read before the camera is raised, because it is where the move must end.
    const float restY = cameraTransform.localPosition.y;
    cameraTransform.localPosition.y = restY + OpeningRise;
    Engine::Tween::MoveLocalY(cameraTransform, restY, OpeningDuration);
}

void CameraManager::SetCameraOffset(Vector3 offset)
{
    if (auto* camera = Camera.Get())
        camera->transform().Translate(offset, Engine::Core::Space::Self);
}

void CameraManager::Focus(Transform* target, Transform* target2)
{
    auto* self = Instance.Get();
    if (self == nullptr || target == nullptr || !CameraMovementEnabled())
        return;
    // Scaled from the base size, not the current one, so focusing several times in a row does not
    // keep zooming in. The position needs no change here, since Update takes it from the targets.
    self->_targetSize = self->baseSize * GameCore::Shared::GameSettings::Instance().CameraFocusMultiplier;
    self->_target = &target->gameObject();
    self->_target2 = target2 != nullptr ? &target2->gameObject() : nullptr;
}

void CameraManager::UnFocus()
{
    auto* self = Instance.Get();
    if (self == nullptr)
        return;
    // With the targets dropped, Update no longer overwrites the base position set below.
    self->_target.Reset();
    self->_target2.Reset();
    self->_targetSize = self->baseSize;
    self->_targetPosition = self->basePosition;
}

void CameraManager::CameraShake(float duration, float intensity, int vibration)
{
    auto* camera = Camera.Get();
    if (camera == nullptr)
        return;
    auto& cameraTransform = camera->transform();
    // Completing first puts the camera back on its rest pose, so shakes never drift it.
    Engine::Tween::Complete(cameraTransform);
    Engine::Tween::ShakeSettings settings;
    settings.strength = {intensity, intensity, intensity};
    settings.vibrato = vibration;
    settings.randomness = ShakeRandomness;
    settings.fadeOut = false;
    settings.mode = Engine::Tween::ShakeRandomness::Harmonic;
    Engine::Tween::ShakePosition(cameraTransform, duration, settings);
}

// Works from the current camera view, so it must run again whenever the view is refitted.
void CameraManager::SetDiceWalls()
{
    if (thisCamera == nullptr)
        return;
    const auto width = static_cast<float>(thisCamera->PixelWidth());
    const auto height = static_cast<float>(thisCamera->PixelHeight());
    const float canvasScale = thisCanvas != nullptr ? thisCanvas->ScaleFactor() : 1.0f;
    // Same order as diceWalls, with screen y growing upwards. On a 540 x 960 screen with canvas
    // scale 0.5 the rays start at (0, 480), (540, 480), (270, 780) and (270, 240).
    const std::array<WallPlacement, 4> placements{{
        {{0, height / 2, 0}, {-0.5f, 0, 5}},
        {{width, height / 2, 0}, {0.5f, 0, 5}},
        {{width / 2, height - 180, 0}, {0, 0, -0.5f}},
        {{width / 2, canvasScale * 480, 0}, {0, 0, -0.5f}},
    }};
    // All layers except DiceBorders, so a ray passes through colliders on that layer and reaches
    // what lies behind them.
    const unsigned mask = ~Engine::Core::Layers::Mask(Engine::Core::Layers::NameToLayer("DiceBorders"));
    for (std::size_t i = 0; i < diceWalls.size(); ++i) {
        GameObject* wall = diceWalls[i];
        if (wall == nullptr)
            continue;
        const auto hit = Engine::Physics::Physics::Raycast(thisCamera->ScreenPointToRay(placements[i].screenPoint),
                                                           std::numeric_limits<float>::infinity(), mask);
        // A ray that hits nothing leaves its wall where it was.
        if (!hit)
            continue;
        // The absolute position comes first, so repeated calls do not add up the shift.
        wall->transform().SetPosition(hit->point);
        wall->transform().Translate(placements[i].move, Engine::Core::Space::Self);
    }
}

void CameraManager::SetDiceWallsActive(bool active)
{
    for (GameObject* wall : diceWalls)
        if (wall != nullptr)
            wall->SetActive(active);
}

} // namespace Managers
