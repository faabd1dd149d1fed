#include "Match/Views/TankView.h"

#include "Content/SceneTemplates.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioTweens.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/OwnedTask.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Animation.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"
#include "GameCore/Shared/GameSettings.h"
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
using Engine::Core::WaitForSeconds;
using Managers::ObjectManager;
using Managers::SoundManager;
using Utilities::Extensions;

namespace {

Match::Targets::IHeadsUpDisplay* Display() { return Match::Targets::HeadsUpDisplay::Get(); }

// The tile after `index` on the looped track.
TileView* NextTile(int index)
{
    const auto tiles = ObjectManager::Tiles();
    return tiles.Empty() ? nullptr : tiles[(index + 1) % tiles.Count()];
}

Task<void> Nothing() { co_return; }

Task<void> CompleteAfter(Engine::Tween::Tween tween, float seconds)
{
    Engine::Core::Delay wait(seconds);
    co_await wait;
    tween.Complete();
}

} // namespace

int TankView::Seat() const
{
    const Managers::PlayerViewManager* seat = PlayerViewManager.Get();
    return seat != nullptr ? seat->Index : -1;
}

void TankView::Bind()
{
    GameObject& self = gameObject();
    if (!tankHull)
        tankHull = self.FindChild("Hull");
    if (!tankTurret)
        tankTurret = self.FindChild("Turret");
    if (!weapon && tankTurret) {
        Weapon* turret = tankTurret->GetComponent<Weapon>();
        weapon = turret != nullptr ? turret : &tankTurret->AddComponent<Weapon>();
    }
    if (Weapon* turret = weapon.Get()) {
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
    if (!_parachuteAnimation && parachute)
        _parachuteAnimation = parachute->GetComponent<Engine::Scene::Animation>();
    if (!_renderCameraTransform)
        _renderCameraTransform = cameraOffset;
}

void TankView::Initialize(const GameCore::Shared::DTO::PieceData& pieceData, Managers::PlayerViewManager& playerViewManager)
{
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
    if (tankHull)
        _tankHullOriginalPos = tankHull->transform().localPosition;
    if (tankTurret)
        _tankTurretOriginalPos = tankTurret->transform().localPosition;
    if (parachute)
        if (auto* canopy = parachute->GetComponent<Engine::Scene3D::MeshRenderer>())
            if (auto* material = canopy->GetMaterial())
                material->SetColor(SecondColor, playerViewManager.ColorRGB);
    _tracksMaterials.clear();
    for (const auto& entry : tracksRenderers)
        if (auto* renderer = entry.Get())
            for (auto& material : OwnMaterials(*renderer))
                _tracksMaterials.push_back(material);
    SetEngineVolume(0, 0);
    SetEngineVolume(0.6f, 1);
}

void TankView::Tint()
{
    const Managers::PlayerViewManager* seat = PlayerViewManager.Get();
    const Color colour = seat != nullptr ? seat->ColorRGB : Color::White();
    _renderers.clear();
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (auto& material : OwnMaterials(*renderer)) {
            if (!material)
                continue;
            if (material->name.find("XRay") != std::string::npos)
                material->SetColor(XRayColor, {colour.r * 2, colour.g * 2, colour.b * 2, colour.a * 2});
            if (material->name.find("Tank Body") != std::string::npos)
                material->SetColor(colour);
            _renderers.push_back({material, material->GetColor()});
        }
}

Vector3 TankView::StandPoint(const TileView& tile) const { return tile.GetTankPosition() + Vector3{0, tileOffsetY, 0}; }

// ---------------------------------------------------------------- spawn

void TankView::SetVisible(bool visible)
{
    if (!visible) {
        hidden.clear();
        for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
            if (renderer->Enabled()) {
                renderer->SetEnabled(false);
                hidden.emplace_back(renderer);
            }
        return;
    }
    for (const auto& entry : hidden)
        if (auto* renderer = entry.Get())
            renderer->SetEnabled(true);
    hidden.clear();
}

Task<void> TankView::Spawn(Ref<TileView> tile) { return Engine::Core::Owned(*this, SpawnEnumerator(std::move(tile))); }

Task<void> TankView::SpawnEnumerator(Ref<TileView> tile)
{
    SetTankTrail(false);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        registry->CreateCarrierAirplane();
    SoundManager::PlaySound("TankSpawn", 1);
    SetVisible(false);
    {
        WaitForSeconds delay(GameCore::Shared::GameSettings::Instance().TankSpawnDelay);
        co_await delay;
    }
    TileView* target = tile.Get();
    if (target == nullptr) {
        // The board went while the airplane flew: nothing to land on.
        SetVisible(true);
        co_return;
    }
    if (auto* display = Display())
        display->UpdateHealth(Seat(), Health);
    CurrentTile = target;
    SetIndex(target->Index());
    const Vector3 p = StandPoint(*target);
    transform().SetPosition(p);
    if (TileView* next = NextTile(target->Index()))
        LookAlong(transform(), Extensions::WithY(StandPoint(*next), p.y) - p);
    transform().SetPosition({p.x, 10, p.z});
    SetVisible(true);
    Tasks().Spawn(Utilities::Utils::After(0.3f, [canopy = parachute] {
        if (GameObject* shown = canopy.Get())
            shown->SetActive(true);
    }));
    SoundManager::PlaySound("SpawnDialogue", 1);
    {
        auto high = Engine::Tween::Move(transform(), {p.x, 3, p.z}, 0.15f * Times.SpawnDuration).SetEase(Engine::Tween::Ease::Linear).Await();
        co_await high;
        auto low = Engine::Tween::Move(transform(), p, 0.6f * Times.SpawnDuration).SetEase(Engine::Tween::Ease::Linear).Await();
        co_await low;
    }
    if (ObjectManager* registry = ObjectManager::Instance.Get()) {
        auto& landing = Type == GameCore::Shared::PieceType::RegularTank ? registry->tankLandingEffect
                        : Type == GameCore::Shared::PieceType::BigTank   ? registry->tankLandingBigEffect
                                                                         : registry->tankLandingSmallEffect;
        ObjectManager::CreateEffect(landing, transform().GetPosition());
    }
    SetTankTrail(true);
    if (Engine::Scene::Animation* clip = _parachuteAnimation.Get())
        clip->Play(Content::SceneTemplates::ParachuteLandClip);
    {
        WaitForSeconds packing(0.25f * Times.SpawnDuration);
        co_await packing;
    }
    if (GameObject* canopy = parachute.Get())
        canopy->SetActive(false);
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
    CompleteMovement();
    Engine::Tween::Kill(transform());
    CurrentTile = &currentTile;
    SetIndex(currentTile.Index());
    Tasks().Spawn(MoveToEnumerator(&currentTile, &targetTile));
}

void TankView::ScrollTracks()
{
    const float dt = Engine::Core::Time::deltaTime;
    _tracksXOffset -= 10 * dt;
    for (const auto& material : _tracksMaterials)
        material->SetTextureOffset(MainTex, {_tracksXOffset, 0});
    for (const auto& entry : wheels)
        if (GameObject* wheel = entry.Get())
            wheel->transform().Rotate({360 * dt, 0, 0}, Engine::Core::Space::Self);
}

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
    // The end is the tween's completion, so that completing the step from a newer one leaves the
    // tank on this step's tile before the newer one starts.
    _movementTween = Engine::Tween::Move(transform(), StandPoint(*target), Times.MovementDuration)
                         .SetEase(Engine::Tween::Ease::Linear)
                         .OnUpdate([this] { ScrollTracks(); })
                         .OnComplete([this, targetTile] { EndStep(targetTile.Get()); });
    // The round-action player waits for the step on the wall clock; the step ends by the same
    // clock at the latest, so a round never ends with its last step a frame short of its tile.
    Tasks().Spawn(CompleteAfter(_movementTween, Times.MovementDuration));
    auto step = _movementTween.Await();
    co_await step;
}

