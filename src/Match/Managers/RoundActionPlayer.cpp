/*
 * Plays a round back from a list of JSON texts, one action after another. Play reads each text
 * first as a generic record for its kind and wait time, then ReadAndReact reads it again as the
 * kind's own record and hands it to the matching React, which drives the views, the camera, the
 * sounds and the heads-up display. Steps that must come a little later go through Later, which
 * counts them. The controller is told that the round was shown once, after the last action has
 * ended and no counted step is pending. An action that fails with a standard exception is logged
 * and the next one follows.
 */
#include "Match/Managers/RoundActionPlayer.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Engine/Json/Json.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "Link/ClientData.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Targets/EndScreen.h"
#include "Match/Targets/HeadsUpDisplay.h"
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/Cards/ExplosiveTank.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/Prizes/CrystalRewardView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Traps/LandMineView.h"
#include "Match/Views/Traps/TrapView.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace Managers {

namespace {

using namespace GameCore::Shared::Models::RoundActions;
using GameCore::FormatLog;
using Engine::Core::Ref;

// Given to items the user's seat claims and to a trap that targets the user, children included.
constexpr const char* TankRenderLayer = "VisibleInTankRender";
// How much longer than its own wait a destroyed tank holds the round before its seat lets it go.
constexpr float PieceDestroyExtraWait = 0.1f;
// These delays, in seconds, run beside the round through Later. They don't lengthen the action's
// own wait, so a step may fire while a later action is playing.
constexpr float ClaimInterval = 0.08f;
constexpr float GemMagnetDelay = 0.6f;
constexpr float RangedShotScopeDelay = 0.2f;

// Looked up anew at each use, and null when there is no display; callers test it, so a round plays
// without one.
Match::Targets::IHeadsUpDisplay* Hud() { return Match::Targets::HeadsUpDisplay::Get(); }

// The failure of an action: a lookup that finds nothing, an index off the board.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// The record's class name as the log names it ("PieceMoveData").
template <class Record>
std::string SimpleName()
{
    const std::string& full = Engine::Json::RecordName<Record>();
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// The log line is written only after a successful read. A read that throws leaves the text to
// Play, whose error entry carries the whole JSON.
template <class Record>
Record ReadAs(const std::string& text)
{
    Record record = Engine::Json::Read<Record>(text, Engine::Json::KeyMatch::IgnoreCase);
    Logger::Log("OnRoundPlayed | RoundActions." + SimpleName<Record>() + "\n" + text);
    return record;
}

// Index is the position in registration order, which is track order. With 40 tiles, 39 is the last
// valid index and 40 fails. The snapshot is rebuilt on each call, so the reference is good for
// immediate use but must not be kept across a wait.
Views::TileView& Tile(int index)
{
    const auto tiles = ObjectManager::Tiles();
    if (index < 0 || index >= tiles.Count())
        Fail(FormatLog("No tile {0} on the board ({1} tiles)", index, tiles.Count()));
    return *tiles[index];
}

// The view with that Id, or null.
template <class List>
auto FindByIdOrNull(const List& list, int id)
{
    // The result takes the list's own element type, so one helper serves tanks, traps, prizes and
    // items alike. It is a copy of the view pointer, not a reference into the list, which lets
    // callers pass a temporary snapshot. Empty entries are skipped and the first match wins.
    std::remove_cvref_t<decltype(*std::begin(list))> found = nullptr;
    for (auto* view : list)
        if (view != nullptr && view->Id() == id) {
            found = view;
            break;
        }
    return found;
}

// The view with that Id; the action fails without one.
template <class List>
auto FindById(const List& list, int id, const char* what)
{
    auto* view = FindByIdOrNull(list, id);
    if (view == nullptr)
        Fail(FormatLog("No {0} with Id {1}", what, id));
    return view;
}

Views::TankView& FindTank(int pieceId) { return *FindById(ObjectManager::Pieces(), pieceId, "tank"); }

// A seat by its Index among the controller's seat records.
PlayerViewManager& FindSeat(const GameViewManager& controller, int playerIndex)
{
    for (const auto& seat : controller.Players)
        if (seat && seat->Index == playerIndex)
            return *seat;
    Fail(FormatLog("No seat with Index {0}", playerIndex));
}

// For reactions that make no sense without a tank. The seat's handle also reads as none once the
// view is destroyed, so an action that arrives after the wreck is gone fails here instead of
// touching a dead view.
Views::TankView& TankOf(const PlayerViewManager& seat)
{
    Views::TankView* tank = seat.Piece.Get();
    if (tank == nullptr)
        Fail(FormatLog("Seat {0} has no tank", seat.Index));
    return *tank;
}

// The seat at a position of the controller's seat list (the shield kinds).
PlayerViewManager& SeatAt(const GameViewManager& controller, int playerIndex)
{
    PlayerViewManager* seat = controller.Seat(playerIndex);
    if (seat == nullptr)
        Fail(FormatLog("No seat {0}", playerIndex));
    return *seat;
}

// False for every seat while the user has no in-game id; that test must stay first, since the id
// is dereferenced right after it.
bool IsUsersSeat(const PlayerViewManager& seat) { return ClientData::InGameId && seat.Id == *ClientData::InGameId; }

// The lap's gem multiplier; a table without entries multiplies by 1.
float ItemMultiplier(int cycles)
{
    const auto& multipliers = GameCore::Shared::GameSettings::Instance().ItemMultipliers;
    if (multipliers.empty())
        return 1;
    // Laps beyond the table keep its last entry: with three entries, 5 laps read index 2, and a
    // negative count reads index 0.
    const int last = static_cast<int>(multipliers.size()) - 1;
    return multipliers[static_cast<std::size_t>(std::clamp(cycles, 0, last))];
}

ObjectManager& Registry()
{
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (registry == nullptr)
        Fail("No object registry in the scene");
    return *registry;
}

} // namespace

// The texts are moved into the member before Play starts, because its loop holds references into
// them across waits. BeginRound runs outside the per-action try, so a failure there that the task
// already holds is passed on to whoever constructs the player.
RoundActionPlayer::RoundActionPlayer(GameViewManager& controller, GameCore::Shared::RoundActionTexts roundActions)
    : controller(&controller), texts(std::move(roundActions))
{
    task = Play();
    task.RethrowIfFailed();
}

RoundActionPlayer::~RoundActionPlayer() = default;

// Schedules a step with the controller and counts it until it has run. The callback captures this
// player, so the player must still exist when the step fires. Counting down before the action
// runs, and reporting after it on both paths, means a throwing step cannot hold back the round's
// report, while a step that schedules another one still does.
void RoundActionPlayer::Later(float seconds, const char* what, std::function<void()> action)
{
    ++delayedSteps;
    controller->Later(seconds, what, [this, action = std::move(action)] {
        --delayedSteps;
        try {
            action();
        } catch (...) {
            // A failing step has still run; its failure is the controller's to log.
            ReportIfShown();
            throw;
        }
        ReportIfShown();
    });
}

// Called from the end of Play and after each delayed step, so whichever comes last sends the
// report. For example, if Play ends with two item claims pending, the call from Play returns, as
// does the first claim's, and the second claim's invokes the event. The flag is set before
// invoking, so a handler that leads back here cannot cause a second report.
void RoundActionPlayer::ReportIfShown()
{
    if (!finished || delayedSteps > 0 || reported)
        return;
    reported = true;
    controller->OnRoundActionsPlayed.Invoke(texts);
}

float RoundActionPlayer::ClampWaitTime(float waitTime)
{
    // NaN needs its own test: it compares false with everything, so it would slip past the check
    // for zero or less, and std::min would hand it back. Negative waits become 0 and an infinite
    // one becomes the maximum.
    if (std::isnan(waitTime) || waitTime <= 0)
        return 0;
    return std::min(waitTime, MaximumWaitTime);
}

// Taking typeid through the reference gives the exception's dynamic type, so the log shows the
// class actually thrown and not just std::exception.
std::string RoundActionPlayer::ErrorText(const std::string& actionJson, const std::exception& error)
{
    // The exception's type stands where a managed runtime gives its source; C++ has no stack trace.
    return "An error occured while doing one of the actions.\nActionJson:\n" + actionJson + "\nError:\n" +
           error.what() + "\n" + boost::core::demangle(typeid(error).name()) + "\n";
}

// Remembers the tile where the current player's tank stands before any action moves it; PieceMove
// later gives it to the camera as the second focus point. With no seat, no tank or an index off
// the board it returns quietly, and PieceMove then focuses on the destination alone.
void RoundActionPlayer::BeginRound()
{
    PlayerViewManager* seat = controller->Seat(controller->CurrentPlayerTurn);
    Views::TankView* tank = seat != nullptr ? seat->Piece.Get() : nullptr;
    if (tank == nullptr)
        return;
    const auto tiles = ObjectManager::Tiles();
    if (tank->Index() < 0 || tank->Index() >= tiles.Count())
        return;
    Views::TileView* tile = tiles[tank->Index()];
    startingTile = tile;
    CameraManager::Focus(&tank->transform(), &tile->transform());
}

// ---- the reactions, one per kind ----

template <>
void RoundActionPlayer::React(const PieceMoveData& r)
{
    Views::TankView& tank = TankOf(FindSeat(*controller, r.PlayerIndex));
    tank.MoveTo(Tile(r.CurrentTileIndex), Tile(r.TargetTileIndex));
    Views::TileView* start = startingTile.Get();
    CameraManager::Focus(&Tile(r.DestinationTileIndex).transform(), start != nullptr ? &start->transform() : nullptr);
}

template <>
void RoundActionPlayer::React(const PieceShootData& r)
{
    Views::TankView& tank = FindTank(r.PieceId);
    // The id is optional in the record and must be tested before it is dereferenced. The shot
    // itself runs among the tank's tasks, so the reaction returns at once and the action's wait
    // time paces the round.
    if (!r.DamageableId)
        Fail("The shot names no target (DamageableId is null)");
    Views::Interfaces::DestructibleView& target = *FindById(ObjectManager::Destructibles(), *r.DamageableId, "destructible");
    tank.Tasks().Spawn(tank.Shoot(Ref<Engine::Core::GameObject>(&target.gameObject()), r.Damage, r.QuickShoot));
    CameraManager::Focus(&Tile(target.Index()).transform(), &target.transform());
}

template <>
void RoundActionPlayer::React(const PieceDamageData& r)
{
    Views::TankView& tank = FindTank(r.PieceId);
    // The view's health is first set to the value the record gives for the moment before the hit,
    // so OnDamage doesn't build on a figure that has drifted.
    tank.Health = r.StartHealth;
    tank.OnDamage(r.Damage);
}

template <>
void RoundActionPlayer::React(const PieceDestroyData& r)
{
    PlayerViewManager& seat = FindSeat(*controller, r.PlayerIndex);
    // The display is updated before the tank is looked up, so the seat's gems, multiplier and
    // health are right even when the seat has no tank and the action fails below.
    if (auto* hud = Hud()) {
        if (IsUsersSeat(seat))
            hud->SetNoSignal(true);
        hud->UpdateGems(r.PlayerIndex, r.KeptGems);
        hud->UpdateGemsMultiplier(r.PlayerIndex, 1);
        hud->UpdateHealth(r.PlayerIndex, 0);
        hud->SetTankType(r.PlayerIndex, std::nullopt);
    }
    Views::TankView& tank = TankOf(seat);
    // The crack goes on the tile under the tank, so the tank's index is read before its
    // destruction starts.
    Tile(tank.Index()).ShowTileCrack();
    tank.OnDestruct();
}

template <>
void RoundActionPlayer::React(const PieceRotateData& r)
{
    TankOf(FindSeat(*controller, r.PlayerIndex)).RotateTowards(Tile(r.TargetTileIndex));
}

template <>
void RoundActionPlayer::React(const PieceClaimData& r)
{
    PlayerViewManager& seat = FindSeat(*controller, r.PlayerIndex);
    const Ref<PlayerViewManager> seatHandle = &seat;
    // Items go one after another: the third, with k = 2, is claimed after 0.16 s. All ids are
    // looked up now, though, so an unknown id fails the action while claims already scheduled
    // still run. The steps hold handles, not plain pointers, because an item or seat may be gone
    // when its turn comes.
    for (std::size_t k = 0; k < r.ClaimableIds.size(); ++k) {
        Views::ClaimableView* claimable = FindById(ObjectManager::Claimables(), r.ClaimableIds[k], "claimable");
        // The tank that takes the item is the seat's tank when the item goes, not now.
        Later(static_cast<float>(k) * ClaimInterval, "OnRoundPlayed | PieceClaim",
                          [item = Ref<Views::ClaimableView>(claimable), seatHandle] {
                              if (!item || !seatHandle)
                                  return;
                              Views::TankView* tank = seatHandle->Piece.Get();
                              item->OnClaimed(tank != nullptr ? Ref<Engine::Core::GameObject>(&tank->gameObject())
                                                              : Ref<Engine::Core::GameObject>());
                          });
        if (IsUsersSeat(seat))
            Utilities::Extensions::SetLayer(claimable->gameObject(), TankRenderLayer, true);
    }
}

template <>
void RoundActionPlayer::React(const PieceMovementBlockedData& r)
{
    Views::TankView& tank = FindTank(r.PieceId);
    const PlayerViewManager* seat = tank.PlayerViewManager.Get();
    if (seat == nullptr)
        Fail(FormatLog("Tank {0} has no seat", r.PieceId));
    if (auto* popup = Match::Targets::BlockedPopup::Get())
        popup->Show(seat->ColorRGB);
}

template <>
void RoundActionPlayer::React(const PieceAddHealthData& r)
{
    Views::TankView& tank = FindTank(r.PieceId);
    // The new maximum is stored before the health is added, so AddHealth already runs with it. The
    // display hears of it only when it differs.
    if (r.MaxHealth != tank.MaxHealth) {
        tank.MaxHealth = r.MaxHealth;
        if (auto* hud = Hud(); hud != nullptr && tank.PlayerViewManager)
            hud->SetMaxHealth(tank.PlayerViewManager->Index, r.MaxHealth);
    }
    tank.AddHealth(r.Amount);
}

template <>
void RoundActionPlayer::React(const PieceAddGemData& r)
{
    FindTank(r.PieceId).AddGems(r.Amount);
}

template <>
void RoundActionPlayer::React(const PieceSetPointerData& r)
{
    // Old highlights are cleared before the lookups, so they go even when the seat or tile is not
    // found.
    controller->ResetHighlightedTiles();
    PlayerViewManager& seat = FindSeat(*controller, r.PlayerIndex);
    Tile(r.TileIndex).Highlight(true, seat, r.DiceNumber);
}

template <>
void RoundActionPlayer::React(const PieceCycleData& r)
{
    Views::TankView& tank = FindTank(r.PieceId);
    // Two lap counts are kept apart: the tank's Cycles picks the gem multiplier, while the seat's
    // TotalCycles feeds the display and the progress bar that Play refreshes after this reaction.
    tank.Cycles = r.Cycles;
    const auto seats = ObjectManager::Players();
    const auto found = std::find_if(seats.begin(), seats.end(),
                                    [&](const PlayerViewManager* seat) { return seat != nullptr && seat->Index == r.PlayerIndex; });
    if (found == seats.end())
        Fail(FormatLog("No seat with Index {0} in the registry", r.PlayerIndex));
    PlayerViewManager& seat = **found;
    seat.TotalCycles = r.TotalCycles;
    ObjectManager& registry = Registry();
    // The effect may be null, for instance inside its cooldown. When there is one, it is hung on
    // the tank so that it travels with it.
    if (Engine::Core::GameObject* effect = ObjectManager::CreateEffect(registry.levelUpEffect, tank.transform().GetPosition()))
        effect->SetParent(&tank.gameObject());
    if (auto* hud = Hud()) {
        hud->OnPieceTurn(seat.Index, seat.TotalCycles);
        const int tankSeat = tank.PlayerViewManager ? tank.PlayerViewManager->Index : seat.Index;
        hud->UpdateGemsMultiplier(tankSeat, ItemMultiplier(tank.Cycles));
    }
}

// In the three shield reactions a missing seat fails the action, but a seat without a tank is
// passed over, as there is nothing left to show the shield on.
template <>
void RoundActionPlayer::React(const PieceActivateShieldData& r)
{
    if (Views::TankView* tank = SeatAt(*controller, r.PlayerIndex).Piece.Get())
        tank->ActivateShield();
}

template <>
void RoundActionPlayer::React(const PieceDamageShieldData& r)
{
    if (Views::TankView* tank = SeatAt(*controller, r.PlayerIndex).Piece.Get())
        tank->DamageShield();
}

template <>
void RoundActionPlayer::React(const PieceDestroyShieldData& r)
{
    if (Views::TankView* tank = SeatAt(*controller, r.PlayerIndex).Piece.Get())
        tank->DestroyShield();
}

template <>
void RoundActionPlayer::React(const DamageableDamageData& r)
{
    // A target that is no longer registered is ignored here, whereas destroying an unknown target,
    // below, fails the action.
    if (auto* target = FindByIdOrNull(ObjectManager::Destructibles(), r.DamageableId)) {
        target->Health = r.StartHealth;
        target->OnDamage(r.Damage);
    }
}

template <>
void RoundActionPlayer::React(const DestructibleDestroyData& r)
{
    Views::Interfaces::DestructibleView& target = *FindById(ObjectManager::Destructibles(), r.DestructibleId, "destructible");
    // The reward label belongs to the controller and not to the crystal, so it has to be hidden
    // separately when the destroyed target is a crystal.
    if (dynamic_cast<Views::Prizes::CrystalView*>(&target) != nullptr)
        if (auto* label = controller->crystalRewardView.Get())
            label->Hide();
    target.OnDestruct();
}

template <>
void RoundActionPlayer::React(const DroneLiftPieceData& r)
{
    PlayerViewManager& owner = FindSeat(*controller, r.DroneOwnerIndex);
    PlayerViewManager& target = FindSeat(*controller, r.TargetPlayerIndex);
    Views::DroneView* drone = owner.DroneView.Get();
    if (drone == nullptr)
        Fail(FormatLog("Seat {0} has no drone", owner.Index));
    drone->Lift(TankOf(target));
    SoundManager::PlaySound("PassHorn", 1);
}

template <>
void RoundActionPlayer::React(const DroneDropPieceData& r)
{
    PlayerViewManager& owner = FindSeat(*controller, r.DroneOwnerIndex);
    Views::DroneView* drone = owner.DroneView.Get();
    if (drone == nullptr)
        Fail(FormatLog("Seat {0} has no drone", owner.Index));
    drone->Drop();
}

template <>
void RoundActionPlayer::React(const TrapActivateData& r)
{
    Views::Traps::TrapView& trap = *FindById(ObjectManager::Traps(), r.LandMineId, "trap");
    // Nobody waits on the explosion: the action's wait covers it.
    trap.Tasks().Spawn(trap.Activate());
    if (r.TargetPlayerIndex == ClientData::InGameIndex)
        Utilities::Extensions::SetLayer(trap.gameObject(), TankRenderLayer, true);
}

template <>
void RoundActionPlayer::React(const RoundEndData& r)
{
    // After the first dice the camera keeps its focus; highlights are cleared either way.
    if (!r.IsFirstDice)
        CameraManager::UnFocus();
    controller->ResetHighlightedTiles();
}

template <>
void RoundActionPlayer::React(const ClaimableExpiredData& r)
{
    FindById(ObjectManager::Claimables(), r.ClaimableId, "claimable")->Remove();
}

template <>
void RoundActionPlayer::React(const ClaimablesDroppedData& r)
{
    Tile(r.TileIndex).LoadClaimables(r.Claimables);
}

template <>
void RoundActionPlayer::React(const ExtraRoundAddedData&)
{
    SoundManager::PlaySound("ExtraRoundAdded", 1);
    // The record's content isn't used: the popup's colour comes from the seat whose turn the
    // controller holds at this moment.
    PlayerViewManager& seat = SeatAt(*controller, controller->CurrentPlayerTurn);
    if (auto* popup = Match::Targets::ExtraRoundPopup::Get())
        popup->Show(seat.ColorRGB);
}

template <>
void RoundActionPlayer::React(const CrystalChargeData& r)
{
    // dynamic_cast of a null pointer gives null, so an unknown id and a prize that is not a
    // crystal are both ignored by the one test.
    if (auto* crystal = dynamic_cast<Views::Prizes::CrystalView*>(FindByIdOrNull(ObjectManager::Prizes(), r.CrystalId)))
        crystal->SetCharge(r.Charge);
}

template <>
void RoundActionPlayer::React(const SpawnPrizeData& r)
{
    Views::TileView& tile = Tile(r.TileIndex);
    if (r.Prize.Type == GameCore::Shared::PrizeType::PrizeBox) {
        tile.LoadPrizeBox(r.Prize.Id);
    } else if (r.Prize.Type == GameCore::Shared::PrizeType::Crystal) {
        tile.LoadCrystal(r.Prize.Id, GameCore::Shared::GameSettings::Instance().CrystalStartingCharge);
        controller->ShowCrystalReward(tile, r.Prize.Amount);
    }
}

template <>
void RoundActionPlayer::React(const SpawnTrapData& r)
{
    // Other trap types do nothing, and their tile index isn't checked either.
    if (r.Trap.Type == GameCore::Shared::TrapType::LandMine)
        Tile(r.TileIndex).LoadLandMine(r.Trap);
}

template <>
void RoundActionPlayer::React(const SpawnExplosiveTankData& r)
{
    Registry().CreateExplosiveTank(r.StartIndex, r.TargetIndex);
}

template <>
void RoundActionPlayer::React(const SpawnBarricadeData& r)
{
    Registry().CreateBarricade(r.Barricade);
}

template <>
void RoundActionPlayer::React(const UseGemMagnetData& r)
{
    // The index is captured by value because the record is gone by the time the step fires. The
    // registry is looked up at that time too, so the step fails if the scene has lost it by then.
    Later(GemMagnetDelay, "OnRoundPlayed | UseGemMagnet", [playerIndex = r.PlayerIndex] {
        Registry().CreateGemMagnet(playerIndex);
    });
}

template <>
void RoundActionPlayer::React(const RangedShotScopeData& r)
{
    Later(RangedShotScopeDelay, "OnRoundPlayed | RangedShotScope", [playerIndex = r.PlayerIndex] {
        Registry().CreateRangedShotScope(playerIndex);
    });
}

// Picks the record type for a kind. A new kind needs its React specialisation above this function,
// since a template must be specialised before its first use, a case here, and a value below
// RoundActionKindCount, or Play won't pass it on. A kind without a case does nothing.
void RoundActionPlayer::ReadAndReact(int kind, const std::string& text)
{
    switch (static_cast<RoundAction>(kind)) {
    case RoundAction::PieceMove: React(ReadAs<PieceMoveData>(text)); break;
    case RoundAction::PieceShoot: React(ReadAs<PieceShootData>(text)); break;
    case RoundAction::PieceDamage: React(ReadAs<PieceDamageData>(text)); break;
    case RoundAction::PieceDestroy: React(ReadAs<PieceDestroyData>(text)); break;
    case RoundAction::PieceRotate: React(ReadAs<PieceRotateData>(text)); break;
    case RoundAction::PieceClaim: React(ReadAs<PieceClaimData>(text)); break;
    case RoundAction::PieceMovementBlocked: React(ReadAs<PieceMovementBlockedData>(text)); break;
    case RoundAction::PieceAddHealth: React(ReadAs<PieceAddHealthData>(text)); break;
    case RoundAction::PieceAddGem: React(ReadAs<PieceAddGemData>(text)); break;
    case RoundAction::PieceSetPointer: React(ReadAs<PieceSetPointerData>(text)); break;
    case RoundAction::PieceCycle: React(ReadAs<PieceCycleData>(text)); break;
    case RoundAction::PieceActivateShield: React(ReadAs<PieceActivateShieldData>(text)); break;
    case RoundAction::PieceDamageShield: React(ReadAs<PieceDamageShieldData>(text)); break;
    case RoundAction::PieceDestroyShield: React(ReadAs<PieceDestroyShieldData>(text)); break;
    case RoundAction::DamageableDamage: React(ReadAs<DamageableDamageData>(text)); break;
    case RoundAction::DestructibleDestroy: React(ReadAs<DestructibleDestroyData>(text)); break;
    case RoundAction::DroneLiftPiece: React(ReadAs<DroneLiftPieceData>(text)); break;
    case RoundAction::DroneDropPiece: React(ReadAs<DroneDropPieceData>(text)); break;
    case RoundAction::TrapActivateExplode: React(ReadAs<TrapActivateData>(text)); break;
    case RoundAction::RoundEnd: React(ReadAs<RoundEndData>(text)); break;
    case RoundAction::ClaimableExpired: React(ReadAs<ClaimableExpiredData>(text)); break;
    case RoundAction::ClaimablesDropped: React(ReadAs<ClaimablesDroppedData>(text)); break;
    case RoundAction::ExtraRoundAdded: React(ReadAs<ExtraRoundAddedData>(text)); break;
    case RoundAction::CrystalCharge: React(ReadAs<CrystalChargeData>(text)); break;
    case RoundAction::Wait: break;
    case RoundAction::SpawnPrize: React(ReadAs<SpawnPrizeData>(text)); break;
    case RoundAction::SpawnTrap: React(ReadAs<SpawnTrapData>(text)); break;
    case RoundAction::SpawnExplosiveTank: React(ReadAs<SpawnExplosiveTankData>(text)); break;
    case RoundAction::SpawnBarricade: React(ReadAs<SpawnBarricadeData>(text)); break;
    case RoundAction::UseGemMagnet: React(ReadAs<UseGemMagnetData>(text)); break;
    case RoundAction::RangedShotScope: React(ReadAs<RangedShotScopeData>(text)); break;
    }
}

Engine::Core::Task<void> RoundActionPlayer::Play()
{
    BeginRound();
    for (const std::string& text : texts) {
        // The try covers one action with its waits. A failure skips the rest of that action,
        // including its progress update and pause, and the next one starts straight away.
        try {
            const auto generic = Engine::Json::Read<RoundActionData>(text, Engine::Json::KeyMatch::IgnoreCase);
            const int kind = static_cast<int>(generic.Action);
            float wait = ClampWaitTime(generic.WaitTime);
            if (generic.Action == RoundAction::PieceDestroy) {
                // The one kind that holds the round inside its reaction: the seat lets its tank
                // go only once the wreck has been shown.
                const auto record = ReadAs<PieceDestroyData>(text);
                React(record);
                Ref<PlayerViewManager> seat = &FindSeat(*controller, record.PlayerIndex);
                // A wait of 1.5 s holds the round for 1.6 s. Setting wait to 0 afterwards keeps
                // the shared pause below from running a second time, and the seat is tested again
                // because it may have been destroyed meanwhile.
                auto hold = Utilities::Utils::DelayForSeconds(wait + PieceDestroyExtraWait);
                co_await hold;
                if (seat)
                    seat->Piece.Reset();
                wait = 0;
            } else if (kind >= 0 && kind < RoundActionKindCount && generic.Action != RoundAction::Wait) {
                ReadAndReact(kind, text);
            }
            UpdateProgressBar();
            if (wait > 0) {
                auto delay = Utilities::Utils::DelayForSeconds(wait);
                co_await delay;
            }
        } catch (const std::exception& error) {
            Logger::LogError(ErrorText(text, error));
        }
    }
    startingTile.Reset();
    // Must be set before the call below, which does nothing while the round is unfinished. If
    // delayed steps are still pending, the last of them sends the report.
    finished = true;
    ReportIfShown();
}

void RoundActionPlayer::UpdateProgressBar() const
{
    auto* hud = Hud();
    if (hud == nullptr)
        return;
    const int tileCount = ObjectManager::Tiles().Count();
    std::vector<int> positions;
    for (const auto& seat : controller->Players) {
        if (!seat || !seat->IsInGame)
            continue;
        const Views::TankView* tank = seat->Piece.Get();
        // Progress counts tiles over all laps: on a 40-tile board, a tank at index 7 after 2 laps
        // stands at 87. A seat without a tank counts as index 0 but keeps its laps, giving 80.
        // Seats not in the game add no entry.
        positions.push_back((tank != nullptr ? tank->Index() : 0) + seat->TotalCycles * tileCount);
    }
    hud->UpdateProgressBar(positions);
}

} // namespace Managers
