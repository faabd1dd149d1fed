/*
 * Applies game effects to a tank and writes each one to the board as round actions, whose order is
 * the order in which the effects are told. Shoot records a shot and then calls the target's
 * OnDamage, which notes who dealt the hit before the shield or the health takes it. Destroy later
 * reads that note to name the destroyer, splits the gems between the tile and the seat, and
 * detaches the tank. ClaimItems goes through AddHealth and AddGems, so their records come before
 * its own.
 */
#include "GameCore/Piece.h"

#include "GameCore/Claimables.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/PieceData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace GameCore {

namespace RA = Shared::Models::RoundActions;

Shared::DTO::PieceTimes Piece::PieceTimes::GetData() const
{
    Shared::DTO::PieceTimes data;
    data.MovementDuration = MovementDuration;
    data.RotationDuration = RotationDuration;
    data.ShootingDuration = ShootingDuration;
    data.BulletMovementDuration = BulletMovementDuration;
    data.DamageDuration = DamageDuration;
    data.DestroyDuration = DestroyDuration;
    data.SpawnDuration = SpawnDuration;
    data.WeaponRotationDuration = WeaponRotationDuration;
    data.DelayBeforeShooting = DelayBeforeShooting;
    return data;
}

// The base takes health and maximum from the settings, and BaseMaxHealth keeps the original
// maximum because AddHealth can raise the current one.
Piece::Piece(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile, Shared::PieceType type,
             const Shared::TankData& stats)
    : DamageableState(tile.Index(), gameBoard.NewId(), stats.Health, stats.MaxHealth), GameBoard(&gameBoard),
      Player(&player), Type(type)
{
    DiceChances = stats.DiceChances;
    Damage = stats.Damage;
    BaseMaxHealth = stats.MaxHealth;
    GemsToLoseOnDestroy = stats.GemsToLoseOnDestroy;
    Times.MovementDuration = stats.MovementDuration;
    Times.RotationDuration = stats.TankRotationDuration;
    Times.WeaponRotationDuration = stats.WeaponRotationDuration;
    Times.DelayBeforeShooting = stats.DelayBeforeShooting;
    Times.BulletMovementDuration = stats.BulletMovementDuration;
    Times.DamageDuration = stats.DamageDuration;
    Times.DestroyDuration = stats.DestroyDuration;
    Times.SpawnDuration = stats.SpawnDuration;
    // A first shot covers turning the weapon, the delay and the bullet's flight: 0.5, 0.25 and
    // 0.25 give 1.
    Times.ShootingDuration = stats.WeaponRotationDuration + stats.DelayBeforeShooting + stats.BulletMovementDuration;
}

RegularTank::RegularTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile)
    : Piece(gameBoard, player, tile, Shared::PieceType::RegularTank, gameBoard.GameSettings->Tanks.RegularTank)
{
}

BigTank::BigTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile)
    : Piece(gameBoard, player, tile, Shared::PieceType::BigTank, gameBoard.GameSettings->Tanks.BigTank)
{
}

FastTank::FastTank(GameCore::GameBoard& gameBoard, GameCore::Player& player, const Tile& tile)
    : Piece(gameBoard, player, tile, Shared::PieceType::FastTank, gameBoard.GameSettings->Tanks.FastTank)
{
}

std::shared_ptr<Piece> MakePiece(Shared::PieceType type, GameCore::GameBoard& gameBoard, GameCore::Player& player,
                                 const Tile& tile)
{
    switch (type) {
    case Shared::PieceType::RegularTank: return std::make_shared<RegularTank>(gameBoard, player, tile);
    case Shared::PieceType::BigTank: return std::make_shared<BigTank>(gameBoard, player, tile);
    case Shared::PieceType::FastTank: return std::make_shared<FastTank>(gameBoard, player, tile);
    }
    // Reached when the value matches none of the cases, for instance one cast from an integer.
    throw std::invalid_argument("Invalid piece");
}

