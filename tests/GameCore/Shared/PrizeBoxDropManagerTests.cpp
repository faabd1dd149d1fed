/*
 * Checks the weighted draw of prize-box drops and the check that names what is wrong with a drop
 * table. Draws are made repeatable by replacing the random source with fixed bytes for a single
 * call, so a test can choose the drawn number and work out which entry it must hit. The draw first
 * leaves out entries that miss the required minimum, then walks the remaining chances in table
 * order.
 */
#include "GameCore/Shared/PrizeBoxDropManager.h"

#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace GameCore::Shared {
namespace {

// Bytes that make Utilities::Utils::Random(0, n) give r (it reads two little-endian 32-bit
// words, high word first, and takes the 64-bit value modulo n).
std::vector<std::uint8_t> BytesFor(std::uint32_t r) {
    // The high word comes first and is zero, so the 64-bit value is r itself: 300 becomes 0, 0, 0,
    // 0, 44, 1, 0, 0. The draw then equals r as long as r is below the sum of the chances in play.
    return {0, 0, 0, 0, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8),
            static_cast<std::uint8_t>(r >> 16), static_cast<std::uint8_t>(r >> 24)};
}

PrizeBoxDrop DrawWith(const PrizeBoxDropManager& table, unsigned minimum, std::uint32_t r) {
    // The source is declared before the scope that installs it, so it is destroyed after the scope
    // has ended. Each call starts with fresh bytes.
    Engine::Core::SequenceRandomSource source(BytesFor(r));
    Engine::Core::ScopedRandomSource scope(source);
    return table.GetRandomDrop(minimum);
}

TEST(PrizeBoxDropManager, DefaultTableIsAsTabled) {
    using enum ClaimableType;
    const auto table = PrizeBoxDropManager::Default();
    const std::vector<PrizeBoxDrop> expected{
        PrizeBoxDrop({{Gem, 6, 10}}, 15), PrizeBoxDrop({{Gem, 6, 16}}, 15),
        PrizeBoxDrop({{Gem, 4, 8}, {Health, 1, 1}}, 10), PrizeBoxDrop({{Gem, 4, 8}, {Health, 2, 2}}, 6),
        PrizeBoxDrop({{Gem, 6, 18}}, 10), PrizeBoxDrop({{Gem, 6, 20}}, 10),
        PrizeBoxDrop({{Gem, 8, 25}}, 25), PrizeBoxDrop({{Gem, 10, 30}}, 10),
    };
    EXPECT_EQ(*table.PrizeBoxDrops, expected);
    EXPECT_EQ(CheckDropTable(table), std::nullopt);
}

TEST(PrizeBoxDropManager, OrdinaryDrawWalksTheChancesInTableOrder) {
    const auto table = PrizeBoxDropManager::Default();
    struct Range {
        std::uint32_t first, last;
        std::size_t entry;
    };
    // Each range is as wide as its entry's chance and starts where the one before ends: chances
    // 15, 15, 10 give 0-14, 15-29, 30-39. Testing both ends of each range catches a comparison
    // that is off by one.
    const Range ranges[] = {{0, 14, 0},  {15, 29, 1}, {30, 39, 2}, {40, 45, 3},
                            {46, 55, 4}, {56, 65, 5}, {66, 90, 6}, {91, 100, 7}};
    for (const auto& range : ranges) {
        for (std::uint32_t r : {range.first, range.last}) {
            EXPECT_EQ(DrawWith(table, 0, r), (*table.PrizeBoxDrops)[range.entry]) << "r = " << r;
        }
    }
    // 101 is the sum of the chances, so a drawn value of 101 wraps to r = 0.
    EXPECT_EQ(DrawWith(table, 0, 101), (*table.PrizeBoxDrops)[0]);
}

TEST(PrizeBoxDropManager, UnluckyDrawKeepsOnlyEntriesWithABigEnoughItem) {
    const auto table = PrizeBoxDropManager::Default();
    for (std::uint32_t r : {0u, 5u, 9u}) {
        // The item's Min has to reach the minimum, not its Max: the 8 to 25 entry is out and only
        // 10 to 30 is left. Its chance of 10 then covers r from 0 to 9.
        EXPECT_EQ(DrawWith(table, 10, r), (*table.PrizeBoxDrops)[7]);
    }
    // With entries 2 and 3 gone, the first two chances use up 0 to 29, so 30 falls on entry 4. In
    // the full table it would fall on entry 2.
    EXPECT_EQ(DrawWith(table, 6, 30), (*table.PrizeBoxDrops)[4]); // Gem 4..8 entries drop out
}

