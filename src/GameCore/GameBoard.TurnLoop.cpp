// The match's announcement, its turn loop with the round timer, the end of the match.
//
// Points of attention:
// - Every wait is a task of the board (Spawn); Dispose drops them, so nothing here resumes into a
//   disposed board. After each wait the code tests HasEnded() and, where the wait belongs to a
//   turn, the turn serial it took before waiting.
// - Events are raised synchronously: a subscriber may end or dispose the match from inside one, so
//   the code after a raise that goes on with the match tests HasEnded() again.
// - With IsDebug the waits become zero-second waits: they still yield to the scheduler, so no event
//   of a later step is raised from inside the operation that started the wait.

#include "GameCore/GameBoard.h"

#include "Engine/Core/CancellableDelay.h"
#include "Engine/Core/Math.h"
#include "GameCore/Card.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Tile.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/CardInstance.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "GameCore/Shared/SettingsPatcher.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace GameCore {

using Engine::Core::Delay;
using Engine::Core::Task;

namespace {

double SecondsSince(Engine::Core::UtcTime start)
{
    return Engine::Core::DurationToSeconds(Engine::Core::Clock::Current().UtcNow() - start);
}

} // namespace

void GameBoard::StartGame()
{
    if (_gameEnded)
        return;
    Log("StartGame");
    if (Players.size() < 2)
        throw std::logic_error("Invalid pieces count");

    CurrentPlayerIndex = Players.front()->Index;
    if (!Level->TotalCycles) {
        // Single precision, as the lap count has always been computed.
        const float laps = static_cast<float>(GameSettings->TotalTilesToCrossToFinish) / static_cast<float>(TileCount());
        Level->TotalCycles = static_cast<int>(std::ceil(laps));
    }

    Shared::DTO::GameData game;
    for (const auto& player : Players)
        game.Players.push_back(player->GetData());
    auto& level = game.Level;
    level.Name = Level->LevelName;
    level.Environment = Level->Environment;
    level.TotalCycles = *Level->TotalCycles;
    for (const auto& tile : _tiles)
        level.Tiles.push_back(tile->GetData());
    level.Decoratives = Level->Obstacles;
    for (const auto& prize : Prizes())
        level.Prizes.push_back(prize->GetData());
    for (const auto& trap : Traps())
        level.Traps.push_back(trap->GetData());
    level.StartingTile = Level->StatingTile;
    level.CameraOffset = Level->CameraOffset;
    level.CameraZoomOffset = Level->CameraZoomOffset;
    game.Settings = Shared::SettingsPatcher::CreatePatch(Shared::GameSettings{}, *GameSettings);
    Raise(EventManager->OnServerInitialize, game);

    for (const auto& player : Players) {
        if (_gameEnded)
            return;
        Shared::DTO::AddCardsData cards;
        cards.PlayerIndex = player->Index;
        for (const auto& card : player->CurrentCards)
            cards.Cards.push_back(card->Instance->GetData());
        Raise(EventManager->OnAddCards, cards);
    }
    if (_gameEnded)
        return;
    Spawn(StartGameAsync());
}

void GameBoard::CancelStartingDelay()
{
    if (_startingCancellationTokenSource)
        _startingCancellationTokenSource->Cancel();
}

Task<void> GameBoard::StartGameAsync()
{
    if (_gameEnded)
        co_return;
    _startingCancellationTokenSource = std::make_shared<Engine::Core::CancellationTokenSource>();
    if (!GameSettings->IsDebug)
        co_await Engine::Core::CancellableDelay(GameSettings->GameStartingTime, _startingCancellationTokenSource);
    if (_gameEnded)
        co_return;
    GameStatus = GameCore::GameStatus::Started;

    const auto& settings = *GameSettings;
    while (true) {
        if (_gameEnded) {
            Log("StartGameAsync | Game Ended");
            co_return;
        }
        if (CheckGameEnd())
            co_return;
        const int holder = CurrentPlayerIndex;
        Player& player = BeginTurn(holder);
        if (_gameEnded)
            co_return;
        OpenTurn(player);

        const TurnWait wait = co_await WaitForTurnEnd(player, holder);
        if (wait == TurnWait::MatchEnded)
            co_return;
        if (wait == TurnWait::TimedOut) {
            if (_gameEnded)
                co_return;
            PenaliseTimeout(player);
        }

        EndTurn(player, holder);
        if (_gameEnded) {
            Log("StartGameAsync | Game Ended");
            co_return;
        }
        PassTurn();
        co_await Delay(settings.IsDebug ? 0.0 : 0.001);
    }
}

