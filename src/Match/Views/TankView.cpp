/*
 * Shows one tank and carries out what the match asks of it: landing, driving, turning, shooting,
 * hits, shield and end. Bind collects the parts by name; Initialize then links the seat and copies
 * the numbers, on which the tint, the heads-up display and the rest poses depend. Spawn, the moves
 * and the delayed snap put the tank on a tile's StandPoint and bring CurrentTile and the index
 * into step with it. Damage, healing and new gems are also reported to the display under the
 * seat's number. Update handles just the shield's moving texture and the render camera's fixed
 * angle.
 */
#include "Match/Views/TankView.h"

#include "Content/SceneTemplates.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Targets/HeadsUpDisplay.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewParts.h"
#include "Match/Views/Weapon.h"
#include "Services/ClientSettings.h"

#include <algorithm>
#include <string>

namespace Views {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Managers::ObjectManager;
using Managers::SoundManager;
using Utilities::Extensions;

namespace {

Match::Targets::IHeadsUpDisplay* Display() { return Match::Targets::HeadsUpDisplay::Get(); }

// The tile after `index` on the looped track.
TileView* NextTile(int index)
{
    const auto tiles = ObjectManager::Tiles();
    // The remainder closes the loop: on a track of 40 tiles, index 39 gives tile 0. The check for
    // an empty track also keeps the division from being by zero.
    return tiles.Empty() ? nullptr : tiles[(index + 1) % tiles.Count()];
}

} // namespace

// Gives -1 until Initialize has linked the tank to its seat.
int TankView::Seat() const
{
    const Managers::PlayerViewManager* seat = PlayerViewManager.Get();
    return seat != nullptr ? seat->Index : -1;
}

// Fills just the references that are still empty, so what the scene has assigned stays and a
// second call does not add parts twice.
void TankView::Bind()
{
    GameObject& self = gameObject();
    if (!tankHull)
        tankHull = self.FindChild("Hull");
    if (!tankTurret)
        tankTurret = self.FindChild("Turret");
    // Needs tankTurret from the step above, because the weapon sits on the turret; a turret
    // without one gets it here.
    if (!weapon && tankTurret) {
        Weapon* turret = tankTurret->GetComponent<Weapon>();
        weapon = turret != nullptr ? turret : &tankTurret->AddComponent<Weapon>();
    }
    if (Weapon* turret = weapon.Get()) {
        // The link back to this tank is set whether the weapon was found, added or assigned, while
        // the fire position and the bullet are only filled when empty.
        turret->tankView = this;
        if (!turret->firePosition)
            turret->firePosition = self.FindChild("FirePosition");
        if (turret->bulletPrefab.empty())
            turret->bulletPrefab = Content::SceneTemplates::Bullet;
    }
    if (!parachute)
        parachute = self.FindChild("Parachute");
    if (!cameraOffset)
        cameraOffset = self.FindChild("CameraOffset");
    if (!shield)
        if (GameObject* bubble = self.FindChild("Shield"))
            shield = bubble->GetComponent<Engine::Scene3D::Renderer>();
    if (!shieldHead)
        if (GameObject* crown = self.FindChild("ShieldHead"))
            shieldHead = crown->GetComponent<Engine::Scene3D::Renderer>();
    if (tankParts.empty())
        for (std::string_view name : Content::SceneTemplates::TankPartNames)
            if (GameObject* part = self.FindChild(name))
                tankParts.emplace_back(part);
    // Track renderers have no fixed object name; they are recognised by "Tracks" in their shared
    // material's name, inactive children included.
    if (tracksRenderers.empty())
        for (auto* renderer : self.GetComponentsInChildren<Engine::Scene3D::MeshRenderer>(true))
            if (const auto* material = renderer->GetSharedMaterial(); material != nullptr && material->name.find("Tracks") != std::string::npos)
                tracksRenderers.emplace_back(renderer);
    if (wheels.empty())
        wheels = NumberedChildren(self, "Wheel ");
    if (!tracksTrail)
        tracksTrail = self.GetComponentInChildren<Engine::Scene::TrailRenderer>();
    if (!exhaustPipeParticles)
        if (GameObject* exhaust = self.FindChild("Exhaust"))
            exhaustPipeParticles = exhaust->GetComponentInChildren<Engine::Scene::ParticleSystem>();
    if (!audioSource)
        audioSource = self.GetComponent<Engine::Audio::AudioSource>();
}

void TankView::Initialize(const GameCore::Shared::DTO::PieceData& pieceData, Managers::PlayerViewManager& playerViewManager)
{
    // Set first: Seat, Tint and the display calls below all read it.
    PlayerViewManager = &playerViewManager;
    SetId(pieceData.Id);
    Type = pieceData.Type;
    Health = pieceData.Health;
    MaxHealth = pieceData.MaxHealth;
    Gems = pieceData.Gems;
    Damage = pieceData.Damage;
    Times = pieceData.Times;
    Tint();
    if (auto* display = Display()) {
        display->SetMaxHealth(Seat(), MaxHealth);
        display->UpdateGemsMultiplier(Seat(), 1);
        display->UpdateGems(Seat(), Gems);
    }
    SetTankTrail(false);
    // The rest poses of hull and turret are taken here, before any movement; StopMovementAnimation
    // puts both parts back to them, so without this step they would jump to the wrong place.
    if (tankHull)
        _tankHullOriginalPos = tankHull->transform().localPosition;
    if (tankTurret)
        _tankTurretOriginalPos = tankTurret->transform().localPosition;
    if (parachute)
        if (auto* canopy = parachute->GetComponent<Engine::Scene3D::MeshRenderer>())
            if (auto* material = canopy->GetMaterial())
                material->SetColor(SecondColor, playerViewManager.ColorRGB);
    // Emptied first, so initializing again does not list the same track materials twice.
    _tracksMaterials.clear();
    for (const auto& entry : tracksRenderers)
        if (auto* renderer = entry.Get())
            for (auto& material : OwnMaterials(*renderer))
                _tracksMaterials.push_back(material);
    SetEngineVolume(0, 0);
    // The duration has no effect yet, so this call replaces the silence at once and the engine
    // starts at 0.6 of the effects volume.
    SetEngineVolume(0.6f, 1);
}

// Colours every material by a piece of its name and rebuilds _renderers from scratch. Without a
// seat the colour is white.
void TankView::Tint()
{
    const Managers::PlayerViewManager* seat = PlayerViewManager.Get();
    const Color colour = seat != nullptr ? seat->ColorRGB : Color::White();
    _renderers.clear();
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (auto& material : OwnMaterials(*renderer)) {
            if (!material)
                continue;
            // The X-ray colour is the seat's doubled in all four channels: a red of 0.4 becomes
            // 0.8, and an alpha of 1 becomes 2.
            if (material->name.find("XRay") != std::string::npos)
                material->SetColor(XRayColor, {colour.r * 2, colour.g * 2, colour.b * 2, colour.a * 2});
            if (material->name.find("Tank Body") != std::string::npos)
                material->SetColor(colour);
            // Recorded after the tinting, so the stored colour is the seat's colour for the body
            // and not the template's.
            _renderers.push_back({material, material->GetColor()});
        }
}

// The tile gives the ground point and tileOffsetY raises it for this tank; every placement and
// direction goes through here, so they agree on the height.
Vector3 TankView::StandPoint(const TileView& tile) const { return tile.GetTankPosition() + Vector3{0, tileOffsetY, 0}; }

// ---------------------------------------------------------------- spawn

Task<void> TankView::Spawn(Ref<TileView> tile)
{
    // The trail stays off until the tank has been placed, or the jump to the tile would draw a
    // streak across the board.
    SetTankTrail(false);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        registry->CreateCarrierAirplane();
    SoundManager::PlaySound("TankSpawn", 1);
    // The drop (wait TankSpawnDelay, fall from the sky under the parachute) plays here; the
    // tank already stands where it lands.
    TileView* target = tile.Get();
    // A tile that has gone ends the spawn here: the airplane and the first sound have started, but
    // the tank is neither placed nor given an index.
    if (target == nullptr)
        co_return;
    if (auto* display = Display())
        display->UpdateHealth(Seat(), Health);
    CurrentTile = target;
    SetIndex(target->Index());
    const Vector3 p = StandPoint(*target);
    transform().SetPosition(p);
    // The next tile's point is taken at the tank's own height, so the direction is level and the
    // tank does not tilt towards a higher or lower neighbour.
    if (TileView* next = NextTile(target->Index()))
        LookAlong(transform(), Extensions::WithY(StandPoint(*next), p.y) - p);
    SoundManager::PlaySound("SpawnDialogue", 1);
    if (ObjectManager* registry = ObjectManager::Instance.Get()) {
        // Regular and big tanks have their own landing effect; every other type takes the small
        // one.
        auto& landing = Type == GameCore::Shared::PieceType::RegularTank ? registry->tankLandingEffect
                        : Type == GameCore::Shared::PieceType::BigTank   ? registry->tankLandingBigEffect
                                                                         : registry->tankLandingSmallEffect;
        ObjectManager::CreateEffect(landing, transform().GetPosition());
    }
    SetTankTrail(true);
    if (parachute)
        parachute->SetActive(false);
    if (Managers::PlayerViewManager* seat = PlayerViewManager.Get())
        if (DroneView* drone = seat->DroneView.Get())
            drone->randomMovement = true;
}

void TankView::EnableRenderCamera()
{
    if (GameObject* holder = cameraOffset.Get()) {
        holder->SetActive(true);
        for (auto* camera : holder->GetComponentsInChildren<Engine::Scene3D::Camera>(true))
            camera->SetEnabled(true);
    }
    // Tells Update to hold the camera's angle from now on; nothing in this class clears it.
    _renderCamera = true;
}

// ---------------------------------------------------------------- moves

void TankView::CompleteMovement()
{
    if (_movementTween.IsActive())
        _movementTween.Complete();
}

void TankView::MoveTo(TileView& currentTile, TileView& targetTile)
{
    SoundManager::PlaySound("TankMove", 1);
    // Ends a running move first, so two tweens never pull at the same tank.
    CompleteMovement();
    CurrentTile = &currentTile;
    SetIndex(currentTile.Index());
    // The tiles are handed over as Refs, so the task can notice a target that has been destroyed
    // and leave the tank where it is.
    Tasks().Spawn(MoveToEnumerator(&currentTile, &targetTile));
}

// The steps keep a fixed order: engine and exhaust go up, the tank is placed, tile and index
// follow, then everything returns to idle. There is no wait among them, so IsMoving is set and
// cleared in the same run.
Task<void> TankView::MoveToEnumerator(Ref<TileView> currentTile, Ref<TileView> targetTile)
{
    static_cast<void>(currentTile);
    TileView* target = targetTile.Get();
    if (target == nullptr)
        co_return;
    Logger::Log("TankView | MoveToEnumerator | TargetIndex: " + std::to_string(target->Index()));
    IsMoving = true;
    SetEngineVolume(1, 0.2f);
    SetEnginePitch(1.3f, 0.2f);
    StartMovementAnimation();
    SetExhaustRate(12);
    // The drive (linear, Times.MovementDuration, scrolling the tracks) is _movementTween here.
    transform().SetPosition(StandPoint(*target));
    // MoveTo had set the starting tile; from here on the tank counts as standing on the target.
    CurrentTile = target;
    SetIndex(target->Index());
    SetExhaustRate(3);
    IsMoving = false;
    StopMovementAnimation();
    SetEngineVolume(0.16f, 0.2f);
    SetEnginePitch(1, 0.2f);
}

void TankView::RotateTowards(TileView& targetTile)
{
    CompleteMovement();
    Tasks().Spawn(RotateTowardsEnumerator(&targetTile));
}

Task<void> TankView::RotateTowardsEnumerator(Ref<TileView> targetTile)
{
    TileView* target = targetTile.Get();
    if (target == nullptr)
        co_return;
    SetExhaustRate(8);
    // A turn raises the volume but leaves the pitch alone, unlike a drive.
    SetEngineVolume(1, 0.2f);
    // The turn (Times.RotationDuration) is _movementTween here.
    LookAlong(transform(), StandPoint(*target) - transform().GetPosition());
    SetExhaustRate(3);
    SetEngineVolume(0.16f, 0.2f);
}

void TankView::ForceUpdateIndex(int index)
{
    // An index from an event: -1 (none) or any index off the track changes nothing.
    if (TrackTile(index) == nullptr)
        return;
    // Only the latest request counts: index 5 followed by 7 within 0.01 s snaps the tank once, to
    // 7.
    snap.Stop();
    snap = Extensions::After(this, 0.01f, [this, index] { Snap(index); });
}

void TankView::ForceUpdate(const GameCore::Shared::DTO::PieceData& piece)
{
    Health = piece.Health;
    MaxHealth = piece.MaxHealth;
    Gems = piece.Gems;
    Damage = piece.Damage;
    // The index is stored at once, even one off the track, while the position follows with the
    // delayed snap and only for a real tile. With -1 the tank stays where it stands.
    SetIndex(piece.Index);
    ForceUpdateIndex(piece.Index);
}

void TankView::Snap(int index)
{
    // Looked up again because the track may have changed during the delay.
    TileView* tile = TrackTile(index);
    if (tile == nullptr)
        return;
    // Must come before the new position is set, or a running tween would carry the tank off the
    // tile again.
    CompleteMovement();
    SetIndex(index);
    // The highlight of the reachable tiles reads CurrentTile: it moves with the snap.
    CurrentTile = tile;
    transform().SetPosition(StandPoint(*tile));
    // The tank faces the way it would have arrived: on tile 5 it looks along the line from tile 4
    // to tile 5. Tile 0 has no lower neighbour here, so the rotation is kept.
    if (index != 0)
        if (TileView* previous = TrackTile(index - 1))
            LookAlong(transform(), transform().GetPosition() - StandPoint(*previous));
}

// ---------------------------------------------------------------- fight

Task<void> TankView::Shoot(Ref<GameObject> target, int damage, bool quickShoot)
{
    Weapon* turret = weapon.Get();
    if (turret == nullptr)
        co_return;
    // The weapon does the whole shot, and awaiting it makes this task last as long as the shot
    // does. A tank without a weapon finishes at once.
    auto shot = turret->Shoot(target, damage, quickShoot);
    co_await shot;
}

void TankView::OnDamage(int damage)
{
    Health -= damage;
    // The shake of the tank and its turret and the red flash of _renderers play here.
    if (ObjectManager* registry = ObjectManager::Instance.Get()) {
        // Both effects are handed the tank's object as well as the position, while the landing and
        // the explosion get a position alone.
        AttachedEffect(registry->tankDamageEffect, transform().GetPosition(), gameObject());
        AttachedEffect(registry->tankSmokeEffect, transform().GetPosition(), gameObject());
    }
    if (auto* display = Display())
        display->UpdateHealth(Seat(), Health);
}

void TankView::OnDestruct()
{
    // After Times.DestroyDuration the parts fly off (layer "TanksParts", rigid bodies, fire);
    // today the tank goes at once with its explosion.
    if (auto* exhaust = exhaustPipeParticles.Get())
        exhaust->Stop();
    // The materials as they are now: a renderer may have been given another since the tint
    // (the shield's crown), which frees the one recorded then.
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (auto* material : renderer->GetMaterials())
            if (material->name.find("XRay") != std::string::npos)
                material->SetFloat(XRay, 0);
    Managers::CameraManager::CameraShake(0.6f, 0.4f, 12);
    // Created at a bare position and not attached, so the explosion does not depend on the tank,
    // which goes two steps later.
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->tankExplosionEffect, transform().GetPosition());
    SoundManager::PlaySound("TankExplosion", 1);
    // Kept last, since the steps above still use the tank's renderers and position.
    ObjectManager::DestroyObject(*this);
}

