/*
 * Draws what a prize box gives by weight, and checks tables and single drops before use. The draw
 * and the table check share one qualifying test, so a table that passes has weight to draw from at
 * both minimums the check tries. The checks report only the first fault found, as text.
 */
#include "GameCore/Shared/PrizeBoxDropManager.h"

#include "Engine/Core/Utilities/Utils.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace GameCore::Shared {

namespace {

// One item with a high enough Min is enough, and a drop without items never qualifies. Both sides
// are widened to 64 bits, as a negative Min compared with an unsigned number would turn huge and
// pass.
bool Qualifies(const PrizeBoxDrop& drop, unsigned minimumPrizeGems) {
    for (const auto& claimable : drop.Claimables) {
        if (static_cast<std::int64_t>(claimable.Min) >= static_cast<std::int64_t>(minimumPrizeGems)) {
            return true;
        }
    }
    return false;
}

} // namespace

PrizeBoxDropManager PrizeBoxDropManager::Default() {
    using enum ClaimableType;
    // The chances are weights, not percentages: they add up to 101. At a minimum of 10 only the
    // last entry qualifies, so CheckDropTable would refuse this table without it.
    return PrizeBoxDropManager({
        PrizeBoxDrop({{Gem, 6, 10}}, 15),
        PrizeBoxDrop({{Gem, 6, 16}}, 15),
        PrizeBoxDrop({{Gem, 4, 8}, {Health, 1, 1}}, 10),
        PrizeBoxDrop({{Gem, 4, 8}, {Health, 2, 2}}, 6),
        PrizeBoxDrop({{Gem, 6, 18}}, 10),
        PrizeBoxDrop({{Gem, 6, 20}}, 10),
        PrizeBoxDrop({{Gem, 8, 25}}, 25),
        PrizeBoxDrop({{Gem, 10, 30}}, 10),
    });
}

PrizeBoxDrop PrizeBoxDropManager::GetRandomDrop(unsigned minimumPrizeGems) const {
    if (!PrizeBoxDrops) {
        return {};
    }
    std::vector<const PrizeBoxDrop*> kept;
    std::int64_t total = 0;
    for (const auto& drop : *PrizeBoxDrops) {
        if (Qualifies(drop, minimumPrizeGems)) {
            kept.push_back(&drop);
            total += drop.Chance;
        }
    }
    if (total > std::numeric_limits<int>::max()) {
        // CheckDropTable refuses such tables; never let the sum wrap.
        throw std::out_of_range("The chances of the drop table add up beyond the int range.");
    }
    const int random = Utilities::Utils::Random(0, static_cast<int>(total));
    std::int64_t sum = 0;
    // Each entry covers a stretch as long as its chance. With the default table and minimum 0 the
    // running sums are 15, 30, 40 and so on, so a random 32 picks the third entry; an entry of
    // chance 0 is never picked.
    for (const auto* drop : kept) {
        sum += drop->Chance;
        if (random < sum) {
            return *drop;
        }
    }
    // Reached when the kept entries have no weight, as the sum then stays at 0.
    throw std::out_of_range("What the actual fuck?");
}

std::optional<std::string> CheckDropItems(const PrizeBoxDrop& drop) {
    for (const auto& claimable : drop.Claimables) {
        if (claimable.Type != ClaimableType::Gem && claimable.Type != ClaimableType::Health) {
            return std::string("has an item that is neither a gem nor a health item");
        }
        if (claimable.Min < 0 || claimable.Min > claimable.Max) {
            return std::string("has an item count range that is not 0 <= Min <= Max");
        }
        if (claimable.Max > PrizeBoxDropManager::MaximumItemCount) {
            return "has an item count range above " + std::to_string(PrizeBoxDropManager::MaximumItemCount);
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckDropTable(const PrizeBoxDropManager& table) {
    // A holder without a table passes, as GetRandomDrop then gives an empty drop; a table with no
    // entries fails further down.
    if (!table.PrizeBoxDrops) {
        return std::nullopt;
    }
    std::int64_t total = 0;
    for (std::size_t i = 0; i < table.PrizeBoxDrops->size(); ++i) {
        const auto& drop = (*table.PrizeBoxDrops)[i];
        const std::string entry = "drop table entry " + std::to_string(i);
        if (drop.Chance < 0) {
            return entry + " has a negative chance";
        }
        total += drop.Chance;
        if (auto fault = CheckDropItems(drop)) {
            return entry + " " + *fault;
        }
    }
    if (total > std::numeric_limits<int>::max()) {
        return std::string("the chances of the drop table add up beyond the int range");
    }
    for (unsigned minimum :
         {PrizeBoxDropManager::OrdinaryMinimumPrizeGems, PrizeBoxDropManager::UnluckyMinimumPrizeGems}) {
        std::int64_t qualifying = 0;
        for (const auto& drop : *table.PrizeBoxDrops) {
            if (Qualifies(drop, minimum)) qualifying += drop.Chance;
        }
        if (qualifying <= 0) {
            return "the drop table has no entry with a chance and an item whose Min is at least " +
                   std::to_string(minimum);
        }
    }
    return std::nullopt;
}

} // namespace GameCore::Shared