Player& GameBoard::BeginTurn(int holder)
{
    Player* player = PlayerAt(holder);
    if (player == nullptr)
        throw std::logic_error(FormatLog("StartGameAsync | no player at seat {0}", holder));

    player->PlayedRounds = 0;
    player->ExtraRounds = 0;
    player->PauseTime = 0;
    player->TurnCompleted = false;
    player->ThrownDices = false;
    _roundStartTime = Engine::Core::Clock::Current().UtcNow();
    Log("StartGameAsync | Turn changed to Player[{0}]", player->Index);

    Shared::DTO::TurnChangeData turnChange;
    turnChange.PlayerIndex = player->Index;
    turnChange.Time = player->RoundTime;
    turnChange.PieceIndices.reserve(Players.size());
    for (const auto& seat : Players)
        turnChange.PieceIndices.push_back(seat->Piece ? seat->Piece->Index() : -1);
    Raise(EventManager->OnTurnChange, turnChange);
    return *player;
}

void GameBoard::OpenTurn(Player& player)
{
    if (player.Piece) {
        StartNewRound(player);
    } else if (GameSettings->SingleTankType) {
        Spawn(SelectPiece(player.Index, Shared::PieceType::RegularTank));
    } else {
        Shared::DTO::PieceSelectionData selection;
        selection.PlayerIndex = player.Index;
        selection.Pieces = {Shared::PieceType::RegularTank, Shared::PieceType::BigTank, Shared::PieceType::FastTank};
        Raise(EventManager->OnPieceSelection, selection);
    }
}

Task<GameBoard::TurnWait> GameBoard::WaitForTurnEnd(Player& player, int holder)
{
    Engine::Core::Poll poll([this, &player, holder] { return LookAtTurn(player, holder); });
    const TurnLook found = co_await poll;
    if (found == TurnLook::HolderChanged) {
        Log("StartGameAsync CurrentPieceIndex != currentPieceIndexHolder, break. {0} != {1}", holder,
                      CurrentPlayerIndex);
        co_return TurnWait::TurnOver;
    }
    co_return static_cast<TurnWait>(found);
}

Engine::Core::PollStep<GameBoard::TurnLook> GameBoard::LookAtTurn(const Player& player, int holder) const
{
    using Step = Engine::Core::PollStep<TurnLook>;
    const auto& settings = *GameSettings;
    if (player.PlayedRounds >= player.ExtraRounds + settings.RoundsPerTurn || player.TurnCompleted)
        return Step::Done(TurnLook::TurnOver);
    if (_gameEnded)
        return Step::Done(TurnLook::MatchEnded);
    if (CurrentPlayerIndex != holder)
        return Step::Done(TurnLook::HolderChanged);
    const double limit =
        settings.IsDebug ? 1.0 : static_cast<double>(player.RoundTime) + static_cast<double>(player.PauseTime);
    if (SecondsSince(_roundStartTime) >= limit)
        return Step::Done(TurnLook::TimedOut);
    // Until the time is up only another step of the match can end the wait; a microsecond short of
    // the limit, as the limit's own microsecond is rounded.
    const auto quiet = _roundStartTime + Engine::Core::SecondsToDuration(limit) - std::chrono::microseconds(1);
    return Step::After(settings.IsDebug ? 0.001 : 0.1, quiet);
}

void GameBoard::PenaliseTimeout(Player& player)
{
    const auto& settings = *GameSettings;
    int penalty = 0;
    int& gems = player.Piece ? player.Piece->Gems : player.SavedGems;
    if (!player.ThrownDices) {
        // Truncated in single precision, as the share has always been computed. A patched
        // percentage far beyond 100 takes no more than the seat holds, and a negative one gives
        // no more than an int can hold.
        const float share = static_cast<float>(gems) / 100.0f * static_cast<float>(settings.TimeoutPenaltyGemPercentage);
        const long long held = gems;
        const long long most = std::max(held, 0LL);
        const long long least = held - std::numeric_limits<int>::max();
        penalty = static_cast<int>(std::clamp<long long>(Engine::Core::SaturatingTruncate(share), least, most));
        gems -= penalty;
    }
    Shared::DTO::TurnTimeoutData timeout;
    timeout.PlayerIndex = player.Index;
    timeout.PenaltyGems = penalty;
    timeout.GemsAfter = gems;
    Raise(EventManager->OnTurnTimeout, timeout);
    player.RoundTime = std::max(player.RoundTime - static_cast<float>(settings.RoundTimePenaltyPerTurn),
                                static_cast<float>(settings.MinimumRoundTime));
}

void GameBoard::EndTurn(Player& player, int holder)
{
    // From here on, whatever still waits for this turn is stale.
    ++_turnSerial;
    Log("StartGameAsync | Player[{0}]'s turn completed.", holder);
    player.FirstDice.reset();
    player.SecondDice.reset();
    player.PlayedRounds = 0;
    player.ExtraRounds = 0;
    player.TurnCompleted = false;
    player.ThrownDices = false;
    // A die still being shown belongs to the turn that has ended: its close will do nothing,
    // so the tank is settled here, or it would stay marked as moving for good.
    if (player.Piece)
        player.Piece->IsMoving = false;
    RoundActions.clear();
}

void GameBoard::PassTurn()
{
    NextPlayer();
    // Items that expired at this turn change are shown now, not held back until a die that
    // would clear them unsent.
    SendRoundActions();
}

