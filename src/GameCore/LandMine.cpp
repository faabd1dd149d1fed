/*
 * Turns an arrival on the mine's tile into a single explosion. OnDamageableEnter first rules out a
 * spent mine and the owner's tank, then records the activation, deals the damage, hands a level
 * mine over for respawning and takes the mine off the board.
 */
#include "GameCore/LandMine.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

#include <utility>

namespace GameCore {

LandMine::LandMine(GameCore::GameBoard& gameBoard, const Tile& tile, int ownerIndex)
    : ThingState(tile.Index(), gameBoard.NewId()), GameBoard(&gameBoard), ownerIndex(ownerIndex)
{
}

void LandMine::OnDamageableEnter(IDamageable& damageable)
{
    if (IsOpened)
        return;
    const Piece* tank = damageable.AsTank();
    // A target that is no tank gets seat -1, which equals the owner of a level mine. The test
    // below therefore also asks for a tank, or a crystal would pass level mines unharmed.
    const int targetSeat = tank != nullptr && tank->Player != nullptr ? tank->Player->Index : -1;
    // The owner's tank passes its own mines.
    if (tank != nullptr && targetSeat == ownerIndex)
        return;

    GameCore::GameBoard& board = *GameBoard;
    // Keeps the mine alive through RemoveThing; it requires that a shared_ptr owns the mine.
    const auto self = shared_from_this();
    Shared::Models::RoundActions::TrapActivateData explode;
    explode.WaitTime = board.GameSettings->LandMineActivationTime;
    explode.LandMineId = id;
    explode.Damage = damage;
    explode.TileIndex = index;
    explode.TargetPlayerIndex = targetSeat;
    board.AddRoundAction(std::move(explode));

    // Set before the damage is dealt, so an entry triggered by the hit finds the mine spent.
    IsOpened = true;
    damageable.OnDamage(damage, this);
    // A mine of the level comes back; a player's mine is gone for good.
    if (ownerIndex == -1)
        board.AddDestroyedRespawnable(self, index, board.GameSettings->LandMinesRespawnAfterRounds);
    board.RemoveThing(*this);
}

Shared::DTO::TrapData LandMine::GetData() const
{
    Shared::DTO::TrapData data;
    data.Id = id;
    data.Index = index;
    data.Type = Shared::TrapType::LandMine;
    data.OwnerIndex = ownerIndex;
    return data;
}

} // namespace GameCore
