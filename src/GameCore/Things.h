#pragma once
// The interfaces through which the match board treats everything that stands on the track.
//
// Properties are getter/setter pairs: `Index()` / `SetIndex(int)`. Interfaces that extend IThing do
// so virtually, so a class implementing several of them has one IThing.

namespace GameCore {

class GameBoard;
class Piece;

namespace Shared::DTO {
struct ClaimableData;
struct PrizeData;
struct TrapData;
} // namespace Shared::DTO

class IThing {
public:
    virtual ~IThing() = default;
    // Place of the tile the thing stands on, in the board's ordered track.
    [[nodiscard]] virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    // Match-wide identifier drawn once, at construction, from the match's id counter.
    [[nodiscard]] virtual int Id() const = 0;
    // The thing as a player's tank, or null: what a hit asks of its source and its target. (The
    // interfaces derive from IThing virtually, so the question would otherwise be a dynamic_cast.)
    [[nodiscard]] virtual Piece* AsTank() { return nullptr; }
    [[nodiscard]] virtual const Piece* AsTank() const { return nullptr; }
};

class IMovable : public virtual IThing {
public:
    virtual void MoveTo(int target) = 0;
};

class IDamageable : public virtual IThing {
public:
    [[nodiscard]] virtual int Health() const = 0;
    virtual void SetHealth(int health) = 0;
    [[nodiscard]] virtual int MaxHealth() const = 0;
    virtual void SetMaxHealth(int maxHealth) = 0;
    // Lowers Health by `damage` and destroys the thing at 0 or less; `source` may be null (an
    // explosion without a shooter).
    virtual void OnDamage(int damage, IThing* source) = 0;
};

class IDestructible : public virtual IDamageable {
public:
    virtual void Destroy() = 0;
};

class IClaimable : public virtual IThing {
public:
    // The board the item lies on (not owned).
    [[nodiscard]] virtual GameCore::GameBoard* GameBoard() const = 0;
    virtual void SetGameBoard(GameCore::GameBoard* board) = 0;
    // Turn changes an item lying on a tile survives.
    [[nodiscard]] virtual int LifeTime() const = 0;
    virtual void SetLifeTime(int lifeTime) = 0;
    // Counts LifeTime down; the shared default lives with the items.
    virtual void OnTurnPass() = 0;
    [[nodiscard]] virtual Shared::DTO::ClaimableData GetData() const = 0;
};

class IPrize : public virtual IThing {
public:
    virtual void OnPieceEnter(Piece& piece) = 0;
    [[nodiscard]] virtual Shared::DTO::PrizeData GetData() const = 0;
};

// Things that come back on their tile some rounds after being destroyed.
class IRespawnable : public virtual IThing {
public:
    // What comes back: the board makes a new thing of this kind.
    enum class Kind { PrizeBox, Crystal, LandMine };
    [[nodiscard]] virtual Kind RespawnKind() const = 0;
};

class IActive {
public:
    virtual ~IActive() = default;
    // Called by the board at the end of every round.
    virtual void OnRoundPass() = 0;
};

class ITrap : public virtual IThing {
public:
    [[nodiscard]] virtual int Damage() const = 0;
    virtual void SetDamage(int damage) = 0;
    // Seat of the player who laid the trap, or -1 for a trap of the level.
    [[nodiscard]] virtual int OwnerIndex() const = 0;
    virtual void SetOwnerIndex(int ownerIndex) = 0;
    virtual void OnDamageableEnter(IDamageable& damageable) = 0;
    [[nodiscard]] virtual Shared::DTO::TrapData GetData() const = 0;
};

} // namespace GameCore
