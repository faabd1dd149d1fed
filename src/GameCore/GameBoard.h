#pragma once
// The whole state of one match, and the operations that run it.
//
// Ownership
// - Everything on the track is held by `std::shared_ptr` in the board's lists (`Things`, the tiles'
//   `Claimables`, `Actives`, `DestroyedRespawnables`, a player's `Piece`). A thing that is destroyed
//   leaves those lists while other code may still be inside one of its operations (a tank destroyed
//   by the mine it drove onto, a crystal destroyed by a shot of a tank that is still walking): every
//   `Destroy` keeps itself alive with `shared_from_this` until it returns, and code that holds a thing
//   across a call that may remove it keeps its own `shared_ptr` copy. Dropping a removed thing is
//   therefore always safe, and no list ever holds a dangling pointer.
// - Back references (a thing's board, a tank's or drone's player, a team's players) are plain
//   non-owning pointers: the board outlives everything it holds, and players are never removed.
// - Cards are shared between the deck, the hand and the list of used cards (`std::shared_ptr<Card>`);
//   a card refers to its entry of the card table, which lives for the whole run.
// - The settings record and the level are shared with the caller (`std::shared_ptr`); the board writes
//   into the level (the computed lap count, the consumed scenario lists).
// - The board owns its event outlet and computer players through `std::shared_ptr` so that the
//   translation units that create them are the only ones that need their full types.
//
// Raising events
// - Every event of the outlet is raised through `Raise`. A handler may let go of the board's last
//   owner (a match that is dropped when it ends); the board then stays alive until the callback
//   that is running returns (Engine::Core::Scheduler::KeepAlive), so the code after the raise
//   never runs in a freed board. Its destructor runs at the next point the scheduler flushes.
//
// Waits
// - Every task the board starts and nobody awaits is spawned into the board's own TaskScope
//   (`Spawn`). `Dispose` and the destructor clear it, so no wait ever resumes into a disposed or
//   freed board. The scope is the last member, so it is dropped before anything its tasks use.
//
// Ids
// - Each board has its own id counter (`NewId`); several boards in one process never share ids.
//
// Where the operations live
// - GameBoard.cpp: construction, `Dispose`, the destructor, the views and look-ups, the thing and
//   round-action bookkeeping, `AddExtraRound`, `SendRoundActions`.
// - The turn loop, the player actions, the play of a die, the respawns, the event outlet and the
//   computer players are defined in their own files (GameBoard.*.cpp, Shared/ServerEventManager.cpp,
//   AIPlayer.cpp); each declaration below says which group it belongs to.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "GameCore/GameStatus.h"
#include "GameCore/IdManager.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Team.h"
#include "GameCore/Things.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/Models/Enums.h"
#include "GameCore/Shared/ReadOnlyList.h"
#include "Engine/Core/Utilities/Logger.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Core {
class CancellationTokenSource;
}

namespace GameCore {

class AIPlayer;
class Barricade;
class Card;
class Crystal;
struct InitialPlayerData;
class LandMine;
class Piece;
class Player;
class PrizeBox;
class Tile;

namespace Shared {
struct GameSettings;
class ServerEventManager;
namespace Models {
struct Level;
namespace RoundActions {
struct RoundActionData;
} // namespace RoundActions
} // namespace Models
} // namespace Shared

namespace detail {
// A class that says its subclasses add no kind of thing of their own (the tanks).
template <class T>
concept SubclassesAddNoKind = requires { requires T::SubclassesAddNoKind; };

template <class T, class Tuple>
inline constexpr bool TupleHolds = false;
template <class T, class... Element>
inline constexpr bool TupleHolds<T, std::tuple<Element...>> = (std::is_same_v<T, Element> || ...);
} // namespace detail

// A destroyed thing waiting to come back on its tile.
struct DestroyedRespawnable {
    std::shared_ptr<IRespawnable> Thing;
    int TileIndex = 0;
    int RoundsToWait = 0;
};

class GameBoard : public std::enable_shared_from_this<GameBoard> {
public:
    using RoundActionList = std::vector<std::unique_ptr<Shared::Models::RoundActions::RoundActionData>>;

    // ---- GameBoard.cpp ----

