#pragma once
// The state every board object keeps for its thing interfaces: its tile index and id, and for the
// damageable ones their health. Board object classes derive from these next to their interfaces;
// the interfaces' IThing and IDamageable are virtual bases, so these bodies serve them all.

#include "GameCore/Things.h"

namespace GameCore {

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

class DamageableState : public ThingState, public virtual IDamageable {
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

    int health;
    int maxHealth;
};

} // namespace GameCore
