/*
 * Turns a lootbox's reward texts into card records; RewardTexts reads the type first and the whole
 * card second.
 */
#include "GameCore/Shared/Models/LootBoxRewardData.h"

#include "Engine/Core/Utilities/Logger.h"
#include "GameCore/Shared/Models/RewardTexts.h"

namespace GameCore::Shared::Models {

std::vector<LootBoxRewardData::Card> ReadCardRewards(const std::vector<std::string>& items)
{
    std::vector<LootBoxRewardData::Card> cards;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto reward = RewardTexts::ReadReward(items[i]);
        // This test stands before the warning, so a readable reward of another type is dropped
        // silently.
        if (reward && reward->Type != LootBoxRewardType::Card)
            continue;
        // An unreadable text skips the second read and stays empty, so both failures reach the one
        // warning below.
        auto card = reward ? RewardTexts::ReadCardReward(items[i]) : std::nullopt;
        if (!card) {
            Logger::LogWarning("Lootbox reward " + std::to_string(i) + " skipped: " +
                               (reward ? "its card does not read" : "not a reward record"));
            continue;
        }
        cards.push_back(std::move(*card));
    }
    return cards;
}

} // namespace GameCore::Shared::Models
