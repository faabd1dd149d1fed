#pragma once
// A player's tank on the track, and the effects that happen to a tank: damage, destruction with the
// loss of part of its gems, claiming items, healing, collecting gems, laps and shooting. Every
// effect is recorded as round actions on the board.
//
// The three tank classes differ only in the statistics their constructors copy from the match
// settings. Tanks are always created with std::make_shared (the board's lists share them); an
// operation that can remove the tank from the board keeps it alive until it returns.

#include "GameCore/ThingState.h"
#include "GameCore/Shared/Enums.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace GameCore {

class GameBoard;
class Player;
class Tile;

namespace Shared {
struct TankData;
namespace DTO {
struct PieceData;
struct PieceTimes;
} // namespace DTO
} // namespace Shared

class Piece : public IMovable,
              public DamageableState,
              public std::enable_shared_from_this<Piece> {
public:
    // The three tank classes add no kind of thing of their own: the board files a tank by Piece's
    // bases, without asking.
    static constexpr bool SubclassesAddNoKind = true;

    // Animation times of this tank.
    struct PieceTimes {
        float MovementDuration = 0;
        float RotationDuration = 0;
        float ShootingDuration = 0;
        float BulletMovementDuration = 0;
        float DamageDuration = 0;
        float DestroyDuration = 0;
        float SpawnDuration = 0;
        float WeaponRotationDuration = 0;
        float DelayBeforeShooting = 0;

        [[nodiscard]] Shared::DTO::PieceTimes GetData() const;
    };

    // ---- IThing, IMovable, IDamageable, IDestructible ----
    [[nodiscard]] Piece* AsTank() override { return this; }
    [[nodiscard]] const Piece* AsTank() const override { return this; }
    void MoveTo(int target) override { index = target; }
    // A hit that breaks a shield.
    void OnDamage(int damage, IThing* source) override { OnDamage(damage, source, true); }
    // Drops part of the gems on its tile and leaves the board; the seat keeps the rest.
    void Destroy() override;

    // A hit; with a shield up, the shield takes it (and breaks when `breaksShield`).
    void OnDamage(int damage, IThing* source, bool breaksShield);
    void OnEnterTile(const Tile& tile);
    // Takes all items at once: health first, then gems times the lap multiplier; one claim record.
    void ClaimItems(const std::vector<std::shared_ptr<IClaimable>>& claimedItems);
    void AddHealth(int amount);
    void AddGems(int amount);
    void ActivateShield();
    void OnCycle();
    // Fires at the target with `damage` (the tank's own damage when none is given), never more than
    // the target's health; as single shots of 1 when the settings say so.
    void Shoot(IDamageable& target, std::optional<int> damage = std::nullopt);

    [[nodiscard]] Shared::DTO::PieceData GetData() const;

    GameCore::GameBoard* GameBoard = nullptr; // not owned
    GameCore::Player* Player = nullptr;       // not owned; the owning seat
    Shared::PieceType Type = Shared::PieceType::RegularTank;
    int Damage = 0;
    int BaseMaxHealth = 0;
    std::vector<std::pair<int, int>> DiceChances; // (face, weight in percent)
    int Gems = 0;
    int Cycles = 0; // laps completed by this tank since it spawned
    float GemsToLoseOnDestroy = 0;
    bool IsMoving = false;
    bool Shield = false;
    PieceTimes Times;

protected:
    Piece(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile, Shared::PieceType type,
          const Shared::TankData& stats);

private:
    // Who dealt the latest damage, kept as values: the thing itself may be gone by the time the
    // tank is destroyed.
    struct DamageSource {
        enum class Kind { None, Tank, Mine } SourceKind = Kind::None;
        int Seat = -1; // the shooting tank's seat, or the mine's owner
    };

    DamageSource _lastDamageSource;
};

class RegularTank final : public Piece {
public:
    RegularTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile);
};

class BigTank final : public Piece {
public:
    BigTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile);
};

class FastTank final : public Piece {
public:
    FastTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile);
};

// A new tank of the given type, or std::invalid_argument("Invalid piece") for a type outside the
// three.
[[nodiscard]] std::shared_ptr<Piece> MakePiece(Shared::PieceType type, GameCore::GameBoard& gameBoard,
                                               GameCore::Player& player, const Tile& tile);

} // namespace GameCore
