/*
 * Checks the readers that turn reward texts, unlocked-card texts and user ids into optional
 * values. Bad input of any kind tried here gives an empty optional and no exception, so a caller
 * has just one thing to test. The cases are tables of a text and its expected result, with
 * SCOPED_TRACE naming the text that failed.
 */
#include "GameCore/Shared/Models/RewardTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Testing {
namespace {

namespace RewardTexts = GameCore::Shared::Models::RewardTexts;
using GameCore::Shared::Models::LootBoxRewardType;

struct RewardCase {
    std::string_view text;
    std::optional<int> cardId; // empty: not read as a card reward
};

TEST(RewardTexts, ReadsCardRewardsAndRefusesTheRest)
{
    const RewardCase cases[] = {
        {R"({"Type":1,"CardData":{"Id":3,"Name":"تاس اضافه"}})", 3},
        {R"({"type":1,"carddata":{"id":8}})", 8}, // the wire's keys are read without regard to case
        {R"({"Type":1,"CardData":{"Id":2},"Extra":[1,2]})", 2},
        {R"({"Type":1})", 0}, // a card reward without its card keeps the default card
        {R"({"Type":2,"CardData":{"Id":3}})", std::nullopt},
        {R"({"Type":1,"CardData":{"Id":"three"}})", std::nullopt},
        {R"({"Type":1,"CardData":{"Id":99999999999}})", std::nullopt},
        {R"({"Type":1,"CardData":{"Id":3})", std::nullopt},
        {R"({"Type":null})", std::nullopt},
        {"null", std::nullopt},
        {" \n{\"Type\":1}", 0},
        {R"([1,2,3])", std::nullopt},
        {"", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& [text, cardId] : cases) {
        SCOPED_TRACE(std::string(text));
        const auto card = RewardTexts::ReadCardReward(text);
        // Ends the test on a mismatch, because the lines below dereference cardId, which is empty
        // in the refusal cases.
        ASSERT_EQ(card.has_value(), cardId.has_value());
        if (card) {
            EXPECT_EQ(card->CardData.Id, *cardId);
        }
    }
}

TEST(RewardTexts, TheRewardHeadNamesAnyType)
{
    // The head reader takes any number that fits the type and passes over other keys, so a reward
    // that is not a card can be recognised before its body is read.
    EXPECT_EQ(RewardTexts::ReadReward(R"({"Type":2,"Coins":50})")->Type, static_cast<LootBoxRewardType>(2));
    EXPECT_EQ(RewardTexts::ReadReward(R"({"Type":1})")->Type, LootBoxRewardType::Card);
    EXPECT_FALSE(RewardTexts::ReadReward(R"({"Type":300000000000})"));
    EXPECT_FALSE(RewardTexts::ReadReward("{"));
}

TEST(RewardTexts, ReadsAnUnlockedCard)
{
    const auto card = RewardTexts::ReadUnlockedCard(R"({"Id":5,"Name":"سپر","CostMin":2,"UnlockedAtLevel":4})");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Id, 5);
    EXPECT_EQ(card->Name, "سپر");
    EXPECT_EQ(card->UnlockedAtLevel, 4);
    // Among these, 1.5 is a number but not a whole one, 7 is not a string, and null is valid JSON
    // but no object; each refuses the whole card.
    for (std::string_view bad : {"", "Rare", "{\"Id\":1.5}", "{\"Name\":7}", "null"}) {
        SCOPED_TRACE(std::string(bad));
        EXPECT_FALSE(RewardTexts::ReadUnlockedCard(bad));
    }
}

TEST(RewardTexts, ReadsAUserIdOfDigitsAlone)
{
    // The largest id is 2^63 - 1. One more must be refused, not wrapped round to a negative id.
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::string_view text;
        std::optional<std::int64_t> id;
    } cases[] = {
        {"7", 7},
        {"0", 0},
        {"0042", 42},
        {"9223372036854775807", largest},
        {"9223372036854775808", std::nullopt}, // one past the largest
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-7", std::nullopt},
        {"+7", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"7a", std::nullopt},
        {"0x1F", std::nullopt},
        {"1e3", std::nullopt},
        {"3.0", std::nullopt},
        {"۷", std::nullopt}, // a Persian digit is not a wire digit
    };
    for (const auto& [text, id] : cases) {
        SCOPED_TRACE(std::string(text));
        // Compares the optionals whole: two empty ones are equal, and an empty one never equals an
        // id. Leading zeros are plain decimal, so 0042 gives 42 and not an octal value.
        EXPECT_EQ(RewardTexts::ReadUserId(text), id);
    }
}

} // namespace
} // namespace Testing
