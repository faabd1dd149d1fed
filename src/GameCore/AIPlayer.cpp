/*
 * Answers three board events for one seat: choose a tank, start a round, play the dice. Each
 * handler checks the seat and the match, then spawns a board task carrying the current turn
 * serial; the task waits, checks that serial again and only then calls a board operation. A round
 * start either uses a card, which leads back to another round start, or rolls the dice, whose
 * result arrives through the dice handler. Scripted choices are taken from the front of lists in
 * the board's level, which its computer players share. The board's own functions for adding
 * computer players are defined here too.
 */
#include "GameCore/AIPlayer.h"

#include "GameCore/Card.h"
#include "GameCore/GameBoard.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Tile.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/CardInstance.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Engine/Core/Utilities/Utils.h"

#include <algorithm>

namespace GameCore {

using Engine::Core::Delay;
using Engine::Core::Task;

AIPlayer::AIPlayer(GameCore::GameBoard& gameBoard, GameCore::Player& player, std::vector<Shared::PieceType> tanks)
    : Player(&player), GameBoard(&gameBoard), Tanks(std::move(tanks))
{
    auto& outlet = *gameBoard.EventManager;
    // The handlers capture this object's address, so it must not move while subscribed; copying is
    // deleted and the board holds it through a shared pointer.
    subscriptions += outlet.OnDiceRollAvailable.Subscribe(
        [this](const Shared::DTO::DiceRollAvailableData& data) { OnDiceRollAvailable(data); });
    subscriptions += outlet.OnDiceRoll.Subscribe([this](const Shared::DTO::DiceRollData& data) { OnDiceRoll(data); });
    subscriptions += outlet.OnPieceSelection.Subscribe(
        [this](const Shared::DTO::PieceSelectionData& data) { OnPieceSelection(data); });
}

// Meant to be called once per seat: each computer player subscribes for itself, so two on one seat
// would both answer. It does not set the player's Ai flag.
void GameBoard::AddAiPlayer(Player& player)
{
    AiPlayers.push_back(std::make_shared<AIPlayer>(*this, player, Level->Tanks));
}

void GameBoard::HandSeatToComputer(int playerIndex)
{
    if (playerIndex < 0 || playerIndex >= static_cast<int>(Players.size()))
        return;
    Player& player = *Players[static_cast<std::size_t>(playerIndex)];
    // A seat already played by the computer is left alone, which makes repeated calls harmless.
    if (player.Ai)
        return;
    player.Ai = true;
    AddAiPlayer(player);
}

// ---- handlers ----

void AIPlayer::OnPieceSelection(const Shared::DTO::PieceSelectionData& data)
{
    if (data.PlayerIndex != Player->Index || GameBoard->HasEnded())
        return;
    // The serial is read now, at the event, and not after the wait; otherwise a late answer would
    // compare the new turn with itself and pass.
    GameBoard->Spawn(SelectPieceAfterWait(GameBoard->TurnSerial()));
}

void AIPlayer::OnDiceRollAvailable(const Shared::DTO::DiceRollAvailableData& data)
{
    if (data.PlayerIndex != Player->Index || GameBoard->HasEnded())
        return;
    GameBoard->Spawn(StartRoundAfterWait(GameBoard->TurnSerial()));
}

void AIPlayer::OnDiceRoll(const Shared::DTO::DiceRollData& data)
{
    if (data.PlayerIndex != Player->Index || GameBoard->HasEnded())
        return;
    GameBoard->Spawn(PlayDiceAfterWait(GameBoard->TurnSerial(), data.Dice1, data.Dice2));
}

// ---- answers ----

Task<void> AIPlayer::SelectPieceAfterWait(std::uint64_t turn)
{
    const auto& delays = GameBoard->GameSettings->AIPlayer;
    co_await Delay(ThinkTime(delays.SelectPieceDelayMin, delays.SelectPieceDelayMax));
    if (!StillOurTurn(turn))
        co_return;

    auto choice = Shared::PieceType::RegularTank;
    if (!Tanks.empty()) {
        // The shuffle works on a copy, so the order of Tanks stays as it was given.
        auto shuffled = Tanks;
        choice = Utilities::Utils::Shuffle(shuffled).front();
    } else {
        GameBoard->Log("AIPlayer | Player[{0}] | the level offers no tank types, choosing RegularTank",
                                 Player->Index);
    }
    auto& scenario = GameBoard->Level->Scenario;
    // A scripted tank replaces the random one and is used up. This comes after the turn check, so
    // a dropped answer consumes no entry; once the list is empty the random choice stands.
    if (scenario && !scenario->AiTankSelection.empty()) {
        choice = scenario->AiTankSelection.front();
        scenario->AiTankSelection.erase(scenario->AiTankSelection.begin());
    }
    GameBoard->Spawn(GameBoard->SelectPiece(Player->Index, choice));
}

Task<void> AIPlayer::StartRoundAfterWait(std::uint64_t turn)
{
    // Cards first: the most useful affordable one, by score, hand order breaking ties.
    const int gems = Player->Piece ? Player->Piece->Gems : 1;
    std::shared_ptr<Card> chosen;
    int bestScore = -1;
    if (Player->Piece) {
        for (const auto& card : Player->CurrentCards) {
            // A card costing exactly the gems at hand is affordable.
            if (GameBoard::CalculateCardCost(*card, *Player) > gems)
                continue;
            const auto& definition = *card->Instance;
            const int score = definition.GetUseScore ? definition.GetUseScore(*GameBoard, *Player) : -1;
            // Zero is a usable score; a negative one, or a card without a score function, rules
            // the card out. Scores of 2, 5 and 5 choose the second card, as a later equal score
            // does not replace it.
            if (score >= 0 && score > bestScore) {
                bestScore = score;
                chosen = card;
            }
        }
    }

    if (chosen) {
        // The use restarts the round: its new dice-roll-available event brings the computer player
        // back here with the card gone from the hand.
        const auto cardId = chosen->Instance->Id;
        co_await Delay(FixedWait(1.0));
        if (!StillOurTurn(turn))
            co_return;
        GameBoard->UseCard(*Player, cardId);
        // No roll in this task: the dice are thrown by a later run that finds no card worth using.
        co_return;
    }

    const auto& delays = GameBoard->GameSettings->AIPlayer;
    co_await Delay(ThinkTime(delays.DiceThrowDelayMin, delays.DiceThrowDelayMax));
    if (!StillOurTurn(turn))
        co_return;
    GameBoard->RollDice(Player->Index);
}

Task<void> AIPlayer::PlayDiceAfterWait(std::uint64_t turn, std::optional<int> dice1, std::optional<int> dice2)
{
    // These references are read again after the waits, so the settings object must stay in place
    // while the task sleeps.
    const auto& settings = *GameBoard->GameSettings;
    const auto& delays = settings.AIPlayer;

    // Decided before any script is read, so giving up leaves the scripted dice order untouched.
    if (!settings.PlayBothDicesAutomatically && WouldGiveUp(dice1, dice2)) {
        co_await Delay(ThinkTime(delays.PlayPieceDelayMin, delays.PlayPieceDelayMax));
        if (!StillOurTurn(turn))
            co_return;
        GameBoard->Spawn(GameBoard->SkipTurn(*Player));
        co_return;
    }

    bool playFirst = ChooseFirstDice(dice1, dice2);
    co_await Delay(ThinkTime(delays.PlayPieceDelayMin, delays.PlayPieceDelayMax));
    if (!StillOurTurn(turn))
        co_return;

    auto& scenario = GameBoard->Level->Scenario;
    if (scenario && !scenario->AiDicePlayOrder.empty()) {
        const auto order = scenario->AiDicePlayOrder.front();
        // The entry is used up even when it names neither order, in which case the scored choice
        // stands, and even when the board plays both dice itself.
        scenario->AiDicePlayOrder.erase(scenario->AiDicePlayOrder.begin());
        if (order == Shared::Models::DicePlayOrder::FirstThenSecond)
            playFirst = true;
        else if (order == Shared::Models::DicePlayOrder::SecondThenFirst)
            playFirst = false;
    }
    // In that mode the board plays both dice by itself.
    if (!settings.PlayBothDicesAutomatically)
        GameBoard->Spawn(GameBoard->PlayPiece(playFirst));
}

// ---- choices ----

Tile& AIPlayer::GetDestinationTile(int currentTile, int dice) const
{
    // The sum is widened so that it cannot overflow before the range check. On a track of 40
    // tiles, 38 plus 5 gives 43 and so tile 0, not tile 3.
    const long long target = static_cast<long long>(currentTile) + dice;
    if (target >= 0 && target < GameBoard->TileCount())
        return GameBoard->TileAt(static_cast<int>(target));
    return GameBoard->TileAt(0);
}

bool AIPlayer::WouldGiveUp(std::optional<int> dice1, std::optional<int> dice2) const
{
    const auto& piece = Player->Piece;
    if (!piece)
        return false;
    // A missing die counts as 0, and only the tile at the full sum is examined: from tile 10 with
    // 3 and 4 that is tile 17, whatever lies on 13 or 14. Health of 2 gives up there, 3 plays on.
    const Tile& destination = GetDestinationTile(piece->Index(), dice1.value_or(0) + dice2.value_or(0));
    return GameBoard->FirstThingOn<ITrap>(destination.Index()) != nullptr && piece->Health() < 3;
}

int AIPlayer::DiceScore(int currentTile, std::optional<int> dice) const
{
    // Real scores run from -2 to 4, so a missing die loses to any die that was rolled.
    if (!dice)
        return -99;
    const Tile& destination = GetDestinationTile(currentTile, *dice);
    const int index = destination.Index();
    int score = 0;
    // The terms add up: a piece standing on a trap scores 0, a prize beside a claimable scores 2.
    if (GameBoard->PieceOn(index))
        score += 2;
    if (GameBoard->FirstThingOn<IPrize>(index))
        score += 1;
    if (!destination.Claimables.empty())
        score += 1;
    if (GameBoard->FirstThingOn<ITrap>(index))
        score -= 2;
    return score;
}

bool AIPlayer::ChooseFirstDice(std::optional<int> dice1, std::optional<int> dice2) const
{
    // Without a piece on the board the dice are judged from tile 0.
    const int currentTile = Player->Piece ? Player->Piece->Index() : 0;
    // Equal scores play the second die first.
    return DiceScore(currentTile, dice1) > DiceScore(currentTile, dice2);
}

// ---- waits ----

double AIPlayer::ThinkTime(float min, float max) const
{
    // A zero wait still passes through the delay and the turn check that follows it.
    if (GameBoard->GameSettings->IsDebug)
        return 0;
    // A patched range may be empty; the draw refuses one, so its lower end is taken.
    return min < max ? static_cast<double>(Utilities::Utils::Random(min, max)) : static_cast<double>(min);
}

double AIPlayer::FixedWait(double seconds) const
{
    return GameBoard->GameSettings->IsDebug ? 0.0 : seconds;
}

bool AIPlayer::StillOurTurn(std::uint64_t turn) const
{
    // Only the serial is compared, as the handler has already checked the seat: an answer begun in
    // turn 7 is dropped once the board reads 8.
    return !GameBoard->HasEnded() && GameBoard->TurnSerial() == turn;
}

} // namespace GameCore
