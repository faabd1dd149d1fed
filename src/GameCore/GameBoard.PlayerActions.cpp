// The six player actions: throw the dice, choose a tank, play a die, chat, skip the rest of the
// round, use a card.
//
// Points of attention:
// - A refused action is only logged (the operation, "Invalid" and the failed condition); the
//   sender gets no answer. The texts are read by people who know the lines by heart: keep them.
// - Actions from people arrive as JSON text; a text that does not read, or names no seat, changes
//   nothing. Any other failure inside one action is logged ("OnPlayerAction | Failed | ...") and
//   ends that action; it never reaches the sender of the text.

#include "GameCore/GameBoard.h"

#include "GameCore/Card.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Tile.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/CardInstance.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Engine/Core/Utilities/Utils.h"

#include <algorithm>
#include <chrono>

namespace GameCore {

using Engine::Core::Delay;
using Engine::Core::Task;
namespace Actions = Shared::Models::PlayerActionDataModels;

namespace {

// A die drawn from the tank's weighted faces; 0 when the weights add up to no more than the draw.
int DrawDie(const Piece& piece)
{
    const int r = Utilities::Utils::Random(0, 100);
    int sum = 0;
    for (const auto& [face, chance] : piece.DiceChances) {
        sum += chance;
        if (r < sum)
            return face;
    }
    return 0;
}

} // namespace

void GameBoard::OnPlayerAction(const std::string& jsonData)
{
    Log("OnPlayerAction | JsonData: " + jsonData);
    if (_gameEnded)
        return;
    try {
        const auto action = Actions::ReadPlayerAction(jsonData);
        Player* sender = PlayerAt(action.PlayerIndex);
        if (sender == nullptr) {
            Log("OnPlayerAction | Invalid | no player with Index == {0}", action.PlayerIndex);
            return;
        }
        const bool fromCurrent = sender->Index == CurrentPlayerIndex;
        switch (action.Action) {
        case Actions::PlayerActions::RollDice:
            RollDice(sender->Index);
            break;
        case Actions::PlayerActions::SelectPiece: {
            const auto select = Actions::ReadPlayerAction<Actions::SelectPieceData>(jsonData);
            if (fromCurrent)
                Spawn(SelectPiece(sender->Index, select.PieceType));
            else
                Log("OnPlayerAction | Invalid | SelectPiece | player.Index != CurrentPlayerIndex");
            break;
        }
        case Actions::PlayerActions::PlayDice: {
            const auto play = Actions::ReadPlayerAction<Actions::PlayDiceData>(jsonData);
            if (fromCurrent)
                Spawn(PlayPiece(play.IsFirstDice));
            else
                Log("OnPlayerAction | Invalid | PlayDice | player.Index != CurrentPlayerIndex");
            break;
        }
        case Actions::PlayerActions::Chat: {
            const auto chat = Actions::ReadPlayerAction<Actions::ChatData>(jsonData);
            Chat(chat.PlayerIndex, chat.Message);
            break;
        }
        case Actions::PlayerActions::SkipTurn:
            Spawn(SkipTurn(*sender));
            break;
        case Actions::PlayerActions::UseCard: {
            const auto use = Actions::ReadPlayerAction<Actions::UseCardData>(jsonData);
            UseCard(*sender, static_cast<Shared::Models::CardId>(use.CardId));
            break;
        }
        default:
            break;
        }
    } catch (const Engine::Json::JsonError& error) {
        // The error names the record and the position, never the text.
        Log(std::string("OnPlayerAction | Invalid | ") + error.what());
    } catch (const std::exception& error) {
        // Whatever failed inside one action (a rule, a handler of an event it raised) ends that
        // action only: the sender's next action is handled as usual.
        Log(std::string("OnPlayerAction | Failed | ") + error.what());
    } catch (...) {
        Log("OnPlayerAction | Failed | unknown error");
    }
}

void GameBoard::RollDice(int playerIndex)
{
    if (_gameEnded)
        return;
    Player* player = PlayerAt(playerIndex);
    if (player == nullptr) {
        Log("RollDice | Invalid | player == null");
        return;
    }
    if (!player->Piece) {
        Log("RollDice | Invalid | player.Piece == null");
        return;
    }
    if (player->Piece->Health() <= 0) {
        Log("RollDice | Invalid | piece.Health <= 0");
        return;
    }
    if (player->Index != CurrentPlayerIndex) {
        Log("RollDice | Invalid | player.Index != CurrentPieceIndex");
        return;
    }
    if (player->FirstDice || player->SecondDice) {
        Log("RollDice | Invalid | player.FirstDice != null || player.SecondDice != null");
        return;
    }
    if (player->ThrownDices) {
        Log("RollDice | Invalid | player.ThrownDices");
        return;
    }
    if (player->PlayedRounds >= GameSettings->RoundsPerTurn + player->ExtraRounds) {
        Log("RollDice | Invalid | player.PlayedRounds >= GameSettings.RoundsPerTurn + player.ExtraRounds");
        return;
    }

    int first = DrawDie(*player->Piece);
    int second = DrawDie(*player->Piece);
    // A scripted level fixes the next throws of the match, whoever throws.
    auto& scenario = Level->Scenario;
    if (scenario && !scenario->Dices.empty()) {
        first = scenario->Dices.front().first;
        second = scenario->Dices.front().second;
        scenario->Dices.erase(scenario->Dices.begin());
    }
    if (DiceCheat > 0) {
        first = DiceCheat;
        DiceCheat = 0;
    }
    player->FirstDice = first;
    if (GameSettings->RollSingleDice)
        player->SecondDice.reset();
    else
        player->SecondDice = second;
    player->ThrownDices = true;

    ActivateCards(*player, Shared::Models::TriggerType::OnRollDice);
    if (_gameEnded)
        return;

    Shared::DTO::DiceRollData roll;
    roll.PlayerIndex = player->Index;
    roll.Dice1 = player->FirstDice;
    roll.Dice2 = player->SecondDice;
    Raise(EventManager->OnDiceRoll, roll);

    if (GameSettings->PlayBothDicesAutomatically && !_gameEnded)
        Spawn(PlayBothDicesAutomatically());
}

Task<void> GameBoard::PlayBothDicesAutomatically()
{
    const auto turn = _turnSerial;
    co_await Delay(GameSettings->IsDebug ? 0.0 : 2.0);
    if (_gameEnded || _turnSerial != turn)
        co_return;
    Spawn(PlayPiece(true));
}

int GameBoard::FindSpawnTile()
{
    const int count = TileCount();
    const int start = WrapTileIndex(Level->StatingTile);
    // One lap at most: on a board with every tile taken the tank spawns on the starting tile.
    for (int step = 0; step < count; ++step) {
        const int index = WrapTileIndex(static_cast<long long>(start) + step);
        if (!FirstThingOn<IDamageable>(index))
            return index;
    }
    Log("SelectPiece | every tile is taken, spawning on the starting tile {0}", start);
    return start;
}

Task<void> GameBoard::SelectPiece(int playerIndex, Shared::PieceType pieceType)
{
    if (_gameEnded)
        co_return;
    const int spawnTileIndex = FindSpawnTile();
    Player* player = PlayerAt(playerIndex);
    if (player == nullptr) {
        Log("SelectPiece | Invalid | player == null");
        co_return;
    }
    if (player->Piece) {
        Log("SelectPiece | Invalid | player.Piece != null");
        co_return;
    }

    Tile& tile = TileAt(spawnTileIndex);
    auto tank = MakePiece(pieceType, *this, *player, tile);
    player->Piece = tank;
    AddThing(tank);
    tank->OnEnterTile(tile);
    tank->Gems = player->SavedGems;
    player->SavedGems = 0;
    player->RoundTime = static_cast<float>(GameSettings->RoundTime);

    Shared::DTO::PieceSelectedData selected;
    selected.PlayerIndex = player->Index;
    selected.Piece = tank->GetData();
    selected.SpawnTileIndex = spawnTileIndex;

    Shared::Models::RoundActions::WaitData spawnWait;
    spawnWait.WaitTime = tank->Times.SpawnDuration;
    AddRoundAction(spawnWait);
    RespawnPrizeBoxes(true);
    tile.OnPieceEnter(*tank);
    tile.OnPieceStay(*tank);

    SendRoundActions();
    if (_gameEnded)
        co_return;
    Raise(EventManager->OnPieceSelected, selected);
    AddPauseTime(tank->Times.SpawnDuration);

    const auto turn = _turnSerial;
    co_await Delay(GameSettings->IsDebug ? 0.0
                                         : static_cast<double>(tank->Times.SpawnDuration) +
                                               static_cast<double>(GameSettings->TankSpawnDelay));
    if (_gameEnded || _turnSerial != turn)
        co_return;
    StartNewRound(*player);
}

void GameBoard::Chat(int senderIndex, const std::string& message)
{
    if (_gameEnded)
        return;
    Player* sender = PlayerAt(senderIndex);
    if (sender == nullptr) {
        Log("Chat | Invalid | player == null");
        return;
    }
    const auto now = Engine::Core::Clock::Current().UtcNow();
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - sender->LastChatTime).count();
    if (since <= GameSettings->ChatCooldown)
        return;
    sender->LastChatTime = now;
    Shared::DTO::ChatData chat;
    chat.Message = message;
    chat.PlayerIndex = senderIndex;
    chat.Duration = 3;
    Raise(EventManager->OnChat, chat);
}