TEST(PrizeBoxDropManager, AbsentTableGivesAnEmptyDropAndNoEntryFails) {
    EXPECT_EQ(PrizeBoxDropManager().GetRandomDrop(0), PrizeBoxDrop());
    try {
        (void)DrawWith(PrizeBoxDropManager::Default(), 31, 0);
        // Reached only if nothing was thrown. The try block is there to compare the message, which
        // EXPECT_THROW cannot do.
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "What the actual fuck?");
    }
    PrizeBoxDropManager zero({PrizeBoxDrop({{ClaimableType::Gem, 10, 20}}, 0)});
    // A chance of zero leaves a sum of zero; that must end in the same exception and not in a
    // modulo by zero.
    EXPECT_THROW((void)DrawWith(zero, 0, 0), std::out_of_range);
}

TEST(PrizeBoxDropManager, CopiesShareTheTableAndCompareByIt) {
    const auto a = PrizeBoxDropManager::Default();
    const auto copy = a;
    EXPECT_EQ(a, copy);
    // Equality asks whether both hold the same table object, so two default tables with equal
    // entries still differ. To compare contents, dereference PrizeBoxDrops as the first test does.
    EXPECT_NE(a, PrizeBoxDropManager::Default());
}

TEST(PrizeBoxDropManager, CheckNamesTheFaultOfATable) {
    using enum ClaimableType;
    struct Case {
        std::vector<PrizeBoxDrop> drops;
        const char* fault;
    };
    // Each table has one kind of fault, and messages count entries from 0. The last three need one
    // entry with both a chance and a large enough item: a chance on an empty drop and an item with
    // chance 0 do not add up to one. Min 9 passes for a minimum of 0 but not for 10.
    const Case cases[] = {
        {{PrizeBoxDrop({{Gem, 10, 20}}, -1)}, "drop table entry 0 has a negative chance"},
        {{PrizeBoxDrop({{Gem, 10, 20}}, 5), PrizeBoxDrop({{Gem, 8, 4}}, 5)},
         "drop table entry 1 has an item count range that is not 0 <= Min <= Max"},
        {{PrizeBoxDrop({{Gem, -1, 20}, {Gem, 10, 20}}, 5)}, "drop table entry 0 has an item count range that is not 0 <= Min <= Max"},
        {{PrizeBoxDrop({{static_cast<ClaimableType>(7), 10, 20}}, 5)},
         "drop table entry 0 has an item that is neither a gem nor a health item"},
        {{PrizeBoxDrop({{Gem, 10, 20}}, 5), PrizeBoxDrop({{Health, 1, 1}, {Gem, 0, 2147483647}}, 5)},
         "drop table entry 1 has an item count range above 1000"},
        {{PrizeBoxDrop({{Gem, 10, 20}}, 2147483647), PrizeBoxDrop({{Gem, 10, 20}}, 1)},
         "the chances of the drop table add up beyond the int range"},
        {{}, "the drop table has no entry with a chance and an item whose Min is at least 0"},
        {{PrizeBoxDrop({}, 50), PrizeBoxDrop({{Gem, 10, 20}}, 0)},
         "the drop table has no entry with a chance and an item whose Min is at least 0"},
        {{PrizeBoxDrop({{Gem, 9, 20}}, 50)}, "the drop table has no entry with a chance and an item whose Min is at least 10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckDropTable(PrizeBoxDropManager(c.drops)), c.fault);
    }
    // The smallest table that passes: a chance of 1 and a Min of exactly 10.
    EXPECT_EQ(CheckDropTable(PrizeBoxDropManager({PrizeBoxDrop({{Gem, 10, 10}}, 1)})), std::nullopt);
    // An absent table is no fault, in line with the empty drop it yields above, while a table that
    // is present but has no entries is one.
    EXPECT_EQ(CheckDropTable(PrizeBoxDropManager()), std::nullopt);
}

} // namespace
} // namespace GameCore::Shared
