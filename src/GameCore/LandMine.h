#pragma once
// A mine: it damages the first tank, crystal or barricade that reaches its tile, except its owner's
// tank. A mine of the level (owner -1) comes back after some rounds; a player's mine does not.

#include "GameCore/ThingState.h"

#include <memory>

namespace GameCore {

class GameBoard;
class Tile;

class LandMine final : public ITrap,
                       public IRespawnable,
                       public ThingState,
                       public std::enable_shared_from_this<LandMine> {
public:
    // Draws its id from the board's counter; `ownerIndex` is the seat that laid it, -1 for the level.
    LandMine(GameCore::GameBoard& gameBoard, const Tile& tile, int ownerIndex);

    [[nodiscard]] int Damage() const override { return damage; }
    void SetDamage(int value) override { damage = value; }
    [[nodiscard]] int OwnerIndex() const override { return ownerIndex; }
    void SetOwnerIndex(int value) override { ownerIndex = value; }
    void OnDamageableEnter(IDamageable& damageable) override;
    [[nodiscard]] Shared::DTO::TrapData GetData() const override;
    [[nodiscard]] Kind RespawnKind() const override { return Kind::LandMine; }

    GameCore::GameBoard* GameBoard = nullptr; // not owned
    bool IsOpened = false;                    // exploded

private:
    int damage = 1;
    int ownerIndex = -1;
};

} // namespace GameCore
