#include "GameCore/Card.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Shared/Models/CardInstance.h"

namespace GameCore {

void Card::ActivateCard(GameCore::GameBoard& gameBoard, GameCore::Player& player)
{
    if (Activated)
        return;
    // Marked first, so an effect that ends up activating cards again cannot run this one twice.
    Activated = true;
    if (Instance->OnActivate)
        Instance->OnActivate(gameBoard, player, *this);
    if (Instance->SendRoundActionsOnActivate)
        gameBoard.SendRoundActions();
}

float Card::PauseTimeOfUse() const { return UsePauseTime.value_or(Instance->PauseTimeOnUse); }

} // namespace GameCore