Task<void> GameBoard::SkipTurn(Player& player)
{
    if (_gameEnded)
        co_return;
    if (player.Index != CurrentPlayerIndex) {
        Log("SkipTurn | Invalid | player.Index != CurrentPlayerIndex");
        co_return;
    }
    if (!player.FirstDice && !player.SecondDice) {
        Log("SkipTurn | Invalid | player.FirstDice == null && player.SecondDice == null");
        co_return;
    }
    if (player.TurnCompleted) {
        Log("SkipTurn | Invalid | player.TurnCompleted");
        co_return;
    }
    if (!player.ThrownDices) {
        Log("SkipTurn | Invalid | !player.ThrownDices");
        co_return;
    }

    Raise(EventManager->OnTurnSkip);
    AddPauseTime(1);
    const auto turn = _turnSerial;
    co_await Delay(GameSettings->IsDebug ? 0.0 : 1.0);
    if (_gameEnded || _turnSerial != turn)
        co_return;
    player.TurnCompleted = true;
}

void GameBoard::UseCard(Player& player, Shared::Models::CardId cardId)
{
    if (_gameEnded)
        return;
    if (player.Index != CurrentPlayerIndex) {
        Log("UseCard | Invalid | player.Index != CurrentPlayerIndex");
        return;
    }
    if (!player.Piece) {
        Log("UseCard | Invalid | player.Piece == null");
        return;
    }
    if (player.FirstDice || player.SecondDice) {
        Log("UseCard | Invalid | player.FirstDice != null || player.SecondDice != null");
        return;
    }
    if (player.TurnCompleted) {
        Log("UseCard | Invalid | player.TurnCompleted");
        return;
    }
    if (player.ThrownDices) {
        Log("UseCard | Invalid | player.ThrownDices");
        return;
    }
    const auto found = std::find_if(player.CurrentCards.begin(), player.CurrentCards.end(),
                                    [cardId](const auto& card) { return card->Instance->Id == cardId; });
    if (found == player.CurrentCards.end()) {
        Log("UseCard | Invalid | player doesn't have any card with Id == {0}", cardId);
        return;
    }
    const std::shared_ptr<Card> card = *found;
    const int cost = CalculateCardCost(*card, player);
    // The tank is held here: the card's effect may destroy it.
    const std::shared_ptr<Piece> tank = player.Piece;
    if (tank->Gems < cost) {
        Log("UseCard | Invalid | player doesn't have enough gems. {0} < {1}", tank->Gems, cost);
        return;
    }

    tank->Gems -= cost;
    player.CurrentCards.erase(found);
    player.ActiveCards.push_back(card);
    card->UseCost = cost;
    // A card acting on the first move lays its mine or barricade here, on the tile of the use, even
    // when the tank is destroyed before it moves.
    card->UsePieceIndex = tank->Index();

    const auto& definition = *card->Instance;
    Shared::DTO::CardUsedData used;
    used.PlayerIndex = player.Index;
    used.Cost = cost;
    used.RemainingGems = tank->Gems;
    used.CardData = definition.GetData();

    AddPauseTime(definition.PauseTimeOnUse);
    if (definition.TriggerType == Shared::Models::TriggerType::OnCardUse)
        card->ActivateCard(*this, player);
    if (_gameEnded)
        return;
    // An effect that fixed its own pause (the explosive tank's travel) extends the round timer by
    // the difference too, so the round does not time out during the card's own pause.
    const float pause = card->PauseTimeOfUse();
    if (pause > definition.PauseTimeOnUse)
        AddPauseTime(pause - definition.PauseTimeOnUse);

    // The round restarts even when the effect destroyed the user's own tank (an explosive tank that
    // found nothing else): that seat then cannot throw and waits out its round.
    Spawn(StartNewRoundAfter(player, std::max(pause, 0.1f)));
    Log("UseCard | PlayerIndex: {0}, CardId: {1}", player.Index, cardId);
    Raise(EventManager->OnCardUsed, used);
}

int GameBoard::CalculateCardCost(const Card& card, const Player& player)
{
    const int gems = player.Piece ? player.Piece->Gems : 0;
    const auto& definition = *card.Instance;
    // Single precision, as the cost has always been computed: 65 % of 180 gems is 116.
    const int share = static_cast<int>(static_cast<float>(gems) * (static_cast<float>(definition.CostPercentage) / 100.0f));
    return std::max(definition.CostMinimum, share);
}

} // namespace GameCore
