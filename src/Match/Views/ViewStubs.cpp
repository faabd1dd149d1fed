// Minimal bodies of the board views while their implementations land; each class moves to its
// own source file.

#include "Match/Managers/DecorativeEventsManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/Cards/ExplosiveTank.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/GameBoardView.h"
#include "Match/Views/Prizes/CrystalRewardView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/Prizes/NewPrizeBoxView.h"
#include "Match/Views/Prizes/PrizeBoxView.h"
#include "Match/Views/Traps/LandMineView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Weapon.h"

#include <stdexcept>

namespace {
// Being [[noreturn]], it can stand as the whole body of a function that returns a reference, with
// no return statement after it. The logic_error travels up to whoever asked for the object.
[[noreturn]] void NotYet() { throw std::logic_error("not built yet"); }
} // namespace

namespace Managers {
// Empty by value, so a caller's loop over the result runs zero times and needs no null test.
std::vector<Views::Interfaces::IThingView*> ObjectManager::Things() { return {}; }
// With no tiles, TrackTile gives null for any index, 0 included (0 < 0 is false), and a caller
// such as Weapon::HitPoint falls back on the target's own position.
GameCore::Shared::ReadOnlyList<Views::TileView*> ObjectManager::Tiles() { return {}; }
GameCore::Shared::ReadOnlyList<Views::TankView*> ObjectManager::Pieces() { return {}; }
GameCore::Shared::ReadOnlyList<Views::Interfaces::DestructibleView*> ObjectManager::Destructibles() { return {}; }
GameCore::Shared::ReadOnlyList<Views::Traps::TrapView*> ObjectManager::Traps() { return {}; }
GameCore::Shared::ReadOnlyList<Views::Prizes::PrizeView*> ObjectManager::Prizes() { return {}; }
std::vector<Views::ClaimableView*> ObjectManager::Claimables() { return {}; }
// An empty seat list means that an owner id of 0 or more matches nobody: LandMineView::Initialize
// then returns before it tints the mine or asks for the radar effect.
std::vector<PlayerViewManager*> ObjectManager::Players() { return {}; }
// The list is not kept, so Players() is still empty after this call.
void ObjectManager::SetPlayers(const std::vector<PlayerViewManager*>&) {}
void ObjectManager::RegisterThing(Engine::Core::Component&, Views::Interfaces::IThingView&) {}
// The creators that return a reference have no null to hand back, so they throw. A caller that can
// go on without the object has to catch the logic_error.
Views::Prizes::PrizeView& ObjectManager::CreatePrizeBox(int, Views::TileView&) { NotYet(); }
Views::Prizes::CrystalView& ObjectManager::CreateCrystal(int, Views::TileView&, float) { NotYet(); }
Views::Traps::LandMineView& ObjectManager::CreateLandMine(const GameCore::Shared::DTO::TrapData&, Views::TileView&) { NotYet(); }
Views::TankView& ObjectManager::CreateTank(const GameCore::Shared::DTO::PieceData&, PlayerViewManager&) { NotYet(); }
Views::DroneView& ObjectManager::CreateDrone(int, PlayerViewManager&, GameCore::Shared::DroneViewType) { NotYet(); }
Views::ClaimableView& ObjectManager::CreateGem(int, Engine::Core::Vector3, Views::TileView&) { NotYet(); }
Views::ClaimableView& ObjectManager::CreateHealth(int, Engine::Core::Vector3, Views::TileView&) { NotYet(); }
Views::ClaimableView& ObjectManager::CreateShield(int, Engine::Core::Vector3, Views::TileView&) { NotYet(); }
Views::Cards::ExplosiveTank& ObjectManager::CreateExplosiveTank(int, int) { NotYet(); }
Views::Cards::BarricadeView& ObjectManager::CreateBarricade(const GameCore::Shared::DTO::BarricadeData&) { NotYet(); }
// These three return pointers, so null can say that nothing was made and no exception is needed;
// callers must test the result.
Engine::Core::GameObject* ObjectManager::CreateGemMagnet(int) { return nullptr; }
Engine::Core::GameObject* ObjectManager::CreateRangedShotScope(int) { return nullptr; }
Engine::Core::GameObject* ObjectManager::CreateCarrierAirplane() { return nullptr; }
void ObjectManager::DestroyPrize(Views::Prizes::PrizeView&) {}
// LandMineView::Activate makes this its last step, after the sound, the camera shake and the blast
// effect, and touches no member of the mine afterwards. Keep that order, since the call is handed
// the mine itself.
void ObjectManager::DestroyLandMine(Views::Traps::LandMineView&) {}
void ObjectManager::DestroyObject(Views::Interfaces::IThingView&) {}
// Null is an ordinary answer here: AttachedEffect tests for it before setting the parent and
// passes it on, while the land mine and the weapon ignore the result.
Engine::Core::GameObject* ObjectManager::CreateEffect(EffectPrefab&, Engine::Core::Vector3) { return nullptr; }
// Unlike CreateEffect this returns a reference, so it throws where the other answers null.
Engine::Core::GameObject& ObjectManager::Instantiate(const std::string&, Engine::Core::Vector3, Engine::Core::GameObject*) { NotYet(); }
// Until this has run, Instance.Get() may be null. The land mine and the weapon test for that
// before they read an effect from the registry, and skip the effect when there is none. A second
// manager that wakes later takes the first one's place.
void ObjectManager::Awake() { Instance = this; }
void ObjectManager::OnDestroy() {}

// White whatever colour is passed, so players cannot be told apart by this value.
Engine::Core::Color PlayerViewManager::ColorOf(GameCore::Shared::PlayerColor) { return Engine::Core::Color::White(); }
void PlayerViewManager::Initialize(const GameCore::Shared::DTO::PlayerData&) {}
void PlayerViewManager::CreatePiece(const GameCore::Shared::DTO::PieceData&, Views::TileView&) {}

Engine::Core::GameObject* DecorativeEventsManager::SpawnAirplane() { return nullptr; }
void DecorativeEventsManager::Start() {}
void DecorativeEventsManager::Update() {}
} // namespace Managers

