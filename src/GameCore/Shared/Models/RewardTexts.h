#pragma once
// The reward texts the menu records carry inside their fields: a lootbox's items (each the JSON
// text of one LootBoxRewardData), a level-up card's Data (the JSON text of a CardData) and a
// leaderboard row's user id (a number as text). Every reader of such a text comes here, so a
// malformed text is refused the same way wherever it arrives.
//
// Each reader returns an empty optional for a text it cannot read and never throws; the caller
// logs what it skipped (by index or kind, never the text, which is the server's).

#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/Models/LootBoxRewardData.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace GameCore::Shared::Models::RewardTexts {

// A lootbox item text as its reward head (the Type alone, whatever the type).
[[nodiscard]] std::optional<LootBoxRewardData> ReadReward(std::string_view text);

// A lootbox item text as a card reward: empty when the text is not a reward, is a reward of
// another type, or its CardData does not read.
[[nodiscard]] std::optional<LootBoxRewardData::Card> ReadCardReward(std::string_view text);

// An unlocked item's Data text (UnlockedItemData of kind Card) as the card it unlocks.
[[nodiscard]] std::optional<DTO::CardData> ReadUnlockedCard(std::string_view text);

// A user id text: the whole text is decimal digits (no sign, no spaces, nothing after) and fits
// a signed 64-bit integer.
[[nodiscard]] std::optional<std::int64_t> ReadUserId(std::string_view text);

} // namespace GameCore::Shared::Models::RewardTexts
