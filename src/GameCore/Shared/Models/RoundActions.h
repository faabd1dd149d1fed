#pragma once
// The round actions: what the rules did during a played die, a spawn or a card's activation, in
// the order it happened, for the presentation to play back.
//
// Wire form (points of attention):
// - Each record is written alone, as its own JSON object holding every field of its kind: the base
//   fields `Action` and `WaitTime` and the kind's own ones. Enumerations are numbers, an empty
//   nullable is null, nested records are objects. One die, spawn or card activation gives one array
//   of such texts, in recording order (GameBoard::SendRoundActions).
// - Readers take a text first as RoundActionData to learn `Action`, then as that kind's record;
//   keys are matched without regard to letter case (ReadRoundAction does both steps).
// - `WaitTime` is how long the presentation waits after showing the action before the next one.

#include "GameCore/Shared/DTO/BoardObjectData.h"

#include <boost/describe/class.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameCore::Shared::Models::RoundActions {

enum class RoundAction {
    PieceMove = 0,
    PieceShoot = 1,
    PieceDamage = 2,
    PieceDestroy = 3,
    PieceRotate = 4,
    PieceClaim = 5,
    PieceMovementBlocked = 6,
    PieceAddHealth = 7,
    PieceAddGem = 8,
    PieceSetPointer = 9,
    PieceCycle = 10,
    PieceActivateShield = 11,
    PieceDamageShield = 12,
    PieceDestroyShield = 13,
    DamageableDamage = 14,
    DestructibleDestroy = 15,
    DroneLiftPiece = 16,
    DroneDropPiece = 17,
    TrapActivateExplode = 18,
    RoundEnd = 19,
    ClaimableExpired = 20,
    ClaimablesDropped = 21,
    ExtraRoundAdded = 22,
    CrystalCharge = 23,
    Wait = 24,
    SpawnPrize = 25,
    SpawnTrap = 26,
    SpawnExplosiveTank = 27,
    SpawnBarricade = 28,
    UseGemMagnet = 29,
    RangedShotScope = 30,
};
inline constexpr int RoundActionKindCount = 31;

struct RoundActionData {
    RoundAction Action = RoundAction::PieceMove;
    float WaitTime = 0;

    RoundActionData() = default;
    RoundActionData(const RoundActionData&) = default;
    RoundActionData& operator=(const RoundActionData&) = default;
    virtual ~RoundActionData() = default;

    // A match makes and drops a dozen records per die: their memory is kept for the next ones
    // (Engine::Core::SmallBlocks).
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

protected:
    explicit RoundActionData(RoundAction kind) : Action(kind) {}
};

#define TANKDICE_ROUND_ACTION_KIND(Record, KindName)                                                                  \
    static constexpr RoundAction Kind = RoundAction::KindName;                                                        \
    Record() : RoundActionData(Kind) {}

struct PieceMoveData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceMoveData, PieceMove)
    int PlayerIndex = 0;
    int CurrentTileIndex = 0;
    int TargetTileIndex = 0;
    int DestinationTileIndex = 0;
};

struct PieceShootData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceShootData, PieceShoot)
    int PieceId = 0;
    std::optional<int> DamageableId;
    int Damage = 0;
    bool QuickShoot = false;
};

struct PieceDamageData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceDamageData, PieceDamage)
    int PieceId = 0;
    int Damage = 0;
    int StartHealth = 0;
    int FinalHealth = 0;
};

struct PieceDestroyData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceDestroyData, PieceDestroy)
    int PlayerIndex = 0;
    std::optional<int> DestroyerPlayerIndex;
    int KeptGems = 0;
};

struct PieceRotateData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceRotateData, PieceRotate)
    int PlayerIndex = 0;
    int CurrentTileIndex = 0;
    int TargetTileIndex = 0;
};

struct PieceClaimData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceClaimData, PieceClaim)
    int PlayerIndex = 0;
    std::vector<int> ClaimableIds;
    int Health = 0;
    int Gems = 0;
};

struct PieceMovementBlockedData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceMovementBlockedData, PieceMovementBlocked)
    int PieceId = 0;
};

struct PieceAddHealthData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceAddHealthData, PieceAddHealth)
    int PieceId = 0;
    int Amount = 0;
    int Health = 0;
    int MaxHealth = 0;
};

struct PieceAddGemData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceAddGemData, PieceAddGem)
    int PieceId = 0;
    int Amount = 0;
    int Gems = 0;
};

