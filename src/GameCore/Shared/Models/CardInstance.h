#pragma once
// One kind of card: its names, costs, trigger and pause, its effect, and how useful a computer
// player finds it right now. The built-in kinds are the table Cards::AllCards.

#include "GameCore/Shared/Models/Enums.h"

#include <functional>
#include <string>

namespace GameCore {
class Card;
class GameBoard;
class Player;
} // namespace GameCore

namespace GameCore::Shared::DTO {
struct CardData;
} // namespace GameCore::Shared::DTO

namespace GameCore::Shared::Models {

struct CardInstance {
    CardId Id = CardId::MineDrop;
    CardType Type = CardType::Damage;
    std::string Name; // Persian, shown to players
    int CostMinimum = 0;
    int CostPercentage = 0; // of the tank's gems
    std::string Description;
    Models::TriggerType TriggerType = Models::TriggerType::OnCardUse;
    float PauseTimeOnUse = 0; // seconds the round waits after a use
    bool SendRoundActionsOnActivate = false;
    int UnlockedAtLevel = 0;
    int Price = 0; // no rule reads it
    int Value = 0; // no rule reads it
    // The effect, given the board, the using player and the card in use.
    std::function<void(GameCore::GameBoard&, GameCore::Player&, GameCore::Card&)> OnActivate;
    // Usefulness for a computer player: -1 means do not use; higher is more urgent. Asked only while
    // the player has a tank.
    std::function<int(GameCore::GameBoard&, GameCore::Player&)> GetUseScore;

    [[nodiscard]] DTO::CardData GetData() const;
};

} // namespace GameCore::Shared::Models
