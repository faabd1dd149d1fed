#pragma once
// One seat's tank: tinted in the seat colour, dropped in by parachute, stepping from tile to
// tile, turning, firing its turret (Views::Weapon), hit, destroyed, shielded; it tells the
// heads-up display its health, maximum health and gems. The round-action player drives it from
// the round actions; the view decides nothing about the rules.
//
// Every operation sets its final pose and state at once today. The timed ones (MoveTo,
// RotateTowards, Spawn, Shoot, OnDestruct) run their steps in a task of the view (the
// ...Enumerator parts), which is where the animation's tweens and waits go; the state a step
// leaves (CurrentTile, Index, IsMoving) is written by the step itself, so an animated step keeps
// the same contract.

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
    // The parachute entry onto `tile`; the task completes when the tank stands on it.
    Engine::Core::Task<void> Spawn(Engine::Core::Ref<TileView> tile);
    void EnableRenderCamera();
    // One step to a neighbouring tile; the tank stands on targetTile when the step ends.
    void MoveTo(TileView& currentTile, TileView& targetTile);
    void RotateTowards(TileView& targetTile);
    // Fires at `target` (the object shot at); the task completes when the bullet has hit.
    Engine::Core::Task<void> Shoot(Engine::Core::Ref<Engine::Core::GameObject> target, int damage, bool quickShoot);
    void OnDamage(int damage) override;
    // Destroys the tank (now, and later after Times.DestroyDuration once animated).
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

protected:
    void Awake() override { Bind(); }
    void Update() override;

private:
    void Tint();
    void Snap(int index);
    void CompleteMovement();
    void SetExhaustRate(float rate);
    [[nodiscard]] int Seat() const;

    std::vector<Engine::Render::MaterialPtr> _tracksMaterials;
    float _tracksXOffset = 0;
    std::vector<MaterialRecord> _renderers;
    bool _renderCamera = false;
    Engine::Core::Vector3 _tankHullOriginalPos, _tankTurretOriginalPos;
    Engine::Render::MaterialPtr _shieldMaterial;
    float _shieldMaterialOffset = 0;
    // The one running step or turn; a new step, turn or snap completes it first.
    Engine::Tween::Tween _movementTween;
    Engine::Core::RoutineHandle snap;
};

} // namespace Views
