#include "GameCore/Shared/Models/LootBoxRewardData.h"

#include "Engine/Json/Json.h"
#include "Engine/Core/Utilities/Logger.h"

namespace GameCore::Shared::Models {

std::vector<LootBoxRewardData::Card> ReadCardRewards(const std::vector<std::string>& items)
{
    constexpr auto match = Engine::Json::KeyMatch::IgnoreCase;
    std::vector<LootBoxRewardData::Card> cards;
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            if (Engine::Json::Read<LootBoxRewardData>(items[i], match).Type != LootBoxRewardType::Card)
                continue;
            cards.push_back(Engine::Json::Read<LootBoxRewardData::Card>(items[i], match));
        } catch (const Engine::Json::JsonError& failure) {
            Logger::LogWarning("Lootbox reward " + std::to_string(i) + " skipped: " + failure.what());
        }
    }
    return cards;
}

} // namespace GameCore::Shared::Models