    // Builds the match from a level (refused with Engine::Core::InputError when the level is unusable:
    // fewer than two tiles, a starting tile or a prize-box or mine index outside the track; nothing is
    // built then). Status Initialized.
    GameBoard(std::shared_ptr<Shared::GameSettings> settings, std::shared_ptr<Shared::Models::Level> level,
              const std::vector<InitialPlayerData>& players);
    // Logs "Destructor was called" and disposes the board.
    ~GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Stops the board for good: marks it disposed and ended, drops its pending tasks without resuming
    // them and stops listening to player actions.
    void Dispose();

    template <class T>
    void Log(const T& message) const
    {
        Logger::ServerLog(message);
    }
    // A log template with its values (FormatLog); filled in only when the log is not muted.
    template <class First, class... Rest>
    void Log(std::string_view pattern, const First& first, const Rest&... rest) const
    {
        if (Engine::Core::Log::Enabled(Engine::Core::LogLevel::Info))
            Logger::ServerLog(FormatLog(pattern, first, rest...));
    }

    // Snapshots of `Things` filtered by kind, in `Things` order.
    [[nodiscard]] Shared::ReadOnlyList<std::shared_ptr<Tile>> Tiles() const;
    [[nodiscard]] Shared::ReadOnlyList<std::shared_ptr<IDamageable>> Damageables() const;
    [[nodiscard]] Shared::ReadOnlyList<std::shared_ptr<Piece>> Pieces() const;
    [[nodiscard]] Shared::ReadOnlyList<std::shared_ptr<IPrize>> Prizes() const;
    [[nodiscard]] Shared::ReadOnlyList<std::shared_ptr<ITrap>> Traps() const;

    // Tile i of the track; std::out_of_range outside 0..TileCount-1.
    [[nodiscard]] Tile& TileAt(int index) const;
    [[nodiscard]] int TileCount() const { return static_cast<int>(_tiles.size()); }
    // (index mod TileCount), never negative.
    [[nodiscard]] int WrapTileIndex(long long index) const;

    // The player whose `Index` is `index`, or null.
    [[nodiscard]] Player* PlayerAt(int index) const;
    [[nodiscard]] Player* CurrentPlayer() const { return PlayerAt(CurrentPlayerIndex); }

    // Every thing of kind T, in `Things` order (a fresh list).
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> ThingsOfKind() const
    {
        if constexpr (IsListedKind<T>) {
            return KindList<T>();
        } else {
            std::vector<std::shared_ptr<T>> found;
            for (const auto& thing : Things)
                if (auto typed = std::dynamic_pointer_cast<T>(thing))
                    found.push_back(std::move(typed));
            return found;
        }
    }
    // Every thing of kind T standing on the tile, in `Things` order (a fresh list).
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> ThingsOn(int tileIndex) const
    {
        std::vector<std::shared_ptr<T>> found;
        if constexpr (IsListedKind<T>) {
            for (const auto& thing : KindList<T>())
                if (thing->Index() == tileIndex)
                    found.push_back(thing);
        } else {
            found = ThingsOfKind<T>();
            std::erase_if(found, [tileIndex](const std::shared_ptr<T>& thing) { return thing->Index() != tileIndex; });
        }
        return found;
    }
    // The first thing of kind T standing on the tile, in `Things` order, or null.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> FirstThingOn(int tileIndex) const
    {
        if constexpr (IsListedKind<T>) {
            for (const auto& thing : KindList<T>())
                if (thing->Index() == tileIndex)
                    return thing;
        } else {
            for (const auto& thing : Things)
                if (thing->Index() == tileIndex)
                    if (auto typed = std::dynamic_pointer_cast<T>(thing))
                        return typed;
        }
        return nullptr;
    }
    // The tank of a player standing on the tile (first in `Things` order), or null.
    [[nodiscard]] std::shared_ptr<Piece> PieceOn(int tileIndex) const;

    template <class T>
    void AddThing(std::shared_ptr<T> thing)
    {
        if (!thing)
            return;
        if constexpr (std::is_final_v<T> || detail::SubclassesAddNoKind<T>) {
            // The kinds of such a class are its bases, known here.
            std::apply([&thing](auto&... lists) { (ListIfBase(lists, thing), ...); }, _thingsByKind);
            Things.push_back(std::move(thing));
        } else {
            AddThingOfAnyKind(std::move(thing));
        }
    }
    // Removes the thing from `Things`; false when it was not there.
    bool RemoveThing(const IThing& thing);
    void AddActive(std::shared_ptr<IActive> active);
    bool RemoveActive(const IActive& active);
    void AddDestroyedRespawnable(std::shared_ptr<IRespawnable> thing, int tileIndex, int roundsToWait);

