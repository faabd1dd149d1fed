// Reads arbitrary text as each kind of reward text the menu receives (a lootbox item, an unlocked
// card, a leaderboard user id). Every reader must refuse or accept without a crash; what reads
// must agree with itself: a card reward is a reward of type Card, and a user id writes back as the
// text it came from (less leading zeros).

#include "GameCore/Shared/Models/RewardTexts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace RewardTexts = GameCore::Shared::Models::RewardTexts;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto reward = RewardTexts::ReadReward(text);
    const auto card = RewardTexts::ReadCardReward(text);
    if (card && (!reward || reward->Type != GameCore::Shared::Models::LootBoxRewardType::Card))
        std::abort();
    (void)RewardTexts::ReadUnlockedCard(text);

    if (const auto id = RewardTexts::ReadUserId(text)) {
        if (*id < 0)
            std::abort();
        std::string_view digits = text;
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        if (std::to_string(*id) != digits)
            std::abort();
    }
    return 0;
}
