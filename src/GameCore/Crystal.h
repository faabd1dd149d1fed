#pragma once
// The crystal on the last tile of the track. Destroyed, it gives gems, more with every crystal
// destroyed in the match; the tank that broke it claims them at once. It comes back after a round.

#include "GameCore/ThingState.h"

#include <memory>

namespace GameCore {

class GameBoard;
class Tile;

class Crystal final : public IPrize,
                      public IRespawnable,
                      public IActive,
                      public DamageableState,
                      public std::enable_shared_from_this<Crystal> {
public:
    // Draws its id from the board's counter; charge from the settings' CrystalStartingCharge.
    Crystal(GameCore::GameBoard& gameBoard, const Tile& tile);

    void OnPieceEnter(Piece&) override {}
    [[nodiscard]] Kind RespawnKind() const override { return Kind::Crystal; }
    // Charges by the settings' CrystalChargePerRound until full.
    void OnRoundPass() override;
    void OnDamage(int damage, IThing* source) override;
    void Destroy() override;
    [[nodiscard]] Shared::DTO::PrizeData GetData() const override;

    // Gems it gives now: ceil(Charge x the reward for the crystals destroyed so far).
    [[nodiscard]] int GemCount() const;

    GameCore::GameBoard* GameBoard = nullptr; // not owned
    bool IsOpened = false;
    float Charge = 0; // 0 to 1

private:
    // The tank of the latest hit, if the latest hit came from a tank.
    std::weak_ptr<Piece> _lastDamageSource;
};

} // namespace GameCore
