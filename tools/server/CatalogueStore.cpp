/*
 * Holds the server's accounts, sign-in tokens, phone codes, shop lists and chat, and works out
 * what a player gains from lootboxes, matches and levels. Construction runs Seed, which fills the
 * lists and creates sample players. Phone numbers, devices, tokens and sessions map to account
 * ids, and FindAccount turns an id into the account or null. A phone sign-in takes NewCode and
 * then CheckCode, which share a per-number budget. RewardMatch feeds coins, score and XP into
 * Unlock and the mission counters. The mission day has no timer: RollDay renews it when an
 * account's missions are next read or advanced.
 */
#include "server/CatalogueStore.h"

#include "Engine/Core/Random.h"
#include "Engine/Json/Json.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Engine/Core/Utilities/Utils.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

namespace Server {

namespace {

// Western digits to Persian ones, for names shown in the menus.
std::string PersianDigits(std::int64_t number)
{
    // Strings rather than chars, because a Persian digit takes two bytes in UTF-8.
    static constexpr std::array<const char*, 10> digits = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string text;
    // The minus sign is handled before the subtraction, which would otherwise turn it into an
    // index far outside the table. 1024 becomes "۱۰۲۴".
    for (const char c : std::to_string(number))
        text += c == '-' ? std::string("-") : std::string(digits[static_cast<std::size_t>(c - '0')]);
    return text;
}

// The text is twice as long as the byte count: the 32 bytes IssueToken asks for give 64
// characters.
std::string RandomHex(std::size_t bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::vector<std::uint8_t> raw(bytes);
    Engine::Core::SystemRandomSource().Fill(raw);
    std::string text;
    for (const auto byte : raw) {
        // High half first, so the byte 0xA7 is written "a7".
        text.push_back(hex[byte >> 4]);
        text.push_back(hex[byte & 0x0F]);
    }
    return text;
}

// Midnight UTC of a day counted from 1970-01-01, the same count Today returns; day 1 is 1970-01-02
// 00:00.
DTO::UtcTime DayStart(std::int64_t day)
{
    DTO::UtcTime time;
    time.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(std::chrono::sys_days(std::chrono::days(day)));
    return time;
}

DTO::UtcTime WireTime(Engine::Core::UtcTime time)
{
    DTO::UtcTime wire;
    wire.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(time);
    return wire;
}

std::string LootboxName(Models::LootBoxType type)
{
    switch (type) {
    case Models::LootBoxType::Rare: return "جعبه کمیاب";
    case Models::LootBoxType::Legendary: return "جعبه افسانه‌ای";
    case Models::LootBoxType::Tutorial: return "جعبه آموزشی";
    // Common leaves the switch for the final return, so a value outside the enum also gets the
    // ordinary box's name.
    case Models::LootBoxType::Common: break;
    }
    return "جعبه معمولی";
}

// The picture name sent as ImageName. It stays in English, unlike the name the player reads, and
// matches the look names in ShopItems.
std::string LootboxLook(Models::LootBoxType type)
{
    switch (type) {
    case Models::LootBoxType::Rare: return "Rare";
    case Models::LootBoxType::Legendary: return "Legendary";
    case Models::LootBoxType::Tutorial: return "Tutorial";
    case Models::LootBoxType::Common: break;
    }
    return "Common";
}

} // namespace

// Percentage of the current level's XP, not of the total ever earned: 30 XP where the level needs
// 120 gives 25. RewardMatch carries full levels over, which keeps the result below 100 after a
// match.
float Account::XpProgress() const
{
    return static_cast<float>(Xp) * 100.0F / static_cast<float>(CatalogueStore::XpForLevel(Level));
}

DTO::GameUserDto Account::User() const
{
    DTO::GameUserDto user;
    user.Id = Id;
    user.DisplayName = DisplayName;
    user.Avatar = Avatar;
    user.IsTutorialCompleted = IsTutorialCompleted;
    user.Level = Level;
    user.XpProgress = XpProgress();
    user.Coins = Coins;
    // The client learns whether a number is linked, not the number itself.
    user.VerifiedPhoneNumber = PhoneNumber.has_value();
    return user;
}

CatalogueStore::CatalogueStore() { Seed(); }

// Whole days since 1970-01-01 in UTC, so the day changes at UTC midnight whatever the machine's
// time zone.
std::int64_t CatalogueStore::Today()
{
    return std::chrono::floor<std::chrono::days>(Engine::Core::Clock::Current().UtcNow()).time_since_epoch().count();
}

// Strictly later than now: at exactly 00:00 it returns the following midnight, so a mission day is
// never empty.
Engine::Core::UtcTime CatalogueStore::NextMidnight()
{
    const auto now = Engine::Core::Clock::Current().UtcNow();
    return std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
}

// A reset time counts when it falls inside the account's current mission period. With missions
// running from 10:00 to midnight, a reset at 15:00 renews them at 15:00. RollDay then moves
// MissionsSince to that moment or later, the reset no longer lies after it, and midnight applies
// again.
Engine::Core::UtcTime CatalogueStore::MissionsRenewAt(const Account& account) const
{
    if (MissionResetAt && *MissionResetAt > account.MissionsSince && *MissionResetAt < account.MissionsUntil)
        return *MissionResetAt;
    return account.MissionsUntil;
}

void CatalogueStore::Seed()
{
    Splash = DTO::SplashScreenDto{"splash-nowruz", "", 3};
    MarketPublicKey = "local-server-market-key";
    MatchmakingTips = {"کارت‌هایت را به موقع استفاده کن!", "جعبه‌های جایزه الماس و سلامتی دارند.",
                       "مین‌ها را دور بزن؛ تانک بزرگ بیشتر دوام می‌آورد."};
    // RewardMatch advances these missions by their literal ids, so renaming one here without
    // changing it there stops its progress.
    MissionTemplates = {{"play-3", "سه بازی آنلاین انجام بده", 3, 60},
                        {"win-1", "یک بازی آنلاین را ببر", 1, 100},
                        {"cards-5", "پنج کارت در بازی استفاده کن", 5, 40}};
    ShopItems = {{"lootbox-common", Models::ShopItemType::LootBox, "جعبه معمولی", "دو کارت تصادفی", "Common", 150},
                 {"lootbox-rare", Models::ShopItemType::LootBox, "جعبه کمیاب", "سه کارت تصادفی", "Rare", 400},
                 {"lootbox-legendary", Models::ShopItemType::LootBox, "جعبه افسانه‌ای", "سه کارت از بهترین‌ها",
                  "Legendary", 900}};
    CoinShopItems = {{"coins-500", "کیسه سکه", "Coins1", 49000, std::nullopt, 500},
                     {"coins-1500", "صندوقچه سکه", "Coins2", 129000, 99000, 1500},
                     {"coins-5000", "گنج سکه", "Coins3", 349000, std::nullopt, 5000}};
    // The keys repeat the ids in CoinShopItems; keep the two lists in step.
    ProductSkus = {{"coins-500", "tankdice.coins.500"}, {"coins-1500", "tankdice.coins.1500"},
                   {"coins-5000", "tankdice.coins.5000"}};
    FreeCoinItems = {{"daily-gift", "هدیه روزانه", "FreeCoins", 50, false}};

    struct SeededPlayer {
        const char* Name;
        const char* Avatar;
        std::uint32_t Level;
        int Coins;
        int Score;
    };
    // Order matters: ids are handed out in sequence, and the chat lines below refer to the first
    // players by id. All scores are above zero, which puts every one of these players on the
    // weekly board.
    static constexpr std::array<SeededPlayer, 24> players = {{
        {"سارا", "Desert Fox", 9, 2400, 1240},
        {"امیرعلی", "Tank Commander", 7, 1800, 980},
        {"نگار", "Ice Breaker", 6, 950, 760},
        {"کوروش", "Default", 5, 3100, 540},
        {"مهسا", "Desert Fox", 4, 600, 310},
        {"بردیا", "Tank Commander", 3, 420, 120},
        // Enough players besides the first six for a full page of the leaderboards.
        {"پارسا", "Ice Breaker", 8, 1500, 110},
        {"یاسمن", "Default", 6, 870, 104},
        {"آرش", "Desert Fox", 5, 640, 98},
        {"ترانه", "Tank Commander", 5, 720, 91},
        {"رستم", "Ice Breaker", 7, 1320, 85},
        {"شیرین", "Default", 4, 380, 77},
        {"بهرام", "Desert Fox", 4, 510, 70},
        {"نیلوفر", "Tank Commander", 3, 290, 64},
        {"کاوه", "Ice Breaker", 6, 990, 58},
        {"مریم", "Default", 3, 260, 51},
        {"داریوش", "Desert Fox", 5, 830, 45},
        {"الناز", "Tank Commander", 2, 180, 39},
        {"سهراب", "Ice Breaker", 4, 450, 33},
        {"پریسا", "Default", 2, 150, 26},
        {"فرهاد", "Desert Fox", 3, 340, 20},
        {"گلاره", "Tank Commander", 2, 120, 14},
        {"بابک", "Ice Breaker", 2, 210, 9},
        {"هستی", "Default", 1, 90, 4},
    }};
    for (const auto& player : players) {
        // With an empty device id and no phone number, CreateAccount enters the account in neither
        // index, so FindGuest and FindByPhone cannot reach it. The assignments below replace the
        // starting name and coins; the cards were already dealt for the starting level.
        Account& account = CreateAccount(DTO::Guid{}, std::nullopt);
        account.DisplayName = player.Name;
        account.Avatar = player.Avatar;
        account.Level = player.Level;
        account.Coins = player.Coins;
        account.Score = player.Score;
        account.IsTutorialCompleted = true;
        account.IsNew = false;
        account.Seeded = true;
    }

    const auto now = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(Engine::Core::Clock::Current().UtcNow());
    const std::array<std::pair<std::int64_t, const char*>, 3> lines = {{
        {1001, "سلام به همه! کسی بازی می‌کنه؟"},
        {1003, "کارت سپر دفاعی خیلی به دردم خورد"},
        {1002, "جعبه افسانه‌ای گرفتم 😎"},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // at throws if the id does not exist, so a change to the first account id or to the
        // creation order must be carried into the ids above.
        const Account& sender = accounts.at(lines[i].first);
        DTO::ChatMessageResponseDto line;
        line.SenderId = sender.Id;
        line.SenderName = sender.DisplayName;
        line.SenderAvatar = sender.Avatar;
        line.Message = lines[i].second;
        // Oldest first: the three lines are stamped 30, 20 and 10 minutes before now.
        line.Timestamp.Value = now - std::chrono::minutes(10 * static_cast<int>(lines.size() - i));
        ChatHistory.push_back(line);
    }
}

// Makes an account with a numbered name, 500 coins, one of each card open at its level and a first
// mission day. Look for an existing account first: the index entries are added with emplace, which
// leaves an earlier entry for the same phone or device in place, and the new account would then
// not be found through it.
Account& CatalogueStore::CreateAccount(const DTO::Guid& deviceGuid, std::optional<std::string> phoneNumber)
{
    Account account;
    account.Id = nextAccountId++;
    account.DisplayName = "بازیکن " + PersianDigits(account.Id);
    account.DeviceGuid = deviceGuid;
    account.PhoneNumber = std::move(phoneNumber);
    account.Coins = 500;
    account.IsTutorialCompleted = NewAccountsSkipTutorial;
    for (const auto& card : Models::Cards::AllCards()) {
        // The contains test deals a card once even if its id is listed twice.
        if (card.UnlockedAtLevel > static_cast<int>(account.Level) || account.Cards.contains(card.Id))
            continue;
        account.Cards[card.Id] = 1;
        // The first three cards dealt form the starting deck, so the order of AllCards decides it.
        if (account.Deck.size() < 3)
            account.Deck.push_back(card.Id);
    }
    account.MissionsSince = Engine::Core::Clock::Current().UtcNow();
    account.MissionsUntil = NextMidnight();
    // An account with a phone number is not entered as the device's guest, even when a device id
    // is given.
    if (account.PhoneNumber)
        accountOfPhone.emplace(*account.PhoneNumber, account.Id);
    else if (!deviceGuid.IsEmpty())
        guestOfDevice.emplace(deviceGuid, account.Id);
    // The move takes place in the assignment itself, after account.Id has been read as the key.
    return accounts[account.Id] = std::move(account);
}

Account* CatalogueStore::FindAccount(std::int64_t id)
{
    auto found = accounts.find(id);
    return found == accounts.end() ? nullptr : &found->second;
}

// The number must be spelled exactly as it was stored; nothing is normalised here.
Account* CatalogueStore::FindByPhone(std::string_view phoneNumber)
{
    auto found = accountOfPhone.find(phoneNumber);
    return found == accountOfPhone.end() ? nullptr : FindAccount(found->second);
}

Account* CatalogueStore::FindGuest(const DTO::Guid& deviceGuid)
{
    auto found = guestOfDevice.find(deviceGuid);
    return found == guestOfDevice.end() ? nullptr : FindAccount(found->second);
}

Account* CatalogueStore::FindByToken(std::string_view token)
{
    auto found = tokens.find(std::string(token));
    return found == tokens.end() ? nullptr : FindAccount(found->second);
}

// Turns a guest into a phone account, or moves an account to another number. Call it with a number
// no other account holds: the index entry is overwritten, while the previous holder's own
// PhoneNumber would stay as it was.
void CatalogueStore::LinkPhone(Account& account, const std::string& phoneNumber)
{
    if (account.PhoneNumber)
        accountOfPhone.erase(*account.PhoneNumber);
    // The device may by now have a different guest, so the entry goes only if it points to this
    // account. Afterwards FindGuest returns null for the device and a new guest can be created on
    // it.
    if (auto guest = guestOfDevice.find(account.DeviceGuid); guest != guestOfDevice.end() && guest->second == account.Id)
        guestOfDevice.erase(guest);
    account.PhoneNumber = phoneNumber;
    accountOfPhone[phoneNumber] = account.Id;
}

// Tokens are queued per account, oldest at the front, so a new login beyond the limit signs out
// the oldest one. With a limit of 3, the fourth token removes the first.
std::string CatalogueStore::IssueToken(const Account& account)
{
    std::string token = RandomHex(32);
    tokens[token] = account.Id;
    auto& kept = tokensOfAccount[account.Id];
    kept.push_back(token);
    // The minimum of 1 matters: with a limit of 0 the loop would revoke the token about to be
    // returned.
    while (kept.size() > std::max<std::size_t>(Limits.TokensPerAccount, 1)) {
        tokens.erase(kept.front());
        kept.pop_front();
    }
    return token;
}

// Compares the names exactly, across all accounts including the seeded ones. exceptId lets a
// player keep their own name when saving a profile.
bool CatalogueStore::NameTaken(std::string_view name, std::int64_t exceptId) const
{
    return std::any_of(accounts.begin(), accounts.end(),
                       [&](const auto& entry) { return entry.first != exceptId && entry.second.DisplayName == name; });
}

// Bytes of 250 and above are thrown away and drawn again. The bytes 7, 251, 38, 120, 249 give
// "7809", and the next round asks for one more byte. The code is text, so leading zeros survive.
std::string CatalogueStore::DrawCode(Engine::Core::RandomSource& source)
{
    // 250 is the largest multiple of 10 a byte holds: below it every digit is equally likely.
    constexpr std::uint8_t fairBytes = 250;
    constexpr std::size_t digits = 5;
    std::string code;
    std::array<std::uint8_t, digits> raw{};
    while (code.size() < digits) {
        // Asking for just the missing digits keeps the code from growing past five.
        const auto wanted = std::span(raw).first(digits - code.size());
        source.Fill(wanted);
        for (const auto byte : wanted)
            if (byte < fairBytes)
                code.push_back(static_cast<char>('0' + byte % 10));
    }
    return code;
}

// Returns the entry with its counts valid for the current window, starting a new window with zero
// counts once the old one has ended. Go through it before reading a count, or an ended window
// would still refuse.
CatalogueStore::CodeBudget& CatalogueStore::Budget(CodeBudget& budget) const
{
    const auto now = Engine::Core::Clock::Current().UtcNow();
    if (now >= budget.WindowEnd)
        budget = CodeBudget{now + Engine::Core::SecondsToDuration(Limits.CodeWindowSeconds), 0, 0};
    return budget;
}

// After a sweep that leaves 100 numbers the next runs at 200; with few numbers left it waits for
// 128.
void CatalogueStore::ForgetSpentBudgets()
{
    // Numbers nobody asks about any more would otherwise pile up; a sweep whenever the count has
    // doubled keeps the cost per code constant.
    if (numberBudgets.size() < 2 * std::max<std::size_t>(budgetsAfterLastSweep, 64))
        return;
    const auto now = Engine::Core::Clock::Current().UtcNow();
    std::erase_if(numberBudgets, [now](const auto& entry) { return now >= entry.second.WindowEnd; });
    // Once an expired code is swept, CheckCode answers NoCode for it instead of Expired.
    std::erase_if(codes, [now](const auto& entry) { return now >= entry.second.ExpiresAt; });
    budgetsAfterLastSweep = numberBudgets.size();
}

// Issues a code unless the number is locked by wrong guesses, or the number or the connection has
// had its share in the current window. A refusal carries an empty code.
NewPhoneCode CatalogueStore::NewCode(const std::string& phoneNumber, std::uint64_t sessionId)
{
    // The sweep must come before the references below are taken, since it may erase the entry they
    // would point to.
    ForgetSpentBudgets();
    CodeBudget& number = Budget(numberBudgets[phoneNumber]);
    CodeBudget& connection = Budget(connectionBudgets[sessionId]);
    // A new code does not clear earlier wrong guesses, so asking again does not buy more attempts.
    if (number.WrongCodes >= Limits.CodeAttempts)
        return {{}, CodeRefusal::NumberLocked};
    if (number.Codes >= Limits.CodesPerNumber)
        return {{}, CodeRefusal::TooManyForNumber};
    if (connection.Codes >= Limits.CodesPerConnection)
        return {{}, CodeRefusal::TooManyForConnection};
    // Counted after all the checks, so a refused request uses up neither budget.
    ++number.Codes;
    ++connection.Codes;
    Engine::Core::SystemRandomSource system;
    std::string code = DrawCode(system);
    // Replaces any earlier code for the number; the latest one is the one that works.
    codes[phoneNumber] =
        PendingPhoneCode{code, Engine::Core::Clock::Current().UtcNow() + std::chrono::seconds(CodeLifetimeSeconds)};
    return {std::move(code), CodeRefusal::None};
}

// Checks a guess in a fixed order: locked, no code, expired, right, wrong. A guess against a
// missing or expired code is not counted as wrong.
CodeCheck CatalogueStore::CheckCode(const std::string& phoneNumber, std::string_view code)
{
    auto pending = codes.find(phoneNumber);
    // A spent budget refuses before any comparison, so the right code guessed late is no use.
    if (auto spent = numberBudgets.find(phoneNumber);
        spent != numberBudgets.end() && Budget(spent->second).WrongCodes >= Limits.CodeAttempts) {
        if (pending != codes.end())
            codes.erase(pending);
        return CodeCheck::TooManyAttempts;
    }
    if (pending == codes.end())
        return CodeCheck::NoCode;
    // The entry may have been swept or its window may have ended while the code was still alive;
    // counting then starts from zero.
    CodeBudget& budget = Budget(numberBudgets[phoneNumber]);
    if (Engine::Core::Clock::Current().UtcNow() >= pending->second.ExpiresAt) {
        codes.erase(pending);
        return CodeCheck::Expired;
    }
    // A code works once. Success also clears the number's budget, wrong guesses and issued codes
    // alike; the budget reference is dangling from then on.
    if (pending->second.Code == code) {
        codes.erase(pending);
        numberBudgets.erase(phoneNumber);
        return CodeCheck::Accepted;
    }
    // With a limit of 5, wrong guesses one to four return Wrong and the fifth discards the code.
    // NewCode then refuses the number until the window ends.
    if (++budget.WrongCodes >= Limits.CodeAttempts) {
        codes.erase(pending);
        return CodeCheck::TooManyAttempts;
    }
    return CodeCheck::Wrong;
}

// Does not look at the clock, so it can return a code that CheckCode would call Expired.
std::optional<std::string> CatalogueStore::PendingCode(const std::string& phoneNumber) const
{
    auto pending = codes.find(phoneNumber);
    if (pending == codes.end())
        return std::nullopt;
    return pending->second.Code;
}

// The number's budget stays, so dropping the connection does not lift the limits on that number.
void CatalogueStore::Unbind(std::uint64_t sessionId)
{
    sessions.erase(sessionId);
    connectionBudgets.erase(sessionId);
}

Account* CatalogueStore::AccountOfSession(std::uint64_t sessionId)
{
    auto found = sessions.find(sessionId);
    return found == sessions.end() ? nullptr : FindAccount(found->second);
}

// Reading the collection has a side effect: cards are flagged as new in this reply and no longer
// in the next.
DTO::GetPlayerCardsResponseDto CatalogueStore::PlayerCards(Account& account)
{
    DTO::GetPlayerCardsResponseDto response;
    // Gives both lists a value, so a player without cards gets an empty list rather than an absent
    // one.
    response.PlayerCards.emplace();
    response.AllCards.emplace();
    for (const auto& card : Models::Cards::AllCards())
        response.AllCards->push_back(card.GetData());
    for (const auto& [id, quantity] : account.Cards) {
        const auto* card = Models::Cards::FindCard(id);
        // A card the account holds but the game no longer defines is left out.
        if (card == nullptr)
            continue;
        response.PlayerCards->push_back(DTO::PlayerCardDto{id, quantity, card->GetData(), account.NewCards.contains(id)});
    }
    response.DeckCards = account.Deck;
    // Must follow the loop above, which reads the flags.
    account.NewCards.clear();
    return response;
}

// Adds the drawn cards to the account straight away; the returned box is what the client shows.
// Taking the price or the pending box off the account is up to the caller.
DTO::LootBoxDto CatalogueStore::OpenLootbox(Account& account, Models::LootBoxType type)
{
    std::vector<const Models::CardInstance*> eligible;
    for (const auto& card : Models::Cards::AllCards())
        if (card.UnlockedAtLevel <= static_cast<int>(account.Level))
            eligible.push_back(&card);
    DTO::LootBoxDto lootbox;
    lootbox.Name = LootboxName(type);
    lootbox.ImageName = LootboxLook(type);
    const int count = type == Models::LootBoxType::Common || type == Models::LootBoxType::Tutorial ? 2 : 3;
    for (int i = 0; i < count && !eligible.empty(); ++i) {
        // Drawn with replacement, so one box can hold the same card twice. The index relies on
        // Random leaving out its upper bound.
        const auto* card = eligible[static_cast<std::size_t>(Utilities::Utils::Random(0, static_cast<int>(eligible.size())))];
        // A card not owned before starts from 0, so reaching 1 means a first copy, which
        // PlayerCards will flag as new.
        if (++account.Cards[card->Id] == 1)
            account.NewCards.insert(card->Id);
        Models::LootBoxRewardData::Card reward;
        reward.Type = Models::LootBoxRewardType::Card;
        reward.CardData = card->GetData();
        lootbox.Items.push_back(Engine::Json::Write(reward));
    }
    return lootbox;
}

// Clears progress and claims together once the renewal time is reached, free coins included, so
// they can be claimed again. Several missed days count as one renewal.
void CatalogueStore::RollDay(Account& account)
{
    const auto now = Engine::Core::Clock::Current().UtcNow();
    if (now < MissionsRenewAt(account))
        return;
    account.MissionsSince = now;
    account.MissionsUntil = NextMidnight();
    account.MissionProgress.clear();
    account.ClaimedMissions.clear();
    account.ClaimedFreeCoins.clear();
}

DTO::MissionListDto CatalogueStore::Missions(Account& account)
{
    // Renew first, or yesterday's progress and claims would be listed.
    RollDay(account);
    DTO::MissionListDto list;
    list.Missions.emplace();
    for (const auto& mission : MissionTemplates) {
        const auto progress = account.MissionProgress.find(mission.Id);
        list.Missions->push_back(DTO::MissionDto{mission.Id, mission.Description,
                                                 std::min(progress == account.MissionProgress.end() ? 0 : progress->second,
                                                          mission.TargetValue),
                                                 mission.TargetValue, mission.RewardAmount,
                                                 account.ClaimedMissions.contains(mission.Id)});
    }
    list.ResetTimeUtc = WireTime(MissionsRenewAt(account));
    return list;
}

void CatalogueStore::AddMissionProgress(Account& account, const std::string& missionId, std::int64_t amount)
{
    // Renewing first credits the amount to the new day; otherwise the next renewal would wipe it.
    RollDay(account);
    account.MissionProgress[missionId] += amount;
}

std::vector<DTO::LeaderboardDto> CatalogueStore::Leaderboards() const
{
    if (!LeaderboardsRunning)
        return {};
    // The week ends on Saturday 00:00 UTC, when the Persian week begins.
    const std::int64_t today = Today();
    // Day 0 gives 4, Thursday.
    const std::int64_t weekday = (today + 4) % 7; // 1970-01-01 was a Thursday; 0 = Sunday
    // Thursday gives 2. Saturday gives 0, which is turned into 7 below, so on a Saturday the board
    // ends a week later and not at a midnight already past.
    const std::int64_t untilSaturday = (6 - weekday + 7) % 7;
    DTO::LeaderboardDto weekly{"weekly", "برترین‌های هفته", "امتیاز بازی‌های آنلاین این هفته", "",
                               DayStart(today + (untilSaturday == 0 ? 7 : untilSaturday)), DTO::LeaderboardColorDto{255, 196, 0}};
    // The end moves along with today, so this board stays 30 days from closing.
    DTO::LeaderboardDto rich{"coins", "ثروتمندترین‌ها", "بیشترین سکه", "", DayStart(today + 30), std::nullopt};
    return {weekly, rich};
}

// Pages count from 0. The result is empty for an unknown id, and for every id while the
// leaderboards are switched off.
std::optional<DTO::LeaderboardResponseDto> CatalogueStore::LeaderboardPage(const std::string& id, int page, int pageSize,
                                                                          const Account* viewer) const
{
    const auto boards = Leaderboards();
    const auto board = std::find_if(boards.begin(), boards.end(), [&](const auto& b) { return b.Id == id; });
    if (board == boards.end())
        return std::nullopt;
    // Must match the id given in Leaderboards; a board with another id ranks by Score.
    const bool byCoins = id == "coins";
    std::vector<const Account*> ranked;
    // The week's board lists those who scored this week; everyone has coins.
    for (const auto& [accountId, account] : accounts)
        if (byCoins || account.Score > 0)
            ranked.push_back(&account);
    // Highest first. Equal values keep their order from accounts and still get different ranks,
    // since the rank is the position plus one.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Account* a, const Account* b) {
        return (byCoins ? a->Coins : a->Score) > (byCoins ? b->Coins : b->Score);
    });
    const auto entryOf = [&](std::size_t index) {
        const Account* account = ranked[index];
        return DTO::LeaderboardEntryDto{std::to_string(account->Id), account->DisplayName,
                                        byCoins ? account->Coins : account->Score, static_cast<int>(index) + 1};
    };

