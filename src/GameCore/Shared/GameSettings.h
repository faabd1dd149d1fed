#pragma once
// Every tuning value of a match, with its defaults.
//
// A match board reads the record it was built with; the presentation reads the process-wide
// current record, GameSettings::Instance(), which the match controller patches at each match
// start (SettingsPatcher). Animation times are scaled by GameSpeedMultiplier once, when a record
// (or a Tanks or Drones) is constructed; changing the multiplier later affects only records
// constructed afterwards.
//
// The records are plain structs described for the JSON layer and the settings patch: a field
// added here is patched and sent without any further list to update.

#include "GameCore/Shared/PrizeBoxDropManager.h"

#include <boost/describe/class.hpp>

#include <utility>
#include <vector>

namespace GameCore::Shared {

// Statistics and animation times of one tank type.
struct TankData {
    int Health = 0;
    int MaxHealth = 0;
    int Damage = 0;
    std::vector<std::pair<int, int>> DiceChances; // (face, weight), faces 1..6 in order
    float GemsToLoseOnDestroy = 0;               // fraction of the carried gems
    float MovementDuration = 0;
    float TankRotationDuration = 0;
    float WeaponRotationDuration = 0;
    float DelayBeforeShooting = 0;
    float BulletMovementDuration = 0;
    float DamageDuration = 0;
    float DestroyDuration = 0;
    float SpawnDuration = 0;
};
BOOST_DESCRIBE_STRUCT(TankData, (),
                      (Health, MaxHealth, Damage, DiceChances, GemsToLoseOnDestroy, MovementDuration,
                       TankRotationDuration, WeaponRotationDuration, DelayBeforeShooting, BulletMovementDuration,
                       DamageDuration, DestroyDuration, SpawnDuration))

struct Tanks {
    TankData RegularTank;
    TankData BigTank;
    TankData FastTank;

    // The defaults of the three types, times scaled by the current GameSpeedMultiplier.
    Tanks();
};
BOOST_DESCRIBE_STRUCT(Tanks, (), (RegularTank, BigTank, FastTank))

struct DroneData {
    float MoveDuration = 0;
    float LiftDuration = 0;
    float DropDuration = 0;
};
BOOST_DESCRIBE_STRUCT(DroneData, (), (MoveDuration, LiftDuration, DropDuration))

struct Drones {
    DroneData Drone1; // every drone of a match takes its times from here

    // The defaults, scaled by the current GameSpeedMultiplier.
    Drones();
};
BOOST_DESCRIBE_STRUCT(Drones, (), (Drone1))

// Ranges from which the computer players' think times are drawn (not scaled).
struct AIPlayer {
    float DiceThrowDelayMin = 0.3f;
    float DiceThrowDelayMax = 0.9f;
    float PlayPieceDelayMin = 0.8f;
    float PlayPieceDelayMax = 1.3f;
    float SelectPieceDelayMin = 0.3f;
    float SelectPieceDelayMax = 0.9f;
};
BOOST_DESCRIBE_STRUCT(AIPlayer, (),
                      (DiceThrowDelayMin, DiceThrowDelayMax, PlayPieceDelayMin, PlayPieceDelayMax, SelectPieceDelayMin,
                       SelectPieceDelayMax))

struct GameSettings {
    // The scale of the animation times, read when a record is constructed (the tutorial sets
    // 0.84; the drone view reads it directly). Main thread only.
    static inline float GameSpeedMultiplier = 0.58f;

    // The current record of the client, created with all defaults on first use and never reset.
    [[nodiscard]] static GameSettings& Instance();
    static void SetInstance(GameSettings settings);

    bool IsDebug = false;
    bool PlayBothDicesAutomatically = false;
    bool RollSingleDice = false;
    float GameStartingTime = 3;
    bool CanSkipTurn = false;
    bool TanksShootMultipleTimes = true;
    bool SingleTankType = true;
    std::vector<int> LevelCycleReward{10, 12, 18, 24, 30};
    std::vector<float> ItemMultipliers{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};
    int GemsMinimumToMerge = 3;
    float GemsClaimTime = 2.0f * GameSpeedMultiplier;
    int PrizeBoxesRespawnAfterRounds = 8;
    int LandMinesRespawnAfterRounds = 8;
    bool PrizeBoxesRespawnAfterCycle = true;
    int ChatCooldown = 3000; // milliseconds
    int TimeoutPenaltyGemPercentage = 20;
    int DiceMaximumSimulationTime = 4;
    int DiceReplaySkipFramePerX = 5;
    PrizeBoxDropManager PrizeBoxDrops = PrizeBoxDropManager::Default();
    int TotalTilesToCrossToFinish = 60;
    float CameraFocusMultiplier = 0.85f;
    float PrizeBoxDestroyWaitTime = 0.8f;
    float CrystalDestroyWaitTime = 0.8f;
    float LandMineActivationTime = 0.5f;
    float CrystalStartingCharge = 1.0f;
    float CrystalChargePerRound = 0.34f;
    float TankSpawnDelay = 1.6f * GameSpeedMultiplier;
    int RoundTime = 20;
    int RoundTimePenaltyPerTurn = 5;
    int MinimumRoundTime = 5;
    int RoundsPerTurn = 1;
    GameCore::Shared::Tanks Tanks;
    GameCore::Shared::Drones Drones;
    GameCore::Shared::AIPlayer AIPlayer;
};
BOOST_DESCRIBE_STRUCT(GameSettings, (),
                      (IsDebug, PlayBothDicesAutomatically, RollSingleDice, GameStartingTime, CanSkipTurn,
                       TanksShootMultipleTimes, SingleTankType, LevelCycleReward, ItemMultipliers, GemsMinimumToMerge,
                       GemsClaimTime, PrizeBoxesRespawnAfterRounds, LandMinesRespawnAfterRounds,
                       PrizeBoxesRespawnAfterCycle, ChatCooldown, TimeoutPenaltyGemPercentage, DiceMaximumSimulationTime,
                       DiceReplaySkipFramePerX, PrizeBoxDrops, TotalTilesToCrossToFinish, CameraFocusMultiplier,
                       PrizeBoxDestroyWaitTime, CrystalDestroyWaitTime, LandMineActivationTime, CrystalStartingCharge,
                       CrystalChargePerRound, TankSpawnDelay, RoundTime, RoundTimePenaltyPerTurn, MinimumRoundTime,
                       RoundsPerTurn, Tanks, Drones, AIPlayer))

// Why a settings record would make the rules fail, or nothing when it is sound: the reward
// tables must not be empty (they are indexed with their last entry repeating) and the drop table
// must pass CheckDropTable. The settings patch runs it after every entry it applies.
[[nodiscard]] std::optional<std::string> CheckRecord(const GameSettings& settings);

} // namespace GameCore::Shared
