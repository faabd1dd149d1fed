#pragma once
// One cell of the track. It holds the items lying on it and decides what happens when a tank stops
// there: the tank claims the items, then a trap and a prize on the tile are told.

#include "GameCore/ThingState.h"
#include "GameCore/XY.h"

#include <memory>
#include <vector>

namespace GameCore {

class GameBoard;
class Piece;

namespace Shared::DTO {
struct TileData;
} // namespace Shared::DTO

class Tile final : public ThingState {
public:
    // Draws its id from the board's counter.
    Tile(GameCore::GameBoard& gameBoard, int index, XY position);

    // The tank has stopped here (after a move or a spawn): it claims every item at once, then the
    // first trap and the first prize on this tile are told, in that order.
    void OnPieceStay(Piece& piece);
    void OnPieceEnter(Piece&) {}
    void OnPieceExit(Piece&) {}
    [[nodiscard]] bool CanPieceEnter(const IMovable&) const { return true; }
    [[nodiscard]] bool CanPieceLeave(const IMovable&) const { return true; }
    // Removes the item from `Claimables`; false when it was not there.
    bool RemoveClaimable(const IClaimable& item);

    [[nodiscard]] Shared::DTO::TileData GetData() const;

    XY Position;
    GameCore::GameBoard* GameBoard = nullptr; // not owned
    // Items lying here, in the order they were dropped.
    std::vector<std::shared_ptr<IClaimable>> Claimables;
};

} // namespace GameCore