struct PieceSetPointerData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceSetPointerData, PieceSetPointer)
    int PieceId = 0;
    int TileIndex = 0;
    int PlayerIndex = 0;
    int DiceNumber = 0;
};

struct PieceCycleData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceCycleData, PieceCycle)
    int PlayerIndex = 0;
    int TotalCycles = 0;
    int PieceId = 0;
    int Cycles = 0;
};

struct PieceActivateShieldData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceActivateShieldData, PieceActivateShield)
    int PlayerIndex = 0;
};

struct PieceDamageShieldData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceDamageShieldData, PieceDamageShield)
    int PlayerIndex = 0;
};

struct PieceDestroyShieldData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(PieceDestroyShieldData, PieceDestroyShield)
    int PlayerIndex = 0;
};

struct DamageableDamageData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(DamageableDamageData, DamageableDamage)
    int DamageableId = 0;
    int Damage = 0;
    int StartHealth = 0;
    int FinalHealth = 0;
};

struct DestructibleDestroyData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(DestructibleDestroyData, DestructibleDestroy)
    int DestructibleId = 0;
};

struct DroneLiftPieceData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(DroneLiftPieceData, DroneLiftPiece)
    int DroneOwnerIndex = 0;
    int TargetPlayerIndex = 0;
};

struct DroneDropPieceData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(DroneDropPieceData, DroneDropPiece)
    int DroneOwnerIndex = 0;
};

struct TrapActivateData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(TrapActivateData, TrapActivateExplode)
    int LandMineId = 0;
    int Damage = 0;
    int TileIndex = 0;
    int TargetPlayerIndex = 0;
};

struct RoundEndData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(RoundEndData, RoundEnd)
    // True when a die remains to be played in this round.
    bool IsFirstDice = false;
};

struct ClaimableExpiredData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(ClaimableExpiredData, ClaimableExpired)
    int ClaimableId = 0;
};

struct ClaimablesDroppedData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(ClaimablesDroppedData, ClaimablesDropped)
    std::vector<DTO::ClaimableData> Claimables;
    int TileIndex = 0;
};

struct ExtraRoundAddedData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(ExtraRoundAddedData, ExtraRoundAdded)
    int PlayerIndex = 0;
};

struct CrystalChargeData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(CrystalChargeData, CrystalCharge)
    int CrystalId = 0;
    float Charge = 0;
};

struct WaitData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(WaitData, Wait)
};

struct SpawnPrizeData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(SpawnPrizeData, SpawnPrize)
    DTO::PrizeData Prize;
    int TileIndex = 0;
};

struct SpawnTrapData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(SpawnTrapData, SpawnTrap)
    DTO::TrapData Trap;
    int TileIndex = 0;
};

struct SpawnExplosiveTankData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(SpawnExplosiveTankData, SpawnExplosiveTank)
    int StartIndex = 0;
    int TargetIndex = 0;
};

struct SpawnBarricadeData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(SpawnBarricadeData, SpawnBarricade)
    DTO::BarricadeData Barricade;
};

struct UseGemMagnetData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(UseGemMagnetData, UseGemMagnet)
    int PlayerIndex = 0;
};

struct RangedShotScopeData : RoundActionData {
    TANKDICE_ROUND_ACTION_KIND(RangedShotScopeData, RangedShotScope)
    int PlayerIndex = 0;
};

#undef TANKDICE_ROUND_ACTION_KIND

