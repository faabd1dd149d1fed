#pragma once
// A box a tank shoots open for a drawn mix of gems and health. A seat whose boxes keep giving few
// gems (below 8 plus half its level, twice in a row) gets a drop of at least 10 gems from its next.

#include "GameCore/ThingState.h"

#include <memory>
#include <vector>

namespace GameCore {

class GameBoard;
class Tile;

class PrizeBox final : public IPrize,
                       public IRespawnable,
                       public DamageableState,
                       public std::enable_shared_from_this<PrizeBox> {
public:
    // Draws its id from the board's counter.
    PrizeBox(GameCore::GameBoard& gameBoard, const Tile& tile);

    void OnPieceEnter(Piece&) override {}
    [[nodiscard]] Kind RespawnKind() const override { return Kind::PrizeBox; }
    void OnDamage(int damage, IThing* source) override;
    // Drops its items on its tile, waits to come back and leaves the board. Fails with
    // std::out_of_range for a drop with an item kind other than gem or health, before anything
    // changes.
    void Destroy() override;
    [[nodiscard]] Shared::DTO::PrizeData GetData() const override;

    GameCore::GameBoard* GameBoard = nullptr; // not owned
    std::vector<std::shared_ptr<IClaimable>> ClaimableItems; // the items of its drop
    bool IsOpened = false;
    // The tank of the latest hit; a box is broken only by tanks' shots.
    std::weak_ptr<Piece> LastHitByPiece;
};

} // namespace GameCore