void TankView::EndStep(TileView* targetTile)
{
    if (targetTile != nullptr) {
        CurrentTile = targetTile;
        SetIndex(targetTile->Index());
    }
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
    SetEngineVolume(1, 0.2f);
    // Facing the tile the tank stands on has no direction: the heading stays.
    const Quaternion heading = FacingAlong(transform(), StandPoint(*target) - transform().GetPosition());
    _movementTween = Engine::Tween::Rotate(transform(), heading, Times.RotationDuration).OnComplete([this] {
        SetExhaustRate(3);
        SetEngineVolume(0.16f, 0.2f);
    });
    auto turn = _movementTween.Await();
    co_await turn;
}

void TankView::ForceUpdateIndex(int index)
{
    // An index from an event: -1 (none) or any index off the track changes nothing.
    if (TrackTile(index) == nullptr)
        return;
    snap.Stop();
    snap = Extensions::After(this, 0.01f, [this, index] { Snap(index); });
}

void TankView::ForceUpdate(const GameCore::Shared::DTO::PieceData& piece)
{
    Health = piece.Health;
    MaxHealth = piece.MaxHealth;
    Gems = piece.Gems;
    Damage = piece.Damage;
    SetIndex(piece.Index);
    ForceUpdateIndex(piece.Index);
}