    DTO::LeaderboardResponseDto response;
    response.Leaderboard = *board;
    // Clamped so that a request cannot ask for a negative range or more than 100 entries at a
    // time.
    response.PageSize = std::clamp(pageSize, 1, 100);
    response.Page = std::max(page, 0);
    // Page 2 with 10 per page starts at index 20, rank 21. A page past the end has no entries.
    const std::size_t first = static_cast<std::size_t>(response.Page) * static_cast<std::size_t>(response.PageSize);
    for (std::size_t i = first; i < ranked.size() && i < first + static_cast<std::size_t>(response.PageSize); ++i)
        response.Entries.push_back(entryOf(i));
    // Searches the whole ranking, so viewers see their own rank on any page. A viewer with no
    // score is not on the weekly board and gets no entry.
    if (viewer != nullptr)
        for (std::size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i]->Id == viewer->Id)
                response.CurrentUserEntry = entryOf(i);
    return response;
}

// Grants what belongs to exactly the account's current level, so call it once for each level
// reached, right after raising Level. With a null list the rewards are still given, just not
// reported.
void CatalogueStore::Unlock(Account& account, std::vector<DTO::UnlockedItemData>* unlocked)
{
    for (const auto& card : Models::Cards::AllCards()) {
        if (card.UnlockedAtLevel != static_cast<int>(account.Level))
            continue;
        // The card is announced, not added to the collection; from this level on OpenLootbox can
        // draw it.
        if (unlocked != nullptr)
            unlocked->push_back(DTO::UnlockedItemData{card.Name, DTO::UnlockableItemType::Card, Engine::Json::Write(card.GetData())});
    }
    if (account.Level % 5 == 0) {
        account.PendingLootboxes.push_back(Models::LootBoxType::Rare);
        if (unlocked != nullptr)
            unlocked->push_back(DTO::UnlockedItemData{LootboxName(Models::LootBoxType::Rare), DTO::UnlockableItemType::LootBox, "Rare"});
    }
    // What the menu opens at a level (the lootbox shop at 3, challenges at 10), by its picture's
    // manifest name.
    static const std::map<std::uint32_t, DTO::UnlockedItemData> features = {
        {3, {"فروشگاه", DTO::UnlockableItemType::Feature, "Features/Shop"}},
        {10, {"چالش دوستان", DTO::UnlockableItemType::Feature, "Features/Challenge"}},
    };
    if (auto feature = features.find(account.Level); feature != features.end() && unlocked != nullptr)
        unlocked->push_back(feature->second);
    // The gift grows with every fifth level: one LevelCoinGift at level 5, two at 10, three at 15.
    if (account.Level % 5 == 0) {
        const int gift = LevelCoinGift * static_cast<int>(account.Level / 5);
        account.Coins += gift;
        if (unlocked != nullptr)
            unlocked->push_back(DTO::UnlockedItemData{std::to_string(gift) + " سکه", DTO::UnlockableItemType::Coin, ""});
    }
}

