#pragma once
// The state every board object keeps for its thing interfaces: its tile index and id, and for the
// damageable ones their health and the way a hit lowers it. Board object classes derive from these
// next to their interfaces; the interfaces' IThing, IDamageable and IDestructible are virtual
// bases, so these bodies serve them all.

#include "GameCore/Things.h"

namespace GameCore {

class GameBoard;

class ThingState : public virtual IThing {
public:
    [[nodiscard]] int Index() const override { return index; }
    void SetIndex(int value) override { index = value; }
    [[nodiscard]] int Id() const override { return id; }

protected:
    ThingState(int index, int id) : index(index), id(id) {}

    int index;
    int id;
};

// Everything that can be damaged on the board can be destroyed: tanks, prize boxes, the crystal and
// barricades. Their OnDamage decides what a hit means for them (a shield, who fired) and hands the
// health part to LoseHealth or TakeHit.
class DamageableState : public ThingState, public virtual IDestructible {
public:
    [[nodiscard]] int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    [[nodiscard]] int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }

protected:
    DamageableState(int index, int id, int health, int maxHealth)
        : ThingState(index, id), health(health), maxHealth(maxHealth)
    {
    }

    // A hit the presentation does not show: the health drops by `damage`; at 0 or less the thing
    // is destroyed.
    void LoseHealth(int damage);
    // A hit that is shown: `hit` (a record that already names the thing and its wait) gets the
    // damage and the health before and after, and joins the board's round actions ahead of the
    // destruction's own records; then as LoseHealth. The record kinds are a tank's PieceDamageData
    // and a prize box's DamageableDamageData (instantiated in ThingState.cpp).
    template <class HitRecord>
    void TakeHit(GameCore::GameBoard& board, int damage, HitRecord hit);

    int health;
    int maxHealth;
};

} // namespace GameCore