void TankView::Snap(int index)
{
    TileView* tile = TrackTile(index);
    if (tile == nullptr)
        return;
    CompleteMovement();
    SetIndex(index);
    // The highlight of the reachable tiles reads CurrentTile: it moves with the snap.
    CurrentTile = tile;
    transform().SetPosition(StandPoint(*tile));
    // The turn is started and completed at once: the tank faces away from the previous tile.
    if (index != 0)
        if (TileView* previous = TrackTile(index - 1))
            transform().SetRotation(FacingAlong(transform(), transform().GetPosition() - StandPoint(*previous)));
}

// ---------------------------------------------------------------- fight

Task<void> TankView::Shoot(Ref<GameObject> target, int damage, bool quickShoot)
{
    if (Weapon* turret = weapon.Get())
        return turret->Shoot(std::move(target), damage, quickShoot);
    return Nothing();
}

void TankView::OnDamage(int damage)
{
    Health -= damage;
    Engine::Tween::ShakeSettings position;
    position.strength = {0.05f, 0.05f, 0.05f};
    position.vibrato = 15;
    Engine::Tween::ShakePosition(transform(), 0.5f, position);
    if (GameObject* turret = tankTurret.Get()) {
        Engine::Tween::ShakeSettings rotation = position;
        rotation.strength = {40, 40, 0};
        Engine::Tween::ShakeRotation(turret->transform(), 0.5f, rotation);
    }
    for (const MaterialRecord& record : _renderers) {
        Engine::Render::Material* material = record.material.get();
        auto get = [material] { return material->GetColor(); };
        auto set = [material](Color c) { material->SetColor(c); };
        Engine::Tween::Sequence flash;
        flash.Append(Engine::Tween::To<Color>(record.material, get, set, Color{1, 0, 0, 1}, 0.1f))
            .Append(Engine::Tween::To<Color>(record.material, get, set, record.color, 0.1f))
            .SetTarget(record.material);
    }
    if (ObjectManager* registry = ObjectManager::Instance.Get()) {
        AttachedEffect(registry->tankDamageEffect, transform().GetPosition(), gameObject());
        AttachedEffect(registry->tankSmokeEffect, transform().GetPosition(), gameObject());
    }
    if (auto* display = Display())
        display->UpdateHealth(Seat(), Health);
}

void TankView::OnDestruct()
{
    if (destructing)
        return;
    destructing = true;
    ObjectManager::Unregister(*this);
    Tasks().Spawn(DestructEnumerator());
}

Task<void> TankView::DestructEnumerator()
{
    {
        WaitForSeconds wait(Times.DestroyDuration);
        co_await wait;
    }
    LaunchParts();
    if (auto* exhaust = exhaustPipeParticles.Get())
        exhaust->Stop();
    // The materials as they are now: a renderer may have been given another since the tint
    // (the shield's crown), which frees the one recorded then.
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (auto* material : renderer->GetMaterials())
            if (material->name.find("XRay") != std::string::npos)
                material->SetFloat(XRay, 0);
    // The phone vibrates here when the match fills the screen; the desktop has nothing to shake.
    Managers::CameraManager::CameraShake(0.6f, 0.4f, 12);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->tankExplosionEffect, transform().GetPosition());
    SoundManager::PlaySound("TankExplosion", 1);
    GameObject::Destroy(gameObject());
}

void TankView::LaunchParts()
{
    const int layer = Engine::Core::Layers::NameToLayer(Content::SceneTemplates::TanksPartsLayer);
    ObjectManager* registry = ObjectManager::Instance.Get();
    // A wreck's turret neither idles nor fires.
    if (Weapon* turret = weapon.Get())
        GameObject::Destroy(*turret);
    StopMovementAnimation();
    for (const auto& entry : tankParts) {
        GameObject* part = entry.Get();
        if (part == nullptr)
            continue;
        Engine::Tween::Kill(part->transform());
        // Sized while it still hangs in the tank's tree.
        const auto box = PartBounds(*part);
        part->SetParent(nullptr);
        if (layer >= 0)
            Extensions::SetLayer(*part, Content::SceneTemplates::TanksPartsLayer, true);
        auto* body = part->GetComponent<Engine::Physics::Rigidbody>();
        if (body == nullptr)
            body = &part->AddComponent<Engine::Physics::Rigidbody>();
        if (part->GetComponent<Engine::Physics::Collider>() == nullptr) {
            auto& collider = part->AddComponent<Engine::Physics::BoxCollider>();
            collider.center = box.center;
            collider.size = box.Size();
        }
        if (registry != nullptr)
            AttachedEffect(registry->partFireEffect, part->transform().GetPosition(), *part);
        const Engine::Core::Vector2 circle = Engine::Core::CosmeticRandom::InsideUnitCircle();
        const float across = circle.Length() > 1e-6f ? circle.x / circle.Length() : 1.0f;
        body->AddForce({across, 10, 0}, Engine::Physics::ForceMode::Impulse);
        const Vector3 spin{Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f), Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f),
                           Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f)};
        body->AddTorque(spin * 0.34f, Engine::Physics::ForceMode::Impulse);
        // The part outlives the tank: its own body is the owner of its end.
        Extensions::After(body, PartsLifetime, [part = Ref<GameObject>(part)] {
            if (GameObject* gone = part.Get())
                GameObject::Destroy(*gone);
        });
        flyingParts.emplace_back(part);
    }
}

