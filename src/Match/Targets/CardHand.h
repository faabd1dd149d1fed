#pragma once
// The local user's card hand (Managers.CardManager).

#include "GameCore/Shared/DTO/CardData.h"
#include "Match/Targets/Slot.h"

namespace Match::Targets {

class ICardManager {
public:
    virtual ~ICardManager() = default;
    // A card into the hand (`isMine`) or an opponent's card shown as it is used.
    virtual void CreateCard(const GameCore::Shared::DTO::CardData& cardData, bool isMine) = 0;
    virtual void OnCardUsed(int playerIndex, const GameCore::Shared::DTO::CardData& cardData, int cost) = 0;
    virtual void EnableCards() = 0;
    virtual void DisableCards() = 0;
    virtual void DestroyUsedCards() = 0;
    // The local seat's gems changed (called by the heads-up display).
    virtual void UpdateCardsCost(int gems) = 0;
};

using CardManager = Slot<ICardManager>;

} // namespace Match::Targets