    // Appends a round-action record to `RoundActions` and gives it back.
    template <class Kind>
    Kind& AddRoundAction(Kind record)
    {
        auto owned = std::make_unique<Kind>(std::move(record));
        Kind& added = *owned;
        RoundActions.push_back(std::move(owned));
        return added;
    }
    // Sum of the `WaitTime` of the recorded round actions.
    [[nodiscard]] float TotalWaitTime() const;

    // Gives the player `count` more rounds in this turn and records ExtraRoundAdded; nothing once the
    // match has ended.
    void AddExtraRound(Player& player, int count);
    // Sends the recorded round actions as one round-played event (each record its own JSON text)
    // and clears the list; nothing when the list is empty.
    void SendRoundActions();

    // Next id of this match's counter.
    [[nodiscard]] int NewId() { return _idManager.GetId(); }
    [[nodiscard]] int LastId() const { return _idManager.GetLastId(); }
    // Hands a task that nobody awaits to the board; it is dropped when the board is disposed.
    void Spawn(Engine::Core::Task<void> task) { _tasks.Spawn(std::move(task)); }
    // True once the match has ended or the board was disposed: every operation then returns at once.
    [[nodiscard]] bool HasEnded() const { return _gameEnded; }
    // Changes at every turn end: work that resumes after a wait compares it with the value it took
    // before the wait and does nothing once the turn has passed.
    [[nodiscard]] std::uint64_t TurnSerial() const { return _turnSerial; }
    // A computer player takes over a person's seat (one who left the match) from the seat's next
    // turn on: a turn already offered to the person runs out on its timer. Does nothing for a seat
    // that is a computer player's already or does not exist.
    void HandSeatToComputer(int playerIndex);

    // ---- the turn loop (GameBoard.TurnLoop.cpp) ----

    // Announces the match and starts the turn loop; returns at once. std::logic_error("Invalid pieces
    // count") with fewer than two players.
    void StartGame();
    void CancelStartingDelay();
    // Tests the end condition; may add a lap to the target or end the match.
    bool CheckGameEnd();
    void NextPlayer();
    void StartNewRound(Player& player);
    Engine::Core::Task<void> StartNewRoundAfter(Player& player, float seconds);
    void AddPauseTime(float seconds);
    void ForceEndGame(int winnerIndex);

    // ---- player actions (GameBoard.PlayerActions.cpp) ----

    void OnPlayerAction(const std::string& jsonData);
    void RollDice(int playerIndex);
    Engine::Core::Task<void> SelectPiece(int playerIndex, Shared::PieceType pieceType);
    void Chat(int senderIndex, const std::string& message);
    Engine::Core::Task<void> SkipTurn(Player& player);
    void UseCard(Player& player, Shared::Models::CardId cardId);
    [[nodiscard]] static int CalculateCardCost(const Card& card, const Player& player);
    Engine::Core::Task<void> PlayBothDicesAutomatically();

    // ---- playing a die (GameBoard.PlayPiece.cpp) ----

    Engine::Core::Task<void> PlayPiece(bool useFirstDice);
    Engine::Core::Task<void> PlayPieceDone(Player& player);
    void RespawnPrizeBoxes(bool force);

    // ---- data, in the order of the match's description ----

    std::shared_ptr<Shared::GameSettings> GameSettings;
    bool IsDisposed = false;
    int ExtraTargetCycles = 0;
    int PassedTurnsCount = 0;
    int PassedRoundsCount = 0;
    int CrystalDestroyCount = 0;
    GameCore::GameStatus GameStatus = GameCore::GameStatus::Initialized;
    int DiceCheat = 0;
    std::array<Team, 2> Teams;
    // In seat order; a player's `Index` equals its position.
    std::vector<std::shared_ptr<Player>> Players;
    // Everything on the board in insertion order: tiles, tanks, prize boxes, crystal, mines, barricades.
    // Changed only through AddThing and RemoveThing, which keep the board's table of faces beside it.
    std::vector<std::shared_ptr<IThing>> Things;
    std::shared_ptr<Shared::Models::Level> Level;
    std::vector<DestroyedRespawnable> DestroyedRespawnables;
    std::vector<std::shared_ptr<IActive>> Actives;
    std::shared_ptr<Shared::ServerEventManager> EventManager;
    // The actions of the round under way, sent and cleared by SendRoundActions.
    RoundActionList RoundActions;
    std::vector<std::shared_ptr<AIPlayer>> AiPlayers;
    int CurrentPlayerIndex = 0;

private:
    // Raises an outlet event, the board held alive until the running callback returns.
    template <class Event, class... Args>
    void Raise(const Event& event, const Args&... args)
    {
        Engine::Core::Scheduler::Main().KeepAlive(weak_from_this().lock());
        event.Invoke(args...);
    }