namespace Views {
// Null stands for no environment, so a caller must test it before reading from it.
const GameEnvironment* GameBoardView::Environment() const { return nullptr; }
float GameBoardView::InitializeGameBoard(const GameCore::Shared::DTO::LevelData&) { return 0; }
std::vector<GameCore::XY> GameBoardView::GetOccupiedTiles(GameCore::XY, DecorativeSize) { return {}; }
std::vector<GameEnvironment> GameBoardView::DefaultEnvironments() { return {}; }

std::vector<Interfaces::DestructibleView*> TileView::Destructibles() const { return {}; }
void TileView::Initialize(int, int, float, GameCore::XY) {}
// The three position getters return a default-constructed vector, the same for any tile, so they
// do not tell two tiles apart.
Engine::Core::Vector3 TileView::GetItemPosition() const { return {}; }
Engine::Core::Vector3 TileView::GetTankPosition() const { return {}; }
Engine::Core::Vector3 TileView::GetRandomItemPosition() { return {}; }
// The optional has three states (empty, false, true), and an implementation has to tell empty from
// false; here none of them has an effect.
void TileView::Highlight(std::optional<bool>, const Managers::PlayerViewManager&, int) {}
void TileView::UnHighlight() {}
void TileView::OnClick() {}
void TileView::ShowTileCrack() {}
void TileView::LoadClaimables(const std::vector<GameCore::Shared::DTO::ClaimableData>&) {}
// The three loaders below return references, so they throw just as ObjectManager's creators do.
Prizes::PrizeView& TileView::LoadPrizeBox(int) { NotYet(); }
Prizes::CrystalView& TileView::LoadCrystal(int, float) { NotYet(); }
Traps::LandMineView& TileView::LoadLandMine(const GameCore::Shared::DTO::TrapData&) { NotYet(); }
void TileView::Bind() {}

void TankView::Initialize(const GameCore::Shared::DTO::PieceData&, Managers::PlayerViewManager&) {}
// The co_return is what makes this body a coroutine. Without it the function would run off its end
// with no Task to return, which is undefined behaviour. An awaiting caller simply carries on.
Engine::Core::Task<void> TankView::Spawn(Engine::Core::Ref<TileView>) { co_return; }
void TankView::EnableRenderCamera() {}
void TankView::MoveTo(TileView&, TileView&) {}
void TankView::RotateTowards(TileView&) {}
// The target is a Ref taken by value: the coroutine keeps its own copy, which stays valid after
// the caller's variable is gone. The object it names may still disappear, so code that waits must
// read the Ref again.
Engine::Core::Task<void> TankView::Shoot(Engine::Core::Ref<Engine::Core::GameObject>, int, bool) { co_return; }
void TankView::OnDamage(int) {}
void TankView::OnDestruct() {}
void TankView::AddGems(int) {}
void TankView::AddHealth(int) {}
void TankView::ActivateShield() {}
void TankView::DamageShield() {}
void TankView::DestroyShield() {}
void TankView::ForceUpdateIndex(int) {}
void TankView::ForceUpdate(const GameCore::Shared::DTO::PieceData&) {}
void TankView::SetEngineVolume(float, float) {}
void TankView::SetEnginePitch(float, float) {}
void TankView::StartMovementAnimation() {}
void TankView::StopMovementAnimation() {}
void TankView::SetTankTrail(bool) {}
// Unlike MoveTo, which takes tiles by reference and returns nothing, this takes Refs and gives a
// task, so a caller can await the end of the move.
Engine::Core::Task<void> TankView::MoveToEnumerator(Engine::Core::Ref<TileView>, Engine::Core::Ref<TileView>) { co_return; }
Engine::Core::Task<void> TankView::RotateTowardsEnumerator(Engine::Core::Ref<TileView>) { co_return; }
Engine::Core::Vector3 TankView::StandPoint(const TileView&) const { return {}; }
void TankView::Bind() {}
void TankView::Update() {}

Engine::Core::Task<void> Weapon::Shoot(Engine::Core::Ref<Engine::Core::GameObject>, int, bool) { co_return; }
Engine::Core::Task<void> Weapon::ShootBullet(Engine::Core::Ref<Engine::Core::GameObject>) { co_return; }
void Weapon::PlayShootingAnimation() {}
void Weapon::SetRandomRotationActive(bool) {}
void Weapon::SetRandomRotationInterval() {}
void Weapon::KillAnimations() {}
Engine::Core::Vector3 Weapon::HitPoint(const Engine::Core::GameObject&) { return {}; }
void Weapon::Start() {}
void Weapon::Update() {}

void DroneView::Initialize(int, Managers::PlayerViewManager&) {}
void DroneView::Lift(TankView&) {}
void DroneView::Drop() {}
void DroneView::MoveTo(Engine::Core::Vector3) {}
void DroneView::Bind() {}
void DroneView::Update() {}

// Taking a Ref rather than a plain reference lets the claimer vanish without leaving the item a
// dangling address.
void ClaimableView::OnClaimed(Engine::Core::Ref<Engine::Core::GameObject>) {}
void ClaimableView::AnimateItemBounce() {}
void ClaimableView::UpdateTrailSize() {}
void ClaimableView::FollowTarget(Engine::Core::Ref<Engine::Core::GameObject>) {}
void ClaimableView::BreakAndClaim(Engine::Core::Ref<Engine::Core::GameObject>) {}
// A factor of 1 leaves the size as it is, whether the count is 1 or 10.
float ClaimableView::MergedScale(int) { return 1; }
void ClaimableView::Remove() {}
void ClaimableView::Update() {}
} // namespace Views

