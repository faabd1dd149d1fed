// Playing one die: the shots at the destination, the walk with its drone lifts, barricades, turns
// and laps; the close of the die with the round's end and the respawns.
//
// Points of attention:
// - Every step is recorded as a round action with the time its animation takes; PlayPieceDone sends
//   them in one round-played event and waits that long, so the rules stay in step with the
//   presentation, which plays the same records for the same time.
// - Things can leave the board in the middle of a step (a shot destroys its target, a mine its tank,
//   a crystal comes back): lists are walked over snapshots and the things being worked on are held
//   by shared pointers.
// - The moving tank is never its own target and never an obstacle on its own path; the destination
//   wraps modulo the track length for any number of steps.
// - A failure inside the walk (a broken drop table, an unknown item kind) is logged; the tank stops
//   moving and the records made so far are sent. The round timer then runs out as in a timeout.

#include "GameCore/GameBoard.h"

#include "GameCore/Barricade.h"
#include "GameCore/Card.h"
#include "GameCore/Crystal.h"
#include "GameCore/Drone.h"
#include "GameCore/LandMine.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/PrizeBox.h"
#include "GameCore/Tile.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/CardInstance.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Shared/ServerEventManager.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>

namespace GameCore {

using Engine::Core::Delay;
using Engine::Core::Task;
namespace Records = Shared::Models::RoundActions;

namespace {

Records::WaitData WaitOf(float seconds)
{
    Records::WaitData wait;
    wait.WaitTime = seconds;
    return wait;
}

Records::DroneLiftPieceData LiftBy(int droneOwnerIndex, int targetPlayerIndex, float waitTime)
{
    Records::DroneLiftPieceData lift;
    lift.DroneOwnerIndex = droneOwnerIndex;
    lift.TargetPlayerIndex = targetPlayerIndex;
    lift.WaitTime = waitTime;
    return lift;
}

Records::DroneDropPieceData DropBy(int droneOwnerIndex)
{
    Records::DroneDropPieceData drop;
    drop.DroneOwnerIndex = droneOwnerIndex;
    return drop;
}

} // namespace

void GameBoard::ActivateCards(Player& player, Shared::Models::TriggerType trigger)
{
    // Asked at every step of every walk; most seats hold no card of the trigger.
    const auto triggered = [trigger](const std::shared_ptr<Card>& card) { return card->Instance->TriggerType == trigger; };
    if (std::none_of(player.ActiveCards.begin(), player.ActiveCards.end(), triggered))
        return;
    // An effect may send round actions and so reach subscribers; the cards are walked as they were.
    boost::container::small_vector<std::shared_ptr<Card>, 4> cards;
    std::copy_if(player.ActiveCards.begin(), player.ActiveCards.end(), std::back_inserter(cards), triggered);
    for (const auto& card : cards)
        card->ActivateCard(*this, player);
}

std::shared_ptr<Piece> GameBoard::OtherPieceOn(int tileIndex, const Piece& mover) const
{
    for (const auto& piece : KindList<Piece>())
        if (piece.get() != &mover && piece->Index() == tileIndex)
            return piece;
    return nullptr;
}

Task<void> GameBoard::PlayPiece(bool useFirstDice)
{
    if (_gameEnded)
        co_return;
    Player* player = CurrentPlayer();
    if (player == nullptr) {
        Log("PlayPiece | Invalid | Invalid Player (Player is null)");
        co_return;
    }
    if (!player->Piece) {
        Log("PlayPiece | Invalid | Invalid Piece (Player.Piece is null)");
        co_return;
    }
    if (player->Piece->IsMoving) {
        Log("PlayPiece | Invalid | Player's piece is already moving (Player.Piece.IsMoving is true)");
        co_return;
    }
    if (CheckGameEnd()) {
        Log("PlayPiece | Invalid | Game has ended. Moves are canceled.");
        co_return;
    }
    player->RoundTime = static_cast<float>(GameSettings->RoundTime);
    if (!(useFirstDice ? player->FirstDice : player->SecondDice)) {
        Log(std::string("PlayPiece | Invalid | (player.") + (useFirstDice ? "FirstDice" : "SecondDice") + " == null");
        co_return;
    }

    // Held for the whole die (DieWalk::Tank): the tank may be destroyed on its way.
    const std::shared_ptr<Piece> tank = player->Piece;
    try {
        PlayDie(*player, tank, useFirstDice);
    } catch (const std::exception& failure) {
        Engine::Core::Log::Error(
            FormatLog("Server | PlayPiece | Failed | Player[{0}] | {1}", player->Index, std::string(failure.what())));
        tank->IsMoving = false;
        SendRoundActions();
        co_return;
    }
    if (_gameEnded)
        co_return;
    Spawn(PlayPieceDone(*player));
}

// What the steps of one die share, from PlanWalk to the tank's stop.
struct GameBoard::DieWalk {
    Player& Mover;
    // Held by PlayPiece for the whole die: the tank may be destroyed on its way.
    const std::shared_ptr<Piece>& Tank;
    int Steps = 0;
    int StartIndex = 0;
    int LastIndex = 0; // the track's last tile
    int DestinationIndex = 0;
    int CurrentIndex = 0; // the tile the tank leaves at the step under way
    XY LastDirection{};   // the way the tank faces
    // Tanks on the path, in path order (each once, the moving tank never).
    std::vector<std::shared_ptr<Piece>> OnPath{};
    int LiftedSeat = -1; // the seat whose tank the drone holds, or -1
};

void GameBoard::PlayDie(Player& player, const std::shared_ptr<Piece>& tank, bool useFirstDice)
{
    const int steps = TakeDie(player, *tank, useFirstDice);
    AnnounceDie(player, useFirstDice);
    if (_gameEnded)
        return;
    ActivateCards(player, Shared::Models::TriggerType::OnPlayDice);

    DieWalk walk = PlanWalk(player, tank, steps);
    PointAtDestination(walk);
    if (steps == 0) {
        // Nothing to shoot at and nowhere to go: the tank stays where it is.
        TileAt(walk.DestinationIndex).OnPieceStay(*tank);
        return;
    }
    if (!ShootAtDestination(walk) || player.Piece != tank)
        return;
    FindTanksOnPath(walk);
    if (BlockOnNeighbouringTanks(walk))
        return;
    LiftFirstTankOnPath(walk);
    for (int step = 0; step < steps; ++step)
        if (!WalkOneTile(walk, step))
            return;
    TileAt(walk.DestinationIndex).OnPieceStay(*tank);
}

int GameBoard::TakeDie(Player& player, Piece& tank, bool useFirstDice)
{
    auto& die = useFirstDice ? player.FirstDice : player.SecondDice;
    const int dieValue = *die;
    Log("PlayPiece | Player: {0} ({1}), Tile: {2}, Dice: {3}", player.Id, player.Index, tank.Index(), dieValue);
    int steps = dieValue;
    if (GameSettings->PlayBothDicesAutomatically) {
        steps = player.FirstDice.value_or(0) + player.SecondDice.value_or(0);
        player.FirstDice.reset();
        player.SecondDice.reset();
    }
    steps = std::max(steps, 0);

    tank.IsMoving = true;
    player.Drone->WaitTimeOnLift = -1;
    player.PauseTime = 0;
    RoundActions.clear();
    die.reset();
    return steps;
}

void GameBoard::AnnounceDie(const Player& player, bool useFirstDice)
{
    Shared::DTO::DicePlayedData played;
    played.PlayerIndex = player.Index;
    played.IsFirstDice = useFirstDice;
    Raise(EventManager->OnDicePlayed, played);
}

GameBoard::DieWalk GameBoard::PlanWalk(Player& player, const std::shared_ptr<Piece>& tank, int steps)
{
    DieWalk walk{.Mover = player, .Tank = tank, .Steps = steps};
    walk.StartIndex = tank->Index();
    walk.LastIndex = TileCount() - 1;
    const Tile& start = TileAt(walk.StartIndex);
    walk.LastDirection = TileAt(walk.StartIndex == 0 ? walk.LastIndex : walk.StartIndex - 1).Position - start.Position;
    walk.DestinationIndex = WrapTileIndex(static_cast<long long>(walk.StartIndex) + steps);
    walk.CurrentIndex = walk.StartIndex;
    return walk;
}

void GameBoard::PointAtDestination(const DieWalk& walk)
{
    Records::PieceSetPointerData pointer;
    pointer.PieceId = walk.Tank->Id();
    pointer.TileIndex = walk.DestinationIndex;
    pointer.PlayerIndex = walk.Mover.Index;
    pointer.DiceNumber = walk.Steps;
    AddRoundAction(pointer);
}

std::vector<std::shared_ptr<IDamageable>> GameBoard::TargetsOf(const DieWalk& walk) const
{
    auto targets = ThingsOn<IDamageable>(walk.DestinationIndex);
    std::erase_if(targets, [&walk](const auto& target) { return target.get() == walk.Tank.get(); });
    // A walk that wraps passes the end of the track, where the crystal stands in the way too.
    if (static_cast<long long>(walk.StartIndex) + walk.Steps >= TileCount())
        if (auto crystal = FirstThingOn<Crystal>(walk.LastIndex);
            crystal && std::find(targets.begin(), targets.end(), crystal) == targets.end())
            targets.push_back(crystal);
    return targets;
}

bool GameBoard::ShootAtDestination(const DieWalk& walk)
{
    const auto targets = TargetsOf(walk);
    if (targets.empty())
        return true;
    for (const auto& target : targets)
        walk.Tank->Shoot(*target);
    std::shared_ptr<Piece> survivingTank;
    bool survivor = false;
    for (const auto& target : targets) {
        if (target->Health() > 0) {
            survivor = true;
            if (Piece* tank = target->AsTank(); tank != nullptr && !survivingTank)
                survivingTank = std::shared_ptr<Piece>(target, tank);
        }
    }
    if (!survivor)
        return true;
    Log("PlayPiece | Damageable was not destroyed. Movement Blocked");
    if (survivingTank)
        TileAt(survivingTank->Index()).OnPieceStay(*survivingTank);
    if (walk.Mover.Piece == walk.Tank)
        TileAt(walk.StartIndex).OnPieceStay(*walk.Tank);
    return false;
}

void GameBoard::FindTanksOnPath(DieWalk& walk) const
{
    for (int step = 1; step <= walk.Steps; ++step) {
        const int index = WrapTileIndex(static_cast<long long>(walk.StartIndex) + step);
        for (const auto& seat : Players)
            if (seat->Piece && seat->Piece != walk.Tank && seat->Piece->Index() == index &&
                std::find(walk.OnPath.begin(), walk.OnPath.end(), seat->Piece) == walk.OnPath.end())
                walk.OnPath.push_back(seat->Piece);
    }
}

bool GameBoard::BlockOnNeighbouringTanks(const DieWalk& walk)
{
    const auto& onPath = walk.OnPath;
    // Neighbours by plain index: the last and the first tile of the track are not neighbours.
    for (std::size_t i = 0; i < onPath.size(); ++i)
        for (std::size_t j = i + 1; j < onPath.size(); ++j)
            if (std::abs(onPath[i]->Index() - onPath[j]->Index()) == 1) {
                Records::PieceMovementBlockedData blocked;
                blocked.PieceId = walk.Tank->Id();
                AddRoundAction(blocked);
                return true;
            }
    return false;
}

void GameBoard::LiftFirstTankOnPath(DieWalk& walk)
{
    if (walk.OnPath.empty())
        return;
    walk.LiftedSeat = AddRoundAction(LiftBy(walk.Mover.Index, walk.OnPath.front()->Player->Index, 0)).TargetPlayerIndex;
    walk.Mover.Drone->WaitTimeOnLift = TotalWaitTime();
}

bool GameBoard::WalkOneTile(DieWalk& walk, int step)
{
    const int currentIndex = walk.CurrentIndex;
    const int nextIndex = currentIndex == walk.LastIndex ? 0 : currentIndex + 1;
    const XY direction = TileAt(currentIndex).Position - TileAt(nextIndex).Position;

    if (step != walk.Steps - 1)
        LiftTankAhead(walk, nextIndex);
    if (direction != walk.LastDirection)
        TurnTowards(walk, nextIndex);
    if (auto barricade = FirstThingOn<Barricade>(nextIndex)) {
        // A barricade ends the walk before its tile, whether the shot breaks it or not.
        StopAtBarricade(walk, *barricade);
        return false;
    }
    MoveOneTile(walk, nextIndex);
    walk.LastDirection = direction;

    ActivateCards(walk.Mover, Shared::Models::TriggerType::OnPieceMove);
    if (walk.Mover.Piece != walk.Tank)
        return false;
    DropLiftedTank(walk);
    if (currentIndex == walk.LastIndex && nextIndex == 0)
        CompleteLap(*walk.Tank);
    walk.CurrentIndex = nextIndex;
    return true;
}

void GameBoard::LiftTankAhead(DieWalk& walk, int nextIndex)
{
    const auto other = OtherPieceOn(nextIndex, *walk.Tank);
    if (!other)
        return;
    Drone& drone = *walk.Mover.Drone;
    const float needed = drone.LiftDuration() + drone.MoveDuration();
    if (drone.WaitTimeOnLift >= 0) {
        // The lift before the walk is still under way: wait until it is done.
        const float total = TotalWaitTime();
        Log("PlayPiece | TotalWaitTime: {0}, Player.WaitTimeOnLift: {1}, NeededTime: {2}", total,
                      drone.WaitTimeOnLift, needed);
        const float elapsed = total - drone.WaitTimeOnLift;
        if (elapsed < needed)
            AddRoundAction(WaitOf(needed - elapsed));
        drone.WaitTimeOnLift = -1;
        return;
    }
    walk.LiftedSeat = AddRoundAction(LiftBy(walk.Mover.Index, other->Player->Index, needed)).TargetPlayerIndex;
}

void GameBoard::TurnTowards(const DieWalk& walk, int nextIndex)
{
    Records::PieceRotateData rotate;
    rotate.WaitTime = walk.Tank->Times.RotationDuration;
    rotate.PlayerIndex = walk.Mover.Index;
    rotate.CurrentTileIndex = walk.Tank->Index();
    rotate.TargetTileIndex = nextIndex;
    AddRoundAction(rotate);
}

void GameBoard::StopAtBarricade(const DieWalk& walk, Barricade& barricade)
{
    Piece& tank = *walk.Tank;
    Tile& current = TileAt(walk.CurrentIndex);
    tank.Shoot(barricade);
    if (walk.LiftedSeat >= 0) {
        AddRoundAction(DropBy(walk.Mover.Index));
        if (auto other = OtherPieceOn(walk.CurrentIndex, tank)) {
            tank.Destroy();
            current.OnPieceStay(*other);
        }
    }
    if (walk.Mover.Piece == walk.Tank)
        current.OnPieceStay(tank);
}

void GameBoard::MoveOneTile(const DieWalk& walk, int nextIndex)
{
    walk.Tank->MoveTo(nextIndex);
    Records::PieceMoveData move;
    move.WaitTime = walk.Tank->Times.MovementDuration;
    move.PlayerIndex = walk.Mover.Index;
    move.CurrentTileIndex = walk.CurrentIndex;
    move.TargetTileIndex = nextIndex;
    move.DestinationTileIndex = walk.DestinationIndex;
    AddRoundAction(move);
}

void GameBoard::DropLiftedTank(DieWalk& walk)
{
    if (walk.OnPath.empty() || walk.LiftedSeat < 0)
        return;
    const Player* lifted = PlayerAt(walk.LiftedSeat);
    if (lifted == nullptr || !lifted->Piece || lifted->Piece->Index() != walk.CurrentIndex)
        return;
    AddRoundAction(DropBy(walk.Mover.Index));
    if (walk.OnPath.size() > 1 && lifted->Piece != walk.OnPath.back())
        AddRoundAction(WaitOf(walk.Mover.Drone->DropDuration()));
    walk.Mover.Drone->WaitTimeOnLift = -1;
    walk.LiftedSeat = -1;
}

void GameBoard::CompleteLap(Piece& tank)
{
    tank.OnCycle();
    _cycleHappened = true;
    RespawnPrizeBoxes(false);
}

Task<void> GameBoard::PlayPieceDone(Player& player)
{
    if (_gameEnded)
        co_return;
    const auto& settings = *GameSettings;
    const bool holdsDie = player.FirstDice || player.SecondDice;
    try {
        Records::RoundEndData roundEnd;
        roundEnd.IsFirstDice = holdsDie;
        AddRoundAction(roundEnd);
        if (!holdsDie)
            CloseRound();
    } catch (const std::exception& failure) {
        Engine::Core::Log::Error(
            FormatLog("Server | PlayPieceDone | Failed | Player[{0}] | {1}", player.Index, std::string(failure.what())));
    }

    const float total = TotalWaitTime();
    SendRoundActions();
    const auto turn = _turnSerial;
    co_await Delay(settings.IsDebug ? 0.0 : static_cast<double>(total) + static_cast<double>(player.PauseTime));
    // Once the turn has passed (it timed out while the records were shown), nothing of it goes on:
    // the turn's end already settled the tank.
    if (_gameEnded || _turnSerial != turn)
        co_return;

    if (player.Piece) {
        player.Piece->IsMoving = false;
        if (player.Piece->Health() <= 0)
            player.TurnCompleted = true;
    } else {
        player.TurnCompleted = true;
    }

    if (holdsDie) {
        if (CheckGameEnd()) {
            Log("PlayPieceDone | Game has ended. Moves are canceled.");
            co_return;
        }
        if (!player.TurnCompleted) {
            co_await Delay(settings.IsDebug ? 0.0 : 0.6);
            if (_gameEnded || _turnSerial != turn)
                co_return;
            Spawn(PlayPiece(!player.SecondDice));
        }
    } else {
        ++player.PlayedRounds;
        Shared::DTO::RoundCompletedData completed;
        completed.PlayerIndex = player.Index;
        Raise(EventManager->OnRoundCompleted, completed);
        if (_gameEnded)
            co_return;
        if (player.PlayedRounds < player.ExtraRounds + settings.RoundsPerTurn) {
            if (CheckGameEnd()) {
                Log("PlayPieceDone | Game has ended. Moves are canceled.");
                co_return;
            }
            StartNewRound(player);
        }
    }
    if (player.PlayedRounds >= player.ExtraRounds + settings.RoundsPerTurn)
        player.TurnCompleted = true;
}

void GameBoard::CloseRound()
{
    ++PassedRoundsCount;
    // Both lists may change while they are walked; they are walked as they were.
    const boost::container::small_vector<std::shared_ptr<IActive>, 4> actives(Actives.begin(), Actives.end());
    for (const auto& active : actives)
        active->OnRoundPass();

    for (auto& entry : DestroyedRespawnables)
        --entry.RoundsToWait;
    const boost::container::small_vector<DestroyedRespawnable, 8> waiting(DestroyedRespawnables.begin(),
                                                                          DestroyedRespawnables.end());
    for (const auto& entry : waiting) {
        if (entry.RoundsToWait > 0 && !_cycleHappened)
            continue;
        if (IsTileTaken(entry.TileIndex))
            continue;
        Respawn(entry);
        ForgetRespawnable(*entry.Thing);
    }
    _cycleHappened = false;
}

void GameBoard::RespawnPrizeBoxes(bool force)
{
    if (!GameSettings->PrizeBoxesRespawnAfterCycle)
        return;
    Log("PlayPiece | PrizeBox Respawn");
    const boost::container::small_vector<DestroyedRespawnable, 8> waiting(DestroyedRespawnables.begin(),
                                                                          DestroyedRespawnables.end());
    for (const auto& entry : waiting) {
        if (IsTileTaken(entry.TileIndex))
            continue;
        // A box destroyed in this very round waits for the round's end.
        if (!force && entry.Thing->RespawnKind() == IRespawnable::Kind::PrizeBox &&
            entry.RoundsToWait == GameSettings->PrizeBoxesRespawnAfterRounds)
            continue;
        Respawn(entry);
        ForgetRespawnable(*entry.Thing);
    }
}

bool GameBoard::IsTileTaken(int tileIndex) const
{
    return PieceOn(tileIndex) || FirstThingOn<IPrize>(tileIndex) || FirstThingOn<Barricade>(tileIndex);
}

void GameBoard::Respawn(const DestroyedRespawnable& entry)
{
    Tile& tile = TileAt(entry.TileIndex);
    switch (entry.Thing->RespawnKind()) {
    case IRespawnable::Kind::PrizeBox: {
        auto box = std::make_shared<PrizeBox>(*this, tile);
        AddThing(box);
        Records::SpawnPrizeData spawn;
        spawn.TileIndex = entry.TileIndex;
        spawn.Prize = box->GetData();
        AddRoundAction(spawn);
        break;
    }
    case IRespawnable::Kind::Crystal: {
        auto crystal = std::make_shared<Crystal>(*this, tile);
        AddActive(crystal);
        AddThing(crystal);
        Records::SpawnPrizeData spawn;
        spawn.TileIndex = entry.TileIndex;
        spawn.Prize = crystal->GetData();
        AddRoundAction(spawn);
        if (auto trap = FirstThingOn<ITrap>(entry.TileIndex))
            trap->OnDamageableEnter(*crystal);
        break;
    }
    case IRespawnable::Kind::LandMine: {
        auto mine = std::make_shared<LandMine>(*this, tile, -1);
        AddThing(mine);
        Records::SpawnTrapData spawn;
        spawn.TileIndex = entry.TileIndex;
        spawn.Trap = mine->GetData();
        AddRoundAction(spawn);
        break;
    }
    }
}

void GameBoard::ForgetRespawnable(const IRespawnable& thing)
{
    const auto at = std::find_if(DestroyedRespawnables.begin(), DestroyedRespawnables.end(),
                                 [&thing](const DestroyedRespawnable& entry) { return entry.Thing.get() == &thing; });
    if (at != DestroyedRespawnables.end())
        DestroyedRespawnables.erase(at);
}

} // namespace GameCore