BOOST_DESCRIBE_STRUCT(RoundActionData, (), (Action, WaitTime))
BOOST_DESCRIBE_STRUCT(PieceMoveData, (RoundActionData), (PlayerIndex, CurrentTileIndex, TargetTileIndex, DestinationTileIndex))
BOOST_DESCRIBE_STRUCT(PieceShootData, (RoundActionData), (PieceId, DamageableId, Damage, QuickShoot))
BOOST_DESCRIBE_STRUCT(PieceDamageData, (RoundActionData), (PieceId, Damage, StartHealth, FinalHealth))
BOOST_DESCRIBE_STRUCT(PieceDestroyData, (RoundActionData), (PlayerIndex, DestroyerPlayerIndex, KeptGems))
BOOST_DESCRIBE_STRUCT(PieceRotateData, (RoundActionData), (PlayerIndex, CurrentTileIndex, TargetTileIndex))
BOOST_DESCRIBE_STRUCT(PieceClaimData, (RoundActionData), (PlayerIndex, ClaimableIds, Health, Gems))
BOOST_DESCRIBE_STRUCT(PieceMovementBlockedData, (RoundActionData), (PieceId))
BOOST_DESCRIBE_STRUCT(PieceAddHealthData, (RoundActionData), (PieceId, Amount, Health, MaxHealth))
BOOST_DESCRIBE_STRUCT(PieceAddGemData, (RoundActionData), (PieceId, Amount, Gems))
BOOST_DESCRIBE_STRUCT(PieceSetPointerData, (RoundActionData), (PieceId, TileIndex, PlayerIndex, DiceNumber))
BOOST_DESCRIBE_STRUCT(PieceCycleData, (RoundActionData), (PlayerIndex, TotalCycles, PieceId, Cycles))
BOOST_DESCRIBE_STRUCT(PieceActivateShieldData, (RoundActionData), (PlayerIndex))
BOOST_DESCRIBE_STRUCT(PieceDamageShieldData, (RoundActionData), (PlayerIndex))
BOOST_DESCRIBE_STRUCT(PieceDestroyShieldData, (RoundActionData), (PlayerIndex))
BOOST_DESCRIBE_STRUCT(DamageableDamageData, (RoundActionData), (DamageableId, Damage, StartHealth, FinalHealth))
BOOST_DESCRIBE_STRUCT(DestructibleDestroyData, (RoundActionData), (DestructibleId))
BOOST_DESCRIBE_STRUCT(DroneLiftPieceData, (RoundActionData), (DroneOwnerIndex, TargetPlayerIndex))
BOOST_DESCRIBE_STRUCT(DroneDropPieceData, (RoundActionData), (DroneOwnerIndex))
BOOST_DESCRIBE_STRUCT(TrapActivateData, (RoundActionData), (LandMineId, Damage, TileIndex, TargetPlayerIndex))
BOOST_DESCRIBE_STRUCT(RoundEndData, (RoundActionData), (IsFirstDice))
BOOST_DESCRIBE_STRUCT(ClaimableExpiredData, (RoundActionData), (ClaimableId))
BOOST_DESCRIBE_STRUCT(ClaimablesDroppedData, (RoundActionData), (Claimables, TileIndex))
BOOST_DESCRIBE_STRUCT(ExtraRoundAddedData, (RoundActionData), (PlayerIndex))
BOOST_DESCRIBE_STRUCT(CrystalChargeData, (RoundActionData), (CrystalId, Charge))
BOOST_DESCRIBE_STRUCT(WaitData, (RoundActionData), ())
BOOST_DESCRIBE_STRUCT(SpawnPrizeData, (RoundActionData), (Prize, TileIndex))
BOOST_DESCRIBE_STRUCT(SpawnTrapData, (RoundActionData), (Trap, TileIndex))
BOOST_DESCRIBE_STRUCT(SpawnExplosiveTankData, (RoundActionData), (StartIndex, TargetIndex))
BOOST_DESCRIBE_STRUCT(SpawnBarricadeData, (RoundActionData), (Barricade))
BOOST_DESCRIBE_STRUCT(UseGemMagnetData, (RoundActionData), (PlayerIndex))
BOOST_DESCRIBE_STRUCT(RangedShotScopeData, (RoundActionData), (PlayerIndex))

// The JSON text of a record, with every field of its actual kind (chosen by `Action`).
// std::invalid_argument when `Action` names no kind.
[[nodiscard]] std::string WriteRoundAction(const RoundActionData& record);
// The same text, appended to `out` (a writer that keeps its strings allocates only to grow them).
void WriteRoundAction(std::string& out, const RoundActionData& record);

// Reads a round-action text: first as the base record, then as the kind its `Action` names; keys
// matched without regard to case. Throws Engine::Json::JsonError on malformed JSON, a value that
// does not fit its field, or an `Action` that names no kind.
[[nodiscard]] std::unique_ptr<RoundActionData> ReadRoundAction(std::string_view json);

// The record as its kind, or null when it is of another kind.
template <class Kind>
[[nodiscard]] const Kind* As(const RoundActionData& record)
{
    return dynamic_cast<const Kind*>(&record);
}
template <class Kind>
[[nodiscard]] Kind* As(RoundActionData& record)
{
    return dynamic_cast<Kind*>(&record);
}

} // namespace GameCore::Shared::Models::RoundActions
