/*
 * Answers for a seat from its own fields. The gem count follows the tank while there is one and
 * otherwise comes from SavedGems, which Piece::Destroy fills on the tank's loss.
 */
#include "GameCore/Player.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/CardInstance.h"

#include <algorithm>

namespace GameCore {

// Reads the settings at once, so the board must have them before it creates its players.
Player::Player(GameCore::GameBoard& gameBoard)
    : GameBoard(&gameBoard), RoundTime(static_cast<float>(gameBoard.GameSettings->RoundTime))
{
}

int Player::Gems() const { return Piece ? Piece->Gems : SavedGems; }

Shared::DTO::PlayerData Player::GetData() const
{
    Shared::DTO::PlayerData data;
    data.Id = Id;
    data.Name = Name;
    data.Color = Color;
    if (Drone)
        data.Drone = Drone->GetData();
    data.Index = Index;
    data.AI = Ai;
    return data;
}

void Player::CardDone(Shared::Models::CardId cardId)
{
    auto found = std::find_if(ActiveCards.begin(), ActiveCards.end(),
                              [cardId](const std::shared_ptr<Card>& card) { return card->Instance->Id == cardId; });
    // An id that is not among the used cards leaves the list unchanged.
    if (found != ActiveCards.end())
        ActiveCards.erase(found);
}

} // namespace GameCore
