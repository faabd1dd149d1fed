#pragma once
// One seat's tank: tinted in the seat colour, dropped in by parachute, stepping from tile to
// tile, turning, firing its turret (Views::Weapon), hit, destroyed, shielded; it tells the
// heads-up display its health, maximum health and gems. The round-action player drives it from
// the round actions; the view decides nothing about the rules.
//
// Every motion is a tween or a task of the view, timed by the tank's Times. The state a step
// leaves (CurrentTile, Index, IsMoving) is written when the step's tween ends, and a new step,
// turn or snap completes the running one first, so the tank is always where the last finished
// step put it. A duration of 0 ends in the next frame, never inside the call.
//
// Points of attention:
// - Spawn and Shoot give tasks that their callers may await; the work runs as the view's own
//   (Engine::Core::Owned), so a tank destroyed meanwhile drops it and the caller goes on.
// - OnDestruct takes the tank out of the registry at once (the rules are done with it) and
//   destroys the object Times.DestroyDuration later, when its parts fly off.
// - The waits of the animations are game time (they follow the time scale, as the tweens do).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/Tween.h"
#include "GameCore/Shared/DTO/PieceData.h"
#include "GameCore/Shared/Enums.h"
#include "Match/Views/Interfaces/DestructibleView.h"

#include <string_view>
#include <vector>

namespace Engine::Audio {
class AudioSource;
} // namespace Engine::Audio
namespace Engine::Scene {
class TrailRenderer;
class ParticleSystem;
class Animation;
} // namespace Engine::Scene
namespace Engine::Scene3D {
class Renderer;
} // namespace Engine::Scene3D
namespace Engine::Physics {
class Rigidbody;
} // namespace Engine::Physics

namespace Managers {
class PlayerViewManager;
} // namespace Managers

namespace Views {

class TileView;
class Weapon;

class TankView final : public Interfaces::DestructibleView {
public:
    Engine::Core::Ref<Managers::PlayerViewManager> PlayerViewManager;
    int Cycles = 0;
    int MaxHealth = 0;
    int Gems = 0;
    int Damage = 0;
    bool IsMoving = false;
    // The tile the tank stands on, or left last.
    Engine::Core::Ref<TileView> CurrentTile;
    GameCore::Shared::DTO::PieceTimes Times;
    GameCore::Shared::PieceType Type = GameCore::Shared::PieceType::RegularTank;
    float tileOffsetY = 0;

    // Parts of the art, bound by name when the view wakes (Content's tank).
    Engine::Core::Ref<Weapon> weapon;
    Engine::Core::Ref<Engine::Core::GameObject> parachute;
    Engine::Core::Ref<Engine::Core::GameObject> cameraOffset;
    Engine::Core::Ref<Engine::Scene::TrailRenderer> tracksTrail;
    Engine::Core::Ref<Engine::Scene::ParticleSystem> exhaustPipeParticles;
    Engine::Core::Ref<Engine::Scene3D::Renderer> shield, shieldHead;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> tankParts;
    std::vector<Engine::Core::Ref<Engine::Scene3D::Renderer>> tracksRenderers;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> wheels;
    Engine::Core::Ref<Engine::Audio::AudioSource> audioSource;
    Engine::Core::Ref<Engine::Core::GameObject> tankHull, tankTurret;

    // Shader properties the tank sets.
    static constexpr std::string_view XRayColor = "_XRayColor";
    static constexpr std::string_view XRay = "_XRay";
    static constexpr std::string_view MainTex = "_MainTex";
    static constexpr std::string_view SecondColor = "_SecondColor";
    static constexpr std::string_view MainTexSt = "_MainTex_ST";

