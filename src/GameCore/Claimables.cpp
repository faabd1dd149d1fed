/*
 * Builds the items that lie on tiles, counts their lives down and copies them into data records.
 * An item whose count runs out leaves its tile, and the expiry goes into the round actions.
 */
#include "GameCore/Claimables.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

namespace GameCore {

ClaimableItem::ClaimableItem(Shared::ClaimableType type, GameCore::GameBoard& gameBoard, const Tile& tile, int amount,
                             int lifeTime)
    : ThingState(tile.Index(), gameBoard.NewId()), Amount(amount), type(type), gameBoard(&gameBoard), lifeTime(lifeTime)
{
}

Gem::Gem(GameCore::GameBoard& gameBoard, const Tile& tile, int amount, int lifeTime)
    : ClaimableItem(Shared::ClaimableType::Gem, gameBoard, tile, amount, lifeTime)
{
}

Health::Health(GameCore::GameBoard& gameBoard, const Tile& tile, int amount, int lifeTime)
    : ClaimableItem(Shared::ClaimableType::Health, gameBoard, tile, amount, lifeTime)
{
}

void ClaimableItem::OnTurnPass()
{
    --lifeTime;
    // With 99 the item stays through 98 calls and goes at the 99th; with 0 or less it goes at the
    // first.
    if (lifeTime > 0)
        return;
    // The tile's list may hold the last reference.
    const auto keepAlive = weak_from_this().lock();
    if (gameBoard == nullptr)
        return;
    // An index outside the track skips only the removal; the expiry is still recorded.
    if (index >= 0 && index < gameBoard->TileCount())
        gameBoard->TileAt(index).RemoveClaimable(*this);
    Shared::Models::RoundActions::ClaimableExpiredData expired;
    expired.ClaimableId = id;
    gameBoard->AddRoundAction(std::move(expired));
}

Shared::DTO::ClaimableData ClaimableItem::GetData() const
{
    Shared::DTO::ClaimableData data;
    data.Id = id;
    data.Index = index;
    data.Type = type;
    data.Amount = Amount;
    return data;
}

} // namespace GameCore