void Piece::OnDamage(int damage, IThing* source, bool breaksShield)
{
    // Cleared first, so a hit from another kind of source, or from none, does not leave an earlier
    // attacker credited. The dynamic_cast below gives null for a null source.
    _lastDamageSource = {};
    if (const Piece* tank = source != nullptr ? source->AsTank() : nullptr; tank != nullptr && tank->Player != nullptr)
        _lastDamageSource = {DamageSource::Kind::Tank, tank->Player->Index};
    else if (const auto* trap = dynamic_cast<const ITrap*>(source); trap != nullptr)
        _lastDamageSource = {DamageSource::Kind::Mine, trap->OwnerIndex()};

    // A shield takes the whole hit whatever its size: health stays as it is and no PieceDamageData
    // is recorded. The source noted above is still replaced.
    if (Shield) {
        if (breaksShield) {
            Shield = false;
            RA::PieceDestroyShieldData broken;
            broken.WaitTime = Times.DamageDuration;
            broken.PlayerIndex = Player->Index;
            GameBoard->AddRoundAction(std::move(broken));
        } else {
            RA::PieceDamageShieldData absorbed;
            absorbed.WaitTime = Times.DamageDuration;
            absorbed.PlayerIndex = Player->Index;
            GameBoard->AddRoundAction(std::move(absorbed));
        }
        return;
    }

    RA::PieceDamageData hit;
    hit.WaitTime = Times.DamageDuration;
    hit.PieceId = id;
    TakeHit(*GameBoard, damage, std::move(hit));
}

void Piece::Destroy()
{
    // The board's lists may hold the last references; stay alive until this returns.
    const auto keepAlive = weak_from_this().lock();
    GameCore::GameBoard& board = *GameBoard;

    // Saved because index is reset to 0 below, while the drop record still needs the tile where
    // the tank stood.
    const int tileIndex = index;
    Tile& tile = board.TileAt(tileIndex);
    index = 0;
    // Rounds down in the player's favour: with a share of 0.5 and 5 gems, 2.5 becomes 2 lost and 3
    // kept.
    const int lost = static_cast<int>(std::floor(GemsToLoseOnDestroy * static_cast<float>(Gems)));
    Gems -= lost;
    Cycles = 0;

    std::vector<std::shared_ptr<IClaimable>> dropped;
    for (int i = 0; i < lost; ++i) {
        auto gem = MakeItem<Gem>(board, tile);
        tile.Claimables.push_back(gem);
        dropped.push_back(std::move(gem));
    }

    // Losing a tank outside its own round gives the seat whose round it is one more round. Its record
    // comes first: extra round, destroy, dropped items.
    if (board.CurrentPlayerIndex != Player->Index)
        if (GameCore::Player* current = board.CurrentPlayer())
            board.AddExtraRound(*current, 1);

    // Stays empty when nobody can be credited. A shooting tank's seat is taken as it is, but a
    // mine counts for its owner only while that seat has a tank, and a level mine (seat -1) counts
    // for nobody.
    std::optional<int> destroyer;
    if (_lastDamageSource.SourceKind == DamageSource::Kind::Tank) {
        destroyer = _lastDamageSource.Seat;
    } else if (_lastDamageSource.SourceKind == DamageSource::Kind::Mine && _lastDamageSource.Seat >= 0) {
        const GameCore::Player* owner = board.PlayerAt(_lastDamageSource.Seat);
        if (owner != nullptr && owner->Piece)
            destroyer = owner->Index;
    }

    RA::PieceDestroyData destroyed;
    destroyed.WaitTime = Times.DestroyDuration;
    destroyed.PlayerIndex = Player->Index;
    destroyed.DestroyerPlayerIndex = destroyer;
    // The loss is already subtracted here, so this is what the seat keeps.
    destroyed.KeptGems = Gems;
    board.AddRoundAction(std::move(destroyed));

    RA::ClaimablesDroppedData drop;
    drop.TileIndex = tileIndex;
    drop.Claimables.reserve(dropped.size());
    for (const auto& item : dropped)
        drop.Claimables.push_back(item->GetData());
    // Added even when no gem was lost; its list is then empty.
    board.AddRoundAction(std::move(drop));

    board.RemoveThing(*this);
    // Compared first, so that a different tank already held by the seat is not cleared.
    if (Player->Piece.get() == this)
        Player->Piece.reset();
    // With Piece null, Player::Gems answers from this value. Reading Gems here relies on
    // keepAlive, since the seat's reference may just have gone.
    Player->SavedGems = Gems;
}

void Piece::OnEnterTile(const Tile& tile) { index = tile.Index(); }

