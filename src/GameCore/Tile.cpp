#include "GameCore/Tile.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"

#include <algorithm>
#include <utility>

namespace GameCore {

Tile::Tile(GameCore::GameBoard& gameBoard, int index, XY position)
    : ThingState(index, gameBoard.NewId()), Position(position), GameBoard(&gameBoard)
{
}

void Tile::OnPieceStay(Piece& piece)
{
    // A mine here may destroy the tank; keep it alive for the rest of the stay.
    const auto keepAlive = piece.weak_from_this().lock();
    // Items are claimed before a mine on the same tile goes off, so a tank destroyed by that mine
    // drops part of what it has just claimed.
    if (!Claimables.empty()) {
        const auto items = std::exchange(Claimables, {});
        piece.ClaimItems(items);
    }
    if (const auto trap = GameBoard->FirstThingOn<ITrap>(index))
        trap->OnDamageableEnter(piece);
    if (const auto prize = GameBoard->FirstThingOn<IPrize>(index))
        prize->OnPieceEnter(piece);
}

bool Tile::RemoveClaimable(const IClaimable& item)
{
    const auto found = std::find_if(Claimables.begin(), Claimables.end(),
                                    [&item](const std::shared_ptr<IClaimable>& held) { return held.get() == &item; });
    if (found == Claimables.end())
        return false;
    Claimables.erase(found);
    return true;
}

Shared::DTO::TileData Tile::GetData() const
{
    Shared::DTO::TileData data;
    data.Id = id;
    data.Index = index;
    data.Position = Position;
    return data;
}

} // namespace GameCore
