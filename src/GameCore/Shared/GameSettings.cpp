/*
 * Supplies the default tank and drone tuning and checks whether a settings record is usable by the
 * rules. Raw tank rows go through Scaled, which fixes the multiplier into each time once, so the
 * multiplier has to be set before the record is constructed.
 */
#include "GameCore/Shared/GameSettings.h"

namespace GameCore::Shared {

namespace {

struct TankDefaults {
    int Health, MaxHealth, Damage;
    std::vector<std::pair<int, int>> DiceChances;
    float GemsToLoseOnDestroy;
    float MovementDuration, TankRotationDuration, WeaponRotationDuration, DelayBeforeShooting, BulletMovementDuration;
};

TankData Scaled(const TankDefaults& d) {
    const float m = GameSettings::GameSpeedMultiplier;
    TankData data;
    data.Health = d.Health;
    data.MaxHealth = d.MaxHealth;
    data.Damage = d.Damage;
    data.DiceChances = d.DiceChances;
    data.GemsToLoseOnDestroy = d.GemsToLoseOnDestroy;
    data.MovementDuration = d.MovementDuration * m;
    data.TankRotationDuration = d.TankRotationDuration * m;
    data.WeaponRotationDuration = d.WeaponRotationDuration * m;
    data.DelayBeforeShooting = d.DelayBeforeShooting * m;
    data.BulletMovementDuration = d.BulletMovementDuration * m;
    // The three tank types share these times. With the multiplier at 0.58 they come to 0.464,
    // 0.696 and 1.856.
    data.DamageDuration = 0.8f * m;
    data.DestroyDuration = 1.2f * m;
    data.SpawnDuration = 3.2f * m;
    return data;
}

} // namespace

// Each row of dice weights adds up to 100; the big tank's is 25 + 25 + 26 + 14 + 7 + 3.
Tanks::Tanks()
    : RegularTank(Scaled({2, 2, 2, {{1, 17}, {2, 17}, {3, 17}, {4, 17}, {5, 16}, {6, 16}}, 0.6f, 0.38f, 0.4f, 0.35f, 0.5f, 0.1f})),
      BigTank(Scaled({4, 4, 3, {{1, 25}, {2, 25}, {3, 26}, {4, 14}, {5, 7}, {6, 3}}, 0.75f, 0.5f, 0.5f, 0.65f, 0.5f, 0.15f})),
      FastTank(Scaled({2, 2, 1, {{1, 7}, {2, 9}, {3, 10}, {4, 18}, {5, 28}, {6, 28}}, 0.24f, 0.4f, 0.3f, 0.25f, 0.3f, 0.08f})) {}

Drones::Drones() {
    const float m = GameSettings::GameSpeedMultiplier;
    Drone1.MoveDuration = 0.6f * m;
    Drone1.LiftDuration = 1.6f * m;
    Drone1.DropDuration = 0.2f * m;
}

GameSettings& GameSettings::Instance() {
    static GameSettings instance;
    return instance;
}

void GameSettings::SetInstance(GameSettings settings) {
    // Assigns into the one static object, so a reference taken earlier from Instance() stays valid
    // and sees the new values.
    Instance() = std::move(settings);
}

std::optional<std::string> CheckRecord(const GameSettings& settings) {
    if (settings.LevelCycleReward.empty()) {
        return std::string("LevelCycleReward is empty");
    }
    if (settings.ItemMultipliers.empty()) {
        return std::string("ItemMultipliers is empty");
    }
    return CheckDropTable(settings.PrizeBoxDrops);
}

} // namespace GameCore::Shared