    // ---- defined with the event outlet and the computer player ----

    // Creates `EventManager` for this board and adds `OnPlayerAction` to its inbound event, keeping
    // the subscription in `_playerActionSubscription` (Dispose resets it).
    void CreateEventOutlet();
    // Makes the computer player of a seat (with the level's tank types) and adds it to `AiPlayers`.
    void AddAiPlayer(Player& player);

    // ---- the turn loop and its steps, in the order they run (GameBoard.TurnLoop.cpp) ----

    // The turn loop; spawned by StartGame. After the starting wait, one turn after the other
    // until the match ends.
    Engine::Core::Task<void> StartGameAsync();
    // How the wait for a turn's end ended.
    enum class TurnWait { TurnOver, TimedOut, MatchEnded };
    // What one look at the round timer saw; the wait's ends first, in TurnWait's order.
    enum class TurnLook { TurnOver, TimedOut, MatchEnded, HolderChanged };
    // At the start of every turn: the seat's counters start afresh, the round clock starts, and
    // everyone hears whose turn it is. std::logic_error when no player sits at `holder`.
    Player& BeginTurn(int holder);
    // After the turn change: a seat with a tank gets its first round; one without chooses a tank,
    // or gets the regular one when the match has one kind only.
    void OpenTurn(Player& player);
    // While the turn is played: polls the round timer on the wall clock until the seat has played
    // its rounds, the turn has passed to another seat, the time is up or the match has ended.
    Engine::Core::Task<TurnWait> WaitForTurnEnd(Player& player, int holder);
    // One look of that poll: how the wait ends, or how long until the next look.
    [[nodiscard]] Engine::Core::PollStep<TurnLook> LookAtTurn(const Player& player, int holder) const;
    // When the round timer ran out: a seat that had not thrown loses a share of its gems, and
    // every timeout shortens the seat's round time.
    void PenaliseTimeout(Player& player);
    // At the end of every turn: the turn serial moves on and the seat's turn state is cleared.
    void EndTurn(Player& player, int holder);
    // Last: the next seat's turn, with what expired at the change.
    void PassTurn();

    // ---- helpers of the player actions and the play of a die ----

    // The spawn tile: the starting tile or the next one free of damageable things, within one lap.
    int FindSpawnTile();
    // The steps of one die up to its close (PlayPieceDone follows); may throw.
    void PlayDie(Player& player, const std::shared_ptr<Piece>& tank, bool useFirstDice);
    // A tank other than `mover` standing on the tile, or null.
    [[nodiscard]] std::shared_ptr<Piece> OtherPieceOn(int tileIndex, const Piece& mover) const;
    // The end of a round: the actives are told, the respawn countdown runs.
    void CloseRound();
    // A tank, a prize or a barricade stands on the tile: nothing comes back there.
    [[nodiscard]] bool IsTileTaken(int tileIndex) const;
    // A new thing of the destroyed one's kind on its tile, with its spawn record.
    void Respawn(const DestroyedRespawnable& entry);
    void ForgetRespawnable(const IRespawnable& thing);
    // Activates every used card of the player whose trigger this is (each at most once).
    void ActivateCards(Player& player, Shared::Models::TriggerType trigger);

    // ---- the steps of one die, in the order PlayDie runs them (GameBoard.PlayPiece.cpp) ----