void TankView::AddGems(int amount)
{
    Gems += amount;
    if (auto* display = Display())
        display->UpdateGems(Seat(), Gems);
}

void TankView::AddHealth(int amount)
{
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
    _shieldMaterial = OwnMaterial(*bubble);
    if (_shieldMaterial) {
        Engine::Render::Material* material = _shieldMaterial.get();
        material->SetColor({0.24f, 0.68f, 1, 0});
        Engine::Tween::Fade(
            _shieldMaterial, [material] { return material->GetColor(); }, [material](Color c) { material->SetColor(c); }, 0.8f, 1);
    }
    if (Engine::Scene3D::Renderer* crown = shieldHead.Get()) {
        crown->gameObject().SetActive(true);
        if (!bubble->sharedMaterials.empty())
            crown->SetSharedMaterial(bubble->sharedMaterials.front());
    }
}

void TankView::DamageShield()
{
    if (!_shieldMaterial)
        return;
    Engine::Render::Material* material = _shieldMaterial.get();
    const int overlay = Engine::Render::Material::Ids().OverlayColor;
    Engine::Tween::To<Color>(
        _shieldMaterial, [material, overlay] { return material->GetColor(overlay); },
        [material, overlay](Color c) { material->SetColor(overlay, c); }, Color{0, 1, 1, 1}, 0.1f)
        .SetLoops(2, Engine::Tween::LoopType::Yoyo);
}

void TankView::DestroyShield()
{
    if (_shieldMaterial)
        Engine::Tween::Kill(_shieldMaterial);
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
    _audioVolumeTween.Kill();
    Engine::Audio::AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    const SoundManager* player = SoundManager::Instance.Get();
    const bool muted = player != nullptr && player->IsMuted;
    const float level = muted ? 0.0f : volume * ClientSettings::SfxVolume();
    // A level set outright (the first one, before the fade in) is not a fade of no length.
    if (duration <= 0) {
        source->SetVolume(level);
        return;
    }
    _audioVolumeTween = Engine::Audio::FadeVolume(*source, level, duration);
}

void TankView::SetEnginePitch(float pitch, float duration)
{
    _audioPitchTween.Kill();
    if (Engine::Audio::AudioSource* source = audioSource.Get())
        _audioPitchTween = Engine::Audio::TweenPitch(*source, pitch, duration);
}

void TankView::StartMovementAnimation()
{
    StopMovementAnimation();
    if (GameObject* turret = tankTurret.Get()) {
        turret->transform().SetLocalEulerAngles({-2, 0, -2});
        _tankTurretTween = Engine::Tween::RotateLocal(turret->transform(), Vector3{2, 0, 2}, 0.05f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
    if (GameObject* hull = tankHull.Get()) {
        hull->transform().SetLocalEulerAngles({-5, 0, 0});
        _tankHullTween = Engine::Tween::RotateLocal(hull->transform(), Vector3{5, 0, 0}, 0.03f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
}

void TankView::StopMovementAnimation()
{
    _tankHullTween.Kill();
    _tankTurretTween.Kill();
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

void TankView::SetExhaustRate(float rate)
{
    if (Engine::Scene::ParticleSystem* exhaust = exhaustPipeParticles.Get())
        exhaust->rateOverTime = rate;
}

void TankView::Update()
{
    if (_shieldMaterial) {
        _shieldMaterialOffset += 0.5f * Engine::Core::Time::deltaTime;
        _shieldMaterial->SetVector(MainTexSt, {5, 5, _shieldMaterialOffset, _shieldMaterialOffset});
    }
    if (_renderCamera)
        if (GameObject* holder = _renderCameraTransform.Get())
            holder->transform().SetRotation(Quaternion::Euler(0, 220, 0));
}

} // namespace Views