void Piece::ClaimItems(const std::vector<std::shared_ptr<IClaimable>>& claimedItems)
{
    // Totals are gathered over the whole list before anything is applied, so several items of a
    // type give one health and one gem record. An item of another type adds nothing but its id.
    int healthPoints = 0;
    int gems = 0;
    std::vector<int> ids;
    ids.reserve(claimedItems.size());
    for (const auto& item : claimedItems) {
        const auto data = item->GetData();
        if (data.Type == Shared::ClaimableType::Health)
            healthPoints += data.Amount;
        else if (data.Type == Shared::ClaimableType::Gem)
            gems += data.Amount;
        ids.push_back(item->Id());
    }

    const auto& settings = *GameBoard->GameSettings;
    float multiplier = 1.0f;
    if (!settings.ItemMultipliers.empty()) {
        const auto last = settings.ItemMultipliers.size() - 1;
        // Laps beyond the list use its last entry: with multipliers 1, 1.5 and 2, a tank on lap 5
        // gets 2. An empty list leaves the factor at 1.
        multiplier = settings.ItemMultipliers[std::min(static_cast<std::size_t>(std::max(Cycles, 0)), last)];
    }
    AddHealth(healthPoints);
    // The multiplier is applied to the sum and then rounded down, so 3 gems at 1.5 give 4.
    // Rounding item by item would give 3.
    AddGems(static_cast<int>(std::floor(multiplier * static_cast<float>(gems))));

    RA::PieceClaimData claim;
    claim.WaitTime = settings.GemsClaimTime;
    claim.PlayerIndex = Player->Index;
    claim.ClaimableIds = std::move(ids);
    // Health and gems are the totals after both additions, not the amounts claimed.
    claim.Health = health;
    claim.Gems = Gems;
    GameBoard->AddRoundAction(std::move(claim));
}

void Piece::AddHealth(int amount)
{
    if (amount == 0)
        return;
    // One point above the type's maximum is allowed, and then shown as the maximum.
    const int ceiling = BaseMaxHealth + 1;
    // With a base maximum of 3, health 3 and an amount of 5 the result is 4, and the maximum
    // becomes 4 too. The record still carries the requested 5 as Amount.
    health = std::clamp(health + amount, 0, ceiling);
    if (health == ceiling)
        maxHealth = ceiling;
    RA::PieceAddHealthData added;
    added.PieceId = id;
    added.Amount = amount;
    added.Health = health;
    added.MaxHealth = maxHealth;
    GameBoard->AddRoundAction(std::move(added));
}

void Piece::AddGems(int amount)
{
    // A zero amount leaves no record, so a claim without gems adds just the claim itself.
    if (amount == 0)
        return;
    Gems += amount;
    RA::PieceAddGemData added;
    added.PieceId = id;
    added.Amount = amount;
    added.Gems = Gems;
    GameBoard->AddRoundAction(std::move(added));
}

void Piece::ActivateShield()
{
    Shield = true;
    RA::PieceActivateShieldData raised;
    raised.WaitTime = 1;
    raised.PlayerIndex = Player->Index;
    GameBoard->AddRoundAction(std::move(raised));
}

void Piece::OnCycle()
{
    // Cycles picks the item multiplier and is lost with the tank, while TotalCycles belongs to the
    // seat and outlives it.
    ++Cycles;
    ++Player->TotalCycles;
    RA::PieceCycleData lap;
    lap.PieceId = id;
    lap.Cycles = Cycles;
    lap.PlayerIndex = Player->Index;
    lap.TotalCycles = Player->TotalCycles;
    GameBoard->AddRoundAction(std::move(lap));
}

void Piece::Shoot(IDamageable& target, std::optional<int> damage)
{
    // Capped by the target's health: damage 3 against health 2 makes 2, fired as two shots of 1 in
    // burst mode or as one shot of 2 otherwise. A result of zero or less returns before anything
    // is recorded.
    const int shotDamage = std::min(target.Health(), damage.value_or(Damage));
    if (shotDamage <= 0)
        return;
    const bool burst = GameBoard->GameSettings->TanksShootMultipleTimes;
    const int shots = burst ? shotDamage : 1;
    const int perShot = burst ? 1 : shotDamage;
    Piece* tank = target.AsTank();
    for (int i = 0; i < shots; ++i) {
        RA::PieceShootData shot;
        // Later shots of a burst wait for the bullet's flight alone, as the weapon is already
        // turned.
        shot.WaitTime = i == 0 ? Times.ShootingDuration : Times.BulletMovementDuration;
        shot.QuickShoot = i > 0;
        shot.PieceId = id;
        shot.DamageableId = target.Id();
        shot.Damage = perShot;
        // The shot must be recorded before OnDamage adds the records of its consequences.
        GameBoard->AddRoundAction(std::move(shot));
        // A shield absorbs every shot of a burst but the last, which breaks it.
        if (tank != nullptr)
            tank->OnDamage(perShot, this, i == shots - 1);
        else
            target.OnDamage(perShot, this);
    }
}

Shared::DTO::PieceData Piece::GetData() const
{
    Shared::DTO::PieceData data;
    data.Id = id;
    data.Index = index;
    data.Type = Type;
    data.Damage = Damage;
    data.Health = health;
    // The current maximum, which can be one above BaseMaxHealth.
    data.MaxHealth = maxHealth;
    data.Gems = Gems;
    data.Cycles = Cycles;
    data.Times = Times.GetData();
    return data;
}

} // namespace GameCore