void TankView::AddGems(int amount)
{
    Gems += amount;
    if (auto* display = Display())
        display->UpdateGems(Seat(), Gems);
}

void TankView::AddHealth(int amount)
{
    // Healing stays between 0 and MaxHealth: 8 of 10 plus 5 gives 10. A negative MaxHealth counts
    // as 0, because std::clamp needs its lower bound not to exceed the upper one.
    Health = std::clamp(Health + amount, 0, std::max(MaxHealth, 0));
    if (auto* display = Display())
        display->UpdateHealth(Seat(), Health);
}

// ---------------------------------------------------------------- shield

void TankView::ActivateShield()
{
    Engine::Core::Log::Info("TankView | ActivateShield");
    Engine::Scene3D::Renderer* bubble = shield.Get();
    if (bubble == nullptr)
        return;
    bubble->gameObject().SetActive(true);
    // Holding this material is what makes Update scroll the shield's texture.
    _shieldMaterial = OwnMaterial(*bubble);
    // It fades in from alpha 0 over 1 s; the still shield shows its full alpha.
    if (_shieldMaterial)
        _shieldMaterial->SetColor({0.24f, 0.68f, 1, 0.8f});
    // The crown is given the bubble's first material, so it looks like the bubble; a bubble
    // without materials leaves the crown with its own.
    if (Engine::Scene3D::Renderer* crown = shieldHead.Get()) {
        crown->gameObject().SetActive(true);
        if (!bubble->sharedMaterials.empty())
            crown->SetSharedMaterial(bubble->sharedMaterials.front());
    }
}

