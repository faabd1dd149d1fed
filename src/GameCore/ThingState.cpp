/*
 * Applies damage to health; a hit recorded for the board then takes the same path as a silent one.
 */
#include "GameCore/ThingState.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Shared/Models/RoundActions.h"

#include <utility>

namespace GameCore {

void DamageableState::LoseHealth(int damage)
{
    health -= damage;
    if (health <= 0)
        Destroy();
}

template <class HitRecord>
void DamageableState::TakeHit(GameCore::GameBoard& board, int damage, HitRecord hit)
{
    hit.Damage = damage;
    hit.StartHealth = health;
    // Not clamped: health 3 and damage 5 record -2, which LoseHealth then stores.
    hit.FinalHealth = health - damage;
    board.AddRoundAction(std::move(hit));
    LoseHealth(damage);
}

// Another record type needs its own line here, or its callers fail to link.
template void DamageableState::TakeHit(GameCore::GameBoard&, int, Shared::Models::RoundActions::PieceDamageData);
template void DamageableState::TakeHit(GameCore::GameBoard&, int, Shared::Models::RoundActions::DamageableDamageData);

} // namespace GameCore