void GameBoard::StartNewRound(Player& player)
{
    if (_gameEnded)
        return;
    player.PauseTime = 0;
    _roundStartTime = Engine::Core::Clock::Current().UtcNow();
    player.ThrownDices = false;
    Shared::DTO::DiceRollAvailableData available;
    available.PlayerIndex = player.Index;
    available.PieceIndex = player.Piece ? player.Piece->Index() : -1;
    available.Time = player.RoundTime;
    Raise(EventManager->OnDiceRollAvailable, available);
}

Task<void> GameBoard::StartNewRoundAfter(Player& player, float seconds)
{
    const auto turn = _turnSerial;
    co_await Delay(GameSettings->IsDebug ? 0.0 : static_cast<double>(seconds));
    // A round is restarted only for the turn it belonged to.
    if (_gameEnded || _turnSerial != turn)
        co_return;
    StartNewRound(player);
}

void GameBoard::AddPauseTime(float seconds)
{
    if (_gameEnded)
        return;
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    Log("AddPauseTime | Amount: {0}, PauseTime: {1}", seconds, player->PauseTime);
    player->PauseTime += seconds;
    Shared::DTO::PauseTimeAddedData added;
    added.Time = seconds;
    added.PlayerIndex = player->Index;
    Raise(EventManager->OnPauseTimeAdded, added);
}

void GameBoard::NextPlayer()
{
    if (_gameEnded)
        return;
    Log("NextPlayer");
    ++PassedTurnsCount;
    CurrentPlayerIndex = (CurrentPlayerIndex + 1) % static_cast<int>(Players.size());
    for (const auto& tile : _tiles) {
        if (tile->Claimables.empty())
            continue;
        // An expiring item leaves the list it is visited from.
        const boost::container::small_vector<std::shared_ptr<IClaimable>, 16> items(tile->Claimables.begin(),
                                                                                     tile->Claimables.end());
        for (const auto& item : items)
            item->OnTurnPass();
    }
}

namespace {

// The final standing: most gems first; at equal gems a seat with a tank before one without (only
// a tank can win), then seat order.
std::vector<Player*> OrderByGems(const std::vector<std::shared_ptr<Player>>& players)
{
    std::vector<Player*> ordered;
    for (const auto& player : players)
        ordered.push_back(player.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Player* a, const Player* b) {
        if (a->Gems() != b->Gems())
            return a->Gems() > b->Gems();
        return a->Piece != nullptr && b->Piece == nullptr;
    });
    return ordered;
}

Shared::DTO::GameEndedData EndRecord(const std::vector<Player*>& ordered)
{
    Shared::DTO::GameEndedData ended;
    for (const Player* player : ordered) {
        Shared::DTO::EndGamePlayerData entry;
        entry.Index = player->Index;
        entry.Name = player->Name;
        entry.Avatar = "Default";
        ended.OrderedPlayers.push_back(std::move(entry));
    }
    return ended;
}

} // namespace

bool GameBoard::CheckGameEnd()
{
    if (GameStatus == GameCore::GameStatus::Ended) {
        _gameEnded = true;
        return true;
    }
    // A disposed board has ended for every caller.
    if (_gameEnded)
        return true;
    if (!Level->TotalCycles)
        return false;
    const int target = *Level->TotalCycles + ExtraTargetCycles;
    const bool lapsDone =
        std::any_of(Players.begin(), Players.end(), [target](const auto& player) { return player->TotalCycles >= target; });
    if (!lapsDone)
        return false;

    const auto ordered = OrderByGems(Players);
    const int topGems = ordered.front()->Gems();
    std::vector<Player*> leaders;
    for (Player* player : ordered)
        if (player->Piece && player->Piece->Gems == topGems)
            leaders.push_back(player);

    if (leaders.size() > 1) {
        ++ExtraTargetCycles;
        Raise(EventManager->OnExtraTargetCycleAdded);
        return false;
    }
    if (leaders.empty())
        return false;

    Log("CheckGameEnd | Game Ended. Winner: " + leaders.front()->Name);
    GameStatus = GameCore::GameStatus::Ended;
    // Marked ended before anyone hears of it: a subscriber may dispose the board from its handler.
    _gameEnded = true;
    Raise(EventManager->OnGameEnded, ordered, EndRecord(ordered));
    return true;
}

void GameBoard::ForceEndGame(int winnerIndex)
{
    if (_gameEnded)
        return;
    Player* winner = PlayerAt(winnerIndex);
    if (winner == nullptr) {
        Log("ForceEndGame | Invalid | no player with Index == {0}", winnerIndex);
        return;
    }
    Log("ForceEndGame | Game Ended. Winner: " + winner->Name);
    GameStatus = GameCore::GameStatus::Ended;
    _gameEnded = true;

    auto ordered = OrderByGems(Players);
    const auto at = std::find(ordered.begin(), ordered.end(), winner);
    if (at != ordered.begin())
        std::iter_swap(ordered.begin(), at);
    Raise(EventManager->OnGameEnded, ordered, EndRecord(ordered));
}

} // namespace GameCore
