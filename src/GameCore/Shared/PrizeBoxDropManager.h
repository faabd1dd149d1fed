#pragma once
// The prize-box drop table: which items a destroyed prize box gives, drawn by weight.
//
// Call GetRandomDrop when a prize box is destroyed; call CheckDropTable before a table from
// outside (a settings patch) is put in use, so a bad table is refused up front instead of
// failing in the middle of a die's play.

#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/ValueRecord.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared {

// One kind of item in a drop and the range of its count: Min up to but excluding Max, exactly
// Min when the two are equal.
struct DropClaimable {
    ClaimableType Type = ClaimableType::Gem;
    int Min = 0;
    int Max = 0;

    DropClaimable() = default;
    DropClaimable(ClaimableType type, int min, int max) : Type(type), Min(min), Max(max) {}

    friend bool operator==(const DropClaimable&, const DropClaimable&) = default;
};
BOOST_DESCRIBE_STRUCT(DropClaimable, (), (Type, Min, Max))

struct PrizeBoxDrop {
    std::vector<DropClaimable> Claimables;
    int Chance = 0; // weight among the entries of a table

    PrizeBoxDrop() = default;
    PrizeBoxDrop(std::vector<DropClaimable> claimables, int chance) : Claimables(std::move(claimables)), Chance(chance) {}

    friend bool operator==(const PrizeBoxDrop&, const PrizeBoxDrop&) = default;
};
BOOST_DESCRIBE_STRUCT(PrizeBoxDrop, (), (Claimables, Chance))

// Holds the table by shared, immutable reference: copies of a holder share one table, and two
// holders are equal only when they share it (the settings patch relies on this, see
// SettingsPatcher). A holder without a table gives empty drops.
struct PrizeBoxDropManager {
    std::shared_ptr<const std::vector<PrizeBoxDrop>> PrizeBoxDrops;

    // The minimums a prize box asks for: 0 normally, 10 after a seat's unlucky streak.
    static constexpr unsigned OrdinaryMinimumPrizeGems = 0;
    static constexpr unsigned UnluckyMinimumPrizeGems = 10;
    // The most items of one kind a drop may give: a box makes its items one by one.
    static constexpr int MaximumItemCount = 1000;

    PrizeBoxDropManager() = default;
    explicit PrizeBoxDropManager(std::vector<PrizeBoxDrop> drops)
        : PrizeBoxDrops(std::make_shared<const std::vector<PrizeBoxDrop>>(std::move(drops))) {}

    // The default table of a new settings record.
    [[nodiscard]] static PrizeBoxDropManager Default();

    // Draws one entry among those with an item whose Min is at least `minimumPrizeGems`, by their
    // chances, with Utilities::Utils::Random. Without a table: an empty drop (no items, chance 0).
    // No qualifying entry: std::out_of_range("What the actual fuck?") (the draw "random" found
    // nothing).
    [[nodiscard]] PrizeBoxDrop GetRandomDrop(unsigned minimumPrizeGems) const;

    friend bool operator==(const PrizeBoxDropManager&, const PrizeBoxDropManager&) = default;
};
BOOST_DESCRIBE_STRUCT(PrizeBoxDropManager, (), (PrizeBoxDrops))

// Why the items of one drop cannot be made, or nothing when they can: every item a gem or a
// health item with 0 <= Min <= Max <= MaximumItemCount. The text starts with "has". The settings'
// table and a level's scripted drops are held to the same rule.
[[nodiscard]] std::optional<std::string> CheckDropItems(const PrizeBoxDrop& drop);

// Why a table cannot serve a prize box, or nothing when it can: every chance at least 0 and the
// total within int; every entry's items pass CheckDropItems; and for both minimums a prize box
// uses, qualifying entries whose chances add up to more than 0.
[[nodiscard]] std::optional<std::string> CheckDropTable(const PrizeBoxDropManager& table);

template <>
inline constexpr bool IsValueRecord<DropClaimable> = true;
template <>
inline constexpr bool IsValueRecord<PrizeBoxDrop> = true;
template <>
inline constexpr bool IsValueRecord<PrizeBoxDropManager> = true;

} // namespace GameCore::Shared