// place counts from 0, the winner. Updates the account and returns the same gains for the client
// to show.
MatchReward CatalogueStore::RewardMatch(Account& account, int place, int seats, int cardsUsed)
{
    MatchReward reward;
    const bool winner = place == 0;
    // With four seats the winner gets 160 coins and the others 30, 20 and 10. The lower bound
    // keeps the reward at 10 or more.
    reward.Coins = winner ? 40 * seats : 10 * std::max(seats - place, 1);
    // The winner scores 30, then 15, 10 and 5, with 5 for any lower place.
    reward.Score = winner ? 30 : std::max(20 - 5 * place, 5);
    reward.Xp = winner ? 60 : 30;
    account.Coins += reward.Coins;
    account.Score += reward.Score;
    account.Xp += reward.Xp;
    // A loop, because one match may complete more than one level. The XP is taken off before Level
    // rises, as the price is that of the level being left; the remainder counts towards the next.
    while (account.Xp >= XpForLevel(account.Level)) {
        account.Xp -= XpForLevel(account.Level);
        ++account.Level;
        reward.NewLevel = account.Level;
        Unlock(account, &reward.UnlockedItems);
    }
    AddMissionProgress(account, "play-3", 1);
    if (winner)
        AddMissionProgress(account, "win-1", 1);
    if (cardsUsed > 0)
        AddMissionProgress(account, "cards-5", cardsUsed);
    return reward;
}

} // namespace Server