    // What the steps share: the mover, its tank, the path, the tanks on it and the one lifted.
    struct DieWalk;
    // First: takes the die from the hand (both dice with PlayBothDicesAutomatically), readies the
    // tank and the drone and clears the round's records; gives the number of tiles to walk.
    int TakeDie(Player& player, Piece& tank, bool useFirstDice);
    // Right after TakeDie: everyone hears which die was played.
    void AnnounceDie(const Player& player, bool useFirstDice);
    // Once the die's cards have acted: where the walk starts and ends, and which way the tank faces.
    DieWalk PlanWalk(Player& player, const std::shared_ptr<Piece>& tank, int steps);
    // Then, for every die, 0 included: the pointer on the destination tile.
    void PointAtDestination(const DieWalk& walk);
    // Before the walk: the tank fires at every target; false when one survives, which blocks the
    // walk (the surviving tank and the mover stay where they are).
    bool ShootAtDestination(const DieWalk& walk);
    // What ShootAtDestination fires at: the other damageable things on the destination, and the
    // crystal on the last tile when the walk passes the end of the track.
    [[nodiscard]] std::vector<std::shared_ptr<IDamageable>> TargetsOf(const DieWalk& walk) const;
    // Once the shots let the walk go on: the other tanks on the path, in path order, each once.
    void FindTanksOnPath(DieWalk& walk) const;
    // Then: two of them on neighbouring tiles block the walk; recorded, true.
    bool BlockOnNeighbouringTanks(const DieWalk& walk);
    // Then: the drone lifts the first of them.
    void LiftFirstTankOnPath(DieWalk& walk);
    // Once per tile of the walk; false when the walk ends there (a barricade, the tank lost).
    bool WalkOneTile(DieWalk& walk, int step);
    // In each step but the last, before the tank moves on: a tank on the next tile is lifted out
    // of the way, or the walk waits for the lift made before the walk to finish.
    void LiftTankAhead(DieWalk& walk, int nextIndex);
    // In a step that leaves in another direction than the last one.
    void TurnTowards(const DieWalk& walk, int nextIndex);
    // In a step onto a barricade's tile: the tank shoots it and stays before it; a tank still held
    // by the drone is put down.
    void StopAtBarricade(const DieWalk& walk, Barricade& barricade);
    // In every step that is not stopped: the tank moves to the next tile.
    void MoveOneTile(const DieWalk& walk, int nextIndex);
    // After each move: once the tank has left the tile of the tank the drone holds, that tank is put down.
    void DropLiftedTank(DieWalk& walk);
    // After a move from the last tile of the track to the first: the tank's lap counts, and prize
    // boxes may come back.
    void CompleteLap(Piece& tank);

    // The kinds the rules look things up by. The board keeps a list of each (below), so a look-up
    // reads the few things of its kind, already as that kind: the interfaces derive from IThing
    // virtually, and asking every thing for its kind would be a dynamic_cast each.
    using KindLists = std::tuple<std::vector<std::shared_ptr<IDamageable>>, std::vector<std::shared_ptr<IPrize>>,
        std::vector<std::shared_ptr<ITrap>>, std::vector<std::shared_ptr<Piece>>, std::vector<std::shared_ptr<PrizeBox>>,
        std::vector<std::shared_ptr<Crystal>>, std::vector<std::shared_ptr<LandMine>>,
        std::vector<std::shared_ptr<Barricade>>>;
    template <class T>
    static constexpr bool IsListedKind = detail::TupleHolds<std::vector<std::shared_ptr<T>>, KindLists>;
    template <class T>
    [[nodiscard]] const std::vector<std::shared_ptr<T>>& KindList() const
    {
        return std::get<std::vector<std::shared_ptr<T>>>(_thingsByKind);
    }
    template <class Kind, class T>
    static void ListIfBase(std::vector<std::shared_ptr<Kind>>& list, const std::shared_ptr<T>& thing)
    {
        if constexpr (std::is_base_of_v<Kind, T>)
            list.emplace_back(thing, thing.get());
    }
    // AddThing for a thing whose class may have subclasses: its kinds are asked for.
    void AddThingOfAnyKind(std::shared_ptr<IThing> thing);

    // ---- private data ----

    IdManager _idManager;
    Engine::Core::UtcTime _roundStartTime{};
    // Cancels the wait before the first turn (CancelStartingDelay); made by the turn loop.
    std::shared_ptr<Engine::Core::CancellationTokenSource> _startingCancellationTokenSource;
    // A lap was completed during the current round.
    bool _cycleHappened = false;
    // Once set, every operation of the board returns at once and every loop stops.
    bool _gameEnded = false;
    // Counts turn changes; a continuation captures it before a wait and does nothing when the turn
    // has passed meanwhile.
    std::uint64_t _turnSerial = 0;
    // Tile i of the track is `_tiles[i]` (the same objects as in `Things`; tiles are never removed).
    std::vector<std::shared_ptr<Tile>> _tiles;
    // The things of each listed kind, in `Things` order; changed with `Things` only.
    KindLists _thingsByKind;
    Engine::Core::Subscription _playerActionSubscription;
    // Last member: dropped first, before anything its tasks use.
    Engine::Core::TaskScope _tasks{"GameBoard"};
};

} // namespace GameCore