void TankView::DamageShield()
{
    // A hit flashes the live shield's "_OverlayColor" to (0, 1, 1, 1) and back: it ends as it
    // was, so the still shield shows nothing.
}

void TankView::DestroyShield()
{
    // Letting go of the material stops the scrolling in Update. The two objects are only switched
    // off, so ActivateShield can show them again.
    _shieldMaterial.reset();
    if (Engine::Scene3D::Renderer* bubble = shield.Get())
        bubble->gameObject().SetActive(false);
    if (Engine::Scene3D::Renderer* crown = shieldHead.Get())
        crown->gameObject().SetActive(false);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        if (GameObject* pulse = ObjectManager::CreateEffect(registry->landmineRadarEffect, transform().GetPosition()))
            TintEffect(*pulse, {0.24f, 0.68f, 1, 1});
}

// ---------------------------------------------------------------- engine, wobble, trail

void TankView::SetEngineVolume(float volume, float duration)
{
    static_cast<void>(duration); // the fade's length, once it is a tween
    Engine::Audio::AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    const SoundManager* player = SoundManager::Instance.Get();
    // The mute state is read at each call, so a change of it reaches the engine with the next
    // volume change. Without a sound manager the engine counts as not muted.
    const bool muted = player != nullptr && player->IsMuted;
    // The volume is a share of the player's effects setting: an idle 0.16 at a setting of 0.5
    // plays at 0.08.
    source->SetVolume(muted ? 0.0f : volume * ClientSettings::SfxVolume());
}