    // Takes the record's values (Index and Cycles stay), tints, and tells the display.
    void Initialize(const GameCore::Shared::DTO::PieceData& pieceData, Managers::PlayerViewManager& playerViewManager);
    // The parachute entry onto `tile`; the task completes when the parachute is packed away.
    Engine::Core::Task<void> Spawn(Engine::Core::Ref<TileView> tile);
    void EnableRenderCamera();
    // One step to a neighbouring tile; the tank stands on targetTile when the step ends.
    void MoveTo(TileView& currentTile, TileView& targetTile);
    void RotateTowards(TileView& targetTile);
    // Fires at `target` (the object shot at); the task completes when the bullet has hit.
    Engine::Core::Task<void> Shoot(Engine::Core::Ref<Engine::Core::GameObject> target, int damage, bool quickShoot);
    void OnDamage(int damage) override;
    // Leaves the registry now; Times.DestroyDuration later the parts fly off and the tank goes.
    void OnDestruct() override;
    void AddGems(int amount);
    void AddHealth(int amount);
    void ActivateShield();
    void DamageShield();
    void DestroyShield();
    [[nodiscard]] bool HasShield() const { return static_cast<bool>(_shieldMaterial); }
    // Snaps the tank onto a tile of the track; -1 (or any index off the track) does nothing.
    void ForceUpdateIndex(int index);
    void ForceUpdate(const GameCore::Shared::DTO::PieceData& piece);

    void SetEngineVolume(float volume, float duration);
    void SetEnginePitch(float pitch, float duration);
    void StartMovementAnimation();
    void StopMovementAnimation();
    void SetTankTrail(bool status);
    Engine::Core::Task<void> MoveToEnumerator(Engine::Core::Ref<TileView> currentTile, Engine::Core::Ref<TileView> targetTile);
    Engine::Core::Task<void> RotateTowardsEnumerator(Engine::Core::Ref<TileView> targetTile);

    // Where the tank stands on a tile: its tank anchor raised by tileOffsetY.
    [[nodiscard]] Engine::Core::Vector3 StandPoint(const TileView& tile) const;
    // The material records, as tinted at set-up.
    struct MaterialRecord {
        Engine::Render::MaterialPtr material;
        Engine::Core::Color color;
    };
    [[nodiscard]] const std::vector<MaterialRecord>& Renderers() const { return _renderers; }

    // Binds the tank's art by name (fields already set are kept); called when the view wakes.
    void Bind();

    // The running step or turn (for tests and the drone); inactive between them.
    [[nodiscard]] const Engine::Tween::Tween& MovementTween() const { return _movementTween; }
    // The parts that flew off when the tank was destroyed; they outlive it by 60 s.
    [[nodiscard]] const std::vector<Engine::Core::Ref<Engine::Core::GameObject>>& FlyingParts() const { return flyingParts; }
    static constexpr float PartsLifetime = 60;

protected:
    void Awake() override { Bind(); }
    void Update() override;

private:
    void Tint();
    void Snap(int index);
    void CompleteMovement();
    void SetExhaustRate(float rate);
    void SetVisible(bool visible);
    void ScrollTracks();
    void EndStep(TileView* targetTile);
    void LaunchParts();
    [[nodiscard]] int Seat() const;
    Engine::Core::Task<void> SpawnEnumerator(Engine::Core::Ref<TileView> tile);
    Engine::Core::Task<void> DestructEnumerator();

    std::vector<Engine::Render::MaterialPtr> _tracksMaterials;
    float _tracksXOffset = 0;
    std::vector<MaterialRecord> _renderers;
    bool _renderCamera = false;
    Engine::Core::Vector3 _tankHullOriginalPos, _tankTurretOriginalPos;
    Engine::Render::MaterialPtr _shieldMaterial;
    float _shieldMaterialOffset = 0;
    // The one running step or turn; a new step, turn or snap completes it first.
    Engine::Tween::Tween _movementTween;
    Engine::Tween::Tween _tankHullTween, _tankTurretTween;
    Engine::Tween::Tween _audioVolumeTween, _audioPitchTween;
    Engine::Core::Ref<Engine::Scene::Animation> _parachuteAnimation;
    Engine::Core::Ref<Engine::Core::GameObject> _renderCameraTransform;
    Engine::Core::RoutineHandle snap;
    // Renderers hidden before the drop, shown again when it starts.
    std::vector<Engine::Core::Ref<Engine::Scene3D::Renderer>> hidden;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> flyingParts;
    bool destructing = false;
};

} // namespace Views
