/*
 * Holds the fixed table of the scene's effects and hands out either the whole table or one record.
 * A record's place equals its SceneEffect number, so a lookup is a plain index without a search. A
 * compile-time check keeps that true and stops the build if a row is out of place. The table lives
 * as long as the program, so the span and the references given out stay valid and callers can keep
 * them.
 */
#include "Content/SceneLayout.h"

#include <stdexcept>

namespace Content::SceneLayout {
namespace {

using enum SceneEffect;

// Lifetimes outlast each look's last particle; the ones that stay (0) are hung on objects that end
// them (wreck fire on flying parts). Cooldowns keep bursts (sixty gems, a die rattling on rocks)
// from stacking the same picture and sound.
constexpr std::array<EffectRecord, SceneEffectCount> Records{{
    {BoxExplosion, "boxExplosionEffect", "Box Explosion", {0, 0.3f, 0}, "BoxExplosion", 0, 3, "Box Explosion Debris"},
    {TrapExplosion, "trapExplosionEffect", "Trap Explosion", {0, 0.2f, 0}, "TrapExplosion", 0, 3, "Trap Explosion Debris"},
    {HealthClaim, "healthClaimEffect", "Health Claim", {0, 0.3f, 0}, "HealthClaim", 0, 1.5f, {}},
    {GemClaim, "gemClaimEffect", "Gem Claim", {0, 0.3f, 0}, "GemClaim", 0.05f, 1.5f, {}},
    {GemShatter, "gemShatterEffect", "Gem Shatter", {0, 0, 0}, "GemShatter", 0, 1.5f, {}},
    {LevelUp, "levelUpEffect", "Level Up", {0, 0.4f, 0}, "LevelUp", 0, 2.5f, {}},
    {TankDamage, "tankDamageEffect", "Tank Damage", {0, 0.35f, 0}, {}, 0, 1.5f, {}},
    {TankSmoke, "tankSmokeEffect", "Tank Smoke", {0, 0.35f, 0}, {}, 0, 3, {}},
    {TankExplosion, "tankExplosionEffect", "Tank Explosion", {0, 0.3f, 0}, {}, 0, 4, {}},
    {TankFire, "tankFireEffect", "Tank Fire", {0, 0, 0}, {}, 0, 0.6f, {}},
    {DiceCollide, "diceCollideEffect", "Dice Collide", {0, 0, 0}, {}, 0.1f, 1, {}},
    {TankLanding, "tankLandingEffect", "Tank Landing", {0, 0.02f, 0}, "TankLanding", 0, 1.5f, {}},
    {TankLandingBig, "tankLandingBigEffect", "Tank Landing Big", {0, 0.02f, 0}, "TankLanding", 0, 1.8f, {}},
    {TankLandingSmall, "tankLandingSmallEffect", "Tank Landing Small", {0, 0.02f, 0}, "TankLanding", 0, 1.2f, {}},
    {TankStun, "tankStunEffect", "Tank Stun", {0, 0.75f, 0}, "TankStun", 0.2f, 2, {}},
    {Confetti, "confettiEffect", "Confetti", {0, 2.5f, 0}, "Confetti", 0, 5, {}},
    {Confetti2, "confetti2Effect", "Confetti 2", {0, 2.5f, 0}, {}, 0, 5, {}},
    {Smoke, "smokeEffect", "Smoke", {0, 0.1f, 0}, "DiceSmoke", 0, 2, {}},
    {BulletHit, "bulletHitEffect", "Bullet Hit", {0, 0.35f, 0}, "BulletHit", 0, 2, "Bullet Hit Sparks"},
    {PartFire, "partFireEffect", "Part Fire", {0, 0, 0}, {}, 0, 0, {}},
    {LandmineRadar, "landmineRadarEffect", "Landmine Radar", {0, 0.03f, 0}, {}, 0, 2.5f, {}},
    {ExplosiveTankExplosion, "explosiveTankExplosionEffect", "Explosive Tank Explosion", {0, 0.3f, 0}, "BoxExplosion", 0, 3, {}},
}};

// Swapping HealthClaim (2) and GemClaim (3) would put 3 at index 2 and return false. A row missing
// at the end is caught as well: the array fills it with zeros, and effect 0 doesn't match index
// 21.
constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < Records.size(); ++i)
        if (static_cast<std::size_t>(Records[i].effect) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "the effect records follow SceneEffect's order");

} // namespace

std::span<const EffectRecord> EffectRecords() { return Records; }

// Returns a reference into the table, not a copy, and throws for a number outside it.
const EffectRecord& GetEffectRecord(SceneEffect effect)
{
    const auto index = static_cast<std::size_t>(effect);
    // An enum can hold a number without a name, and the array's own indexing makes no check. 21 is
    // the last index accepted; 22 throws.
    if (index >= Records.size())
        throw std::out_of_range("SceneLayout | GetEffectRecord | no such effect");
    return Records[index];
}

} // namespace Content::SceneLayout
