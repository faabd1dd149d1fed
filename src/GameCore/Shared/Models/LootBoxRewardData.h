#pragma once
// The rewards inside a lootbox. LootBoxDto.Items carries each reward as the JSON text of one
// record: read it as LootBoxRewardData to learn its Type, then, for a card, read the same text
// again as LootBoxRewardData::Card. Rewards of other types are skipped; this client knows cards
// only.

#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/Models/Enums.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace GameCore::Shared::Models {

struct LootBoxRewardData {
    LootBoxRewardType Type = LootBoxRewardType::Card;

    struct Card;
};
BOOST_DESCRIBE_STRUCT(LootBoxRewardData, (), (Type))

struct LootBoxRewardData::Card : LootBoxRewardData {
    DTO::CardData CardData;
};
BOOST_DESCRIBE_STRUCT(LootBoxRewardData::Card, (LootBoxRewardData), (CardData))

// The card rewards of a lootbox's reward texts, in their order. A text that cannot be read is
// skipped with a warning naming its index and the reason (never its content); each text is read
// by RewardTexts.
[[nodiscard]] std::vector<LootBoxRewardData::Card> ReadCardRewards(const std::vector<std::string>& items);

} // namespace GameCore::Shared::Models
