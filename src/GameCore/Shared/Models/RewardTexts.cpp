#include "GameCore/Shared/Models/RewardTexts.h"

#include "GameCore/Shared/DTO/WireForm.h"

#include <charconv>
#include <system_error>

namespace GameCore::Shared::Models::RewardTexts {

namespace {

// The JSON layer reads a bare null as a default record (the sender's null reference); a reward
// text of null names no reward, so only an object is taken.
bool IsObjectText(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

template <class Record>
std::optional<Record> ReadWire(std::string_view text)
{
    if (!IsObjectText(text))
        return std::nullopt;
    Record record;
    if (!Engine::Json::TryRead(text, record, DTO::WireKeyMatch))
        return std::nullopt;
    return record;
}

} // namespace

std::optional<LootBoxRewardData> ReadReward(std::string_view text)
{
    return ReadWire<LootBoxRewardData>(text);
}

std::optional<LootBoxRewardData::Card> ReadCardReward(std::string_view text)
{
    auto card = ReadWire<LootBoxRewardData::Card>(text);
    if (!card || card->Type != LootBoxRewardType::Card)
        return std::nullopt;
    return card;
}

std::optional<DTO::CardData> ReadUnlockedCard(std::string_view text)
{
    return ReadWire<DTO::CardData>(text);
}

std::optional<std::int64_t> ReadUserId(std::string_view text)
{
    // from_chars takes a leading '-' for a signed type; an id has no sign, so the first
    // character must already be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, id);
    if (fault != std::errc{} || stop != end)
        return std::nullopt;
    return id;
}

} // namespace GameCore::Shared::Models::RewardTexts
