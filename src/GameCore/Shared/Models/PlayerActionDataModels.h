#pragma once
// The player actions: what a seat asks of the rules (throw, choose a tank, play a die, chat, skip
// the round, use a card).
//
// Wire form (points of attention):
// - One JSON object per action, keys exactly the field names below, base fields (`PlayerIndex`,
//   `Action`) first; enumerations as numbers. The presentation writes them with WritePlayerAction,
//   the board reads them with ReadPlayerAction: keys are matched letter case included, absent keys
//   keep their defaults, so a text without `Action` reads as a roll of its `PlayerIndex`.
// - A text is read twice: first as PlayerActionData to learn the kind, then as the kind's record.

#include "Engine/Json/Json.h"
#include "GameCore/Shared/Enums.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace GameCore::Shared::Models::PlayerActionDataModels {

enum class PlayerActions { RollDice = 0, SelectPiece = 1, PlayDice = 2, Chat = 3, SkipTurn = 4, UseCard = 5 };

struct PlayerActionData {
    int PlayerIndex = 0;
    PlayerActions Action = PlayerActions::RollDice;

    PlayerActionData() = default;

protected:
    explicit PlayerActionData(PlayerActions kind) : Action(kind) {}
};

struct RollDiceData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::RollDice;
    RollDiceData() : PlayerActionData(Kind) {}
};

struct SelectPieceData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::SelectPiece;
    Shared::PieceType PieceType = Shared::PieceType::RegularTank;
    SelectPieceData() : PlayerActionData(Kind) {}
};

struct PlayDiceData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::PlayDice;
    bool IsFirstDice = false;
    PlayDiceData() : PlayerActionData(Kind) {}
};

struct ChatData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::Chat;
    std::string Message;
    ChatData() : PlayerActionData(Kind) {}
};

struct SkipTurnData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::SkipTurn;
    SkipTurnData() : PlayerActionData(Kind) {}
};

struct UseCardData : PlayerActionData {
    static constexpr PlayerActions Kind = PlayerActions::UseCard;
    int CardId = 0; // a Models::CardId value
    UseCardData() : PlayerActionData(Kind) {}
};

BOOST_DESCRIBE_STRUCT(PlayerActionData, (), (PlayerIndex, Action))
BOOST_DESCRIBE_STRUCT(RollDiceData, (PlayerActionData), ())
BOOST_DESCRIBE_STRUCT(SelectPieceData, (PlayerActionData), (PieceType))
BOOST_DESCRIBE_STRUCT(PlayDiceData, (PlayerActionData), (IsFirstDice))
BOOST_DESCRIBE_STRUCT(ChatData, (PlayerActionData), (Message))
BOOST_DESCRIBE_STRUCT(SkipTurnData, (PlayerActionData), ())
BOOST_DESCRIBE_STRUCT(UseCardData, (PlayerActionData), (CardId))

// The JSON text of an action, as the presentation sends it.
template <class Action>
[[nodiscard]] std::string WritePlayerAction(const Action& action)
{
    return Engine::Json::Write(action);
}

// Reads a player-action text as `Action` (the base record or one kind); throws
// Engine::Json::JsonError on malformed JSON or a value that does not fit its field.
template <class Action = PlayerActionData>
[[nodiscard]] Action ReadPlayerAction(std::string_view json)
{
    return Engine::Json::Read<Action>(json, Engine::Json::KeyMatch::ExactCase);
}

} // namespace GameCore::Shared::Models::PlayerActionDataModels