namespace Views::Prizes {
void PrizeView::OnDamage(int) {}
void PrizeView::OnDestruct() {}
void PrizeView::Initialize(int, int) {}
void PrizeBoxView::OnDamage(int) {}
void PrizeBoxView::OnDestruct() {}
void PrizeBoxView::Initialize(int, int) {}
void NewPrizeBoxView::OnDestruct() {}
void NewPrizeBoxView::Initialize(int, int) {}
void NewPrizeBoxView::Bind() {}
void NewPrizeBoxView::Update() {}
void CrystalView::OnDamage(int) {}
void CrystalView::OnDestruct() {}
void CrystalView::Initialize(int, int) {}
// The charge is dropped, so a value passed here cannot be read back later.
void CrystalView::SetCharge(float) {}
void CrystalRewardView::SetReward(Engine::Core::Ref<Engine::Core::GameObject>, int) {}
void CrystalRewardView::Hide() {}
void CrystalRewardView::LateUpdate() {}
} // namespace Views::Prizes

namespace Views::Traps {
Engine::Core::Task<void> TrapView::Activate() { co_return; }
void LandMineView::Initialize(int, int, int) {}
Engine::Core::Task<void> LandMineView::Activate() { co_return; }
} // namespace Views::Traps

namespace Views::Cards {
void BarricadeView::Initialize(int, int) {}
void BarricadeView::OnDamage(int) {}
void BarricadeView::OnDestruct() {}
// A constant 1.5 that depends on no barricade's state, so two calls agree.
float BarricadeView::PopInDelay() { return 1.5f; }
void ExplosiveTank::Initialize(int, int) {}
void ExplosiveTank::MoveTo(TileView&, TileView&) {}
void ExplosiveTank::RotateTowards(TileView&) {}
// Takes the destination alone, where MoveTo above is given two tiles.
Engine::Core::Task<void> ExplosiveTank::MoveToEnumerator(Engine::Core::Ref<TileView>) { co_return; }
Engine::Core::Task<void> ExplosiveTank::RotateTowardsEnumerator(Engine::Core::Ref<TileView>) { co_return; }
void ExplosiveTank::Bind() {}
} // namespace Views::Cards