void TankView::SetEnginePitch(float pitch, float duration)
{
    static_cast<void>(duration);
    if (Engine::Audio::AudioSource* source = audioSource.Get())
        source->SetPitch(pitch);
}

void TankView::StartMovementAnimation()
{
    // The wobble of hull and turret swings about the rest pose; it ends at rest.
    StopMovementAnimation();
}

// Puts hull and turret back to the positions Initialize recorded. Their rotations return to
// identity, so the template must have both parts unrotated at rest.
void TankView::StopMovementAnimation()
{
    if (GameObject* hull = tankHull.Get()) {
        hull->transform().localPosition = _tankHullOriginalPos;
        hull->transform().localRotation = Quaternion::Identity();
    }
    if (GameObject* turret = tankTurret.Get()) {
        turret->transform().localPosition = _tankTurretOriginalPos;
        turret->transform().localRotation = Quaternion::Identity();
    }
}

void TankView::SetTankTrail(bool status)
{
    if (Engine::Scene::TrailRenderer* trail = tracksTrail.Get())
        trail->emitting = status;
}

// Called with 12 for a drive, 8 for a turn and 3 for idling; a tank without exhaust particles
// ignores it.
void TankView::SetExhaustRate(float rate)
{
    if (Engine::Scene::ParticleSystem* exhaust = exhaustPipeParticles.Get())
        exhaust->rateOverTime = rate;
}

void TankView::Update()
{
    if (_shieldMaterial) {
        // The offset grows by 0.5 a second on both axes, so the texture slides diagonally and has
        // moved by 1 after 2 s. It is not reset when a shield ends, and the next one carries on
        // from there.
        _shieldMaterialOffset += 0.5f * Engine::Core::Time::deltaTime;
        _shieldMaterial->SetVector(MainTexSt, {5, 5, _shieldMaterialOffset, _shieldMaterialOffset});
    }
    if (_renderCamera)
        if (GameObject* holder = cameraOffset.Get())
            holder->transform().SetRotation(Quaternion::Euler(0, 220, 0));
}

} // namespace Views
