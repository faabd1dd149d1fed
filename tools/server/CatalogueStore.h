#pragma once
// The local server's small in-memory world behind the catalogue's replies: accounts and their
// login tokens, phone codes, coins, cards and decks, lootboxes, missions, shops, leaderboards and
// the global chat. It is seeded with a few players and texts so that every menu has something to
// show, and it forgets everything when the server stops.
//
// Points of attention:
// - Login tokens and phone codes come from the system's cryptographic generator, whatever random
//   source the rules use; tokens never reach a log line. Phone codes are printed to the server's
//   own log: that log stands in for the text message a real server would send.
// - A phone number's budget of wrong codes belongs to the number, not to its code: a new code
//   does not refill it, so guessing is bounded per number and window however many codes are
//   asked for. New codes are bounded per number and per connection in the same window.
// - Times (code expiry, the daily mission reset) are read from Engine::Core::Clock::Current(), so
//   tests on the manual clock control them.
// - Everything here is plain data and bookkeeping; the handlers (CatalogueHandlers.cpp) decide
//   what to send.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "GameCore/Shared/DTO/MenuRecords.h"
#include "GameCore/Shared/Models/Enums.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Server {

namespace DTO = GameCore::Shared::DTO;
namespace Models = GameCore::Shared::Models;

struct Account {
    std::int64_t Id = 0;
    std::string DisplayName;
    std::string Avatar = "Default";
    std::optional<std::string> PhoneNumber; // set once verified (CatalogueStore::LinkPhone)
    DTO::Guid DeviceGuid;
    bool IsTutorialCompleted = false;
    bool IsNew = true;  // until its first login reply
    bool Seeded = false; // one of the store's own players
    std::uint32_t Level = 1;
    int Xp = 0;    // within the current level
    int Coins = 0;
    int Score = 0; // this week's leaderboard points
    std::map<Models::CardId, int> Cards; // owned, with their quantity
    std::set<Models::CardId> NewCards;   // owned but not yet seen in the deck builder
    std::vector<Models::CardId> Deck;    // up to three, in slot order
    std::deque<Models::LootBoxType> PendingLootboxes;
    // The mission period of the progress below: from its start to its renewal (RollDay).
    Engine::Core::UtcTime MissionsSince;
    Engine::Core::UtcTime MissionsUntil;
    std::map<std::string, std::int64_t> MissionProgress;
    std::set<std::string> ClaimedMissions;
    std::set<std::string> ClaimedFreeCoins;
    bool RateDontShowAgain = false;
    std::optional<DTO::DeviceInfoDto> Device;

    [[nodiscard]] float XpProgress() const;
    [[nodiscard]] DTO::GameUserDto User() const;
};

struct MissionTemplate {
    std::string Id;
    std::string Description;
    std::int64_t TargetValue = 0;
    int RewardAmount = 0;
};

// What a finished online match gives one seat.
struct MatchReward {
    int Coins = 0;
    int Score = 0;
    int Xp = 0;
    std::optional<std::uint32_t> NewLevel; // set when the match raised the level
    std::vector<DTO::UnlockedItemData> UnlockedItems;
};

enum class CodeCheck { Accepted, Wrong, Expired, NoCode, TooManyAttempts };

// Why a phone number got no new code.
enum class CodeRefusal { None, NumberLocked, TooManyForNumber, TooManyForConnection };

// A new phone code, or why there is none.
struct NewPhoneCode {
    std::string Code; // empty when refused
    CodeRefusal Refusal = CodeRefusal::None;
};

// The bounds of the phone link and of the login tokens; the server's options set them. The
// defaults leave a person who mistypes or asks again plenty of room and a guesser almost none.
struct CatalogueLimits {
    // Wrong codes a phone number may take in one window, across all the codes it was sent.
    int CodeAttempts = 5;
    // New codes a phone number, and one connection, may get in one window.
    int CodesPerNumber = 5;
    int CodesPerConnection = 10;
    // The window of the three counts, from the first code or wrong guess in it.
    double CodeWindowSeconds = 3600;
    // Login tokens kept per account (one per device it signed in on, about); a newer one
    // pushes the oldest out, whose device then gets the logout box and signs in again.
    std::size_t TokensPerAccount = 8;
};

class CatalogueStore {
public:
    CatalogueStore();

    // ---- accounts and tokens
    Account& CreateAccount(const DTO::Guid& deviceGuid, std::optional<std::string> phoneNumber);
    [[nodiscard]] Account* FindAccount(std::int64_t id);
    [[nodiscard]] Account* FindByPhone(std::string_view phoneNumber);
    // The guest account (no phone number, not seeded) first made for the device.
    [[nodiscard]] Account* FindGuest(const DTO::Guid& deviceGuid);
    [[nodiscard]] Account* FindByToken(std::string_view token);
    // The verified number joins the account, which is no longer its device's guest.
    void LinkPhone(Account& account, const std::string& phoneNumber);
    // A new login token for the account (64 hexadecimal digits); the newest
    // CatalogueLimits::TokensPerAccount stay valid.
    [[nodiscard]] std::string IssueToken(const Account& account);
    [[nodiscard]] bool NameTaken(std::string_view name, std::int64_t exceptId) const;
    [[nodiscard]] const std::map<std::int64_t, Account>& Accounts() const { return accounts; }

    // ---- phone codes
    static constexpr int CodeLifetimeSeconds = 120;
    CatalogueLimits Limits;
    // A fresh five-digit code for the number, replacing any earlier one, unless the number or the
    // connection asking has had its share of codes, or the number its share of wrong guesses.
    [[nodiscard]] NewPhoneCode NewCode(const std::string& phoneNumber, std::uint64_t sessionId);
    CodeCheck CheckCode(const std::string& phoneNumber, std::string_view code);
    // Five decimal digits, each uniform: bytes that would favour the low digits are drawn again.
    [[nodiscard]] static std::string DrawCode(Engine::Core::RandomSource& source);
    // The code waiting for the number (tests read it as a player would read the text message).
    [[nodiscard]] std::optional<std::string> PendingCode(const std::string& phoneNumber) const;

    // ---- sessions
    void Bind(std::uint64_t sessionId, std::int64_t accountId) { sessions[sessionId] = accountId; }
    // The session has ended: its login and its share of phone codes are forgotten.
    void Unbind(std::uint64_t sessionId);
    [[nodiscard]] Account* AccountOfSession(std::uint64_t sessionId);

    // ---- cards, lootboxes
    [[nodiscard]] DTO::GetPlayerCardsResponseDto PlayerCards(Account& account);
    // Opens the lootbox: two or three cards unlocked at the account's level, added to it.
    [[nodiscard]] DTO::LootBoxDto OpenLootbox(Account& account, Models::LootBoxType type);

    // ---- missions
    [[nodiscard]] DTO::MissionListDto Missions(Account& account);
    void AddMissionProgress(Account& account, const std::string& missionId, std::int64_t amount);
    // Starts a new period for the account once its missions' renewal has passed: mission
    // progress, claimed missions and claimed free coins begin again.
    void RollDay(Account& account);
    // When set, the daily missions renew at this time instead of the next UTC midnight, once, for
    // every account whose period it falls in (tests move the renewal so).
    std::optional<Engine::Core::UtcTime> MissionResetAt;

    // ---- leaderboards
    // False between seasons: no leaderboard runs.
    bool LeaderboardsRunning = true;
    // The running leaderboards; none while LeaderboardsRunning is false.
    [[nodiscard]] std::vector<DTO::LeaderboardDto> Leaderboards() const;
    // Pages count from 0; nothing for an unknown leaderboard.
    [[nodiscard]] std::optional<DTO::LeaderboardResponseDto> LeaderboardPage(const std::string& id, int page, int pageSize,
                                                                             const Account* viewer) const;

    // ---- online matches
    // Coins every fifth level gives, times the level's fifth.
    static constexpr int LevelCoinGift = 100;
    // Coins, score and XP for finishing at `place` (0 = winner) of `seats`; applied to the account.
    MatchReward RewardMatch(Account& account, int place, int seats, int cardsUsed);

    // ---- the catalogue's fixed texts and offers
    int GameEntryFee = 50;
    // New accounts start with the tutorial done (demonstrations and windowed runs of the menu).
    bool NewAccountsSkipTutorial = false;
    DTO::SplashScreenDto Splash;
    std::string MarketPublicKey;
    std::string ChatLockMessage; // not blank: the chat is read-only
    std::vector<std::string> MatchmakingTips;
    std::vector<MissionTemplate> MissionTemplates;
    std::vector<DTO::ShopItemDto> ShopItems;
    std::vector<DTO::CoinShopItemDto> CoinShopItems;
    std::vector<DTO::FreeCoinItemDto> FreeCoinItems;
    std::map<std::string, std::string> ProductSkus; // coin shop item id to the store's product id
    std::deque<DTO::ChatMessageResponseDto> ChatHistory;
    static constexpr std::size_t ChatHistoryLength = 50;
    std::set<std::string> UsedPurchaseTokens;

    [[nodiscard]] static int XpForLevel(std::uint32_t level) { return 100 * static_cast<int>(level); }
    [[nodiscard]] static std::int64_t Today();
    // The next UTC midnight after now.
    [[nodiscard]] static Engine::Core::UtcTime NextMidnight();

private:
    struct PendingPhoneCode {
        std::string Code;
        Engine::Core::UtcTime ExpiresAt;
    };
    // Counts of one window (CatalogueLimits::CodeWindowSeconds), for a number or a connection.
    struct CodeBudget {
        Engine::Core::UtcTime WindowEnd;
        int Codes = 0;
        int WrongCodes = 0;
    };
    // The budget as of now: a new window once the last one has passed.
    CodeBudget& Budget(CodeBudget& budget) const;
    void ForgetSpentBudgets();
    void Seed();
    void Unlock(Account& account, std::vector<DTO::UnlockedItemData>* unlocked);
    // The account's missions renew at the end of its day, or at the moved reset time when that
    // falls inside its period.
    [[nodiscard]] Engine::Core::UtcTime MissionsRenewAt(const Account& account) const;

    std::map<std::int64_t, Account> accounts;
    std::map<std::string, std::int64_t> tokens; // token to account id
    std::map<std::int64_t, std::deque<std::string>> tokensOfAccount; // oldest first
    // Lookups of every login; a scan of all accounts would make logins slower as accounts grow.
    std::map<DTO::Guid, std::int64_t> guestOfDevice;
    std::map<std::string, std::int64_t, std::less<>> accountOfPhone;
    std::map<std::string, PendingPhoneCode> codes;
    std::map<std::string, CodeBudget> numberBudgets;
    std::map<std::uint64_t, CodeBudget> connectionBudgets;
    std::size_t budgetsAfterLastSweep = 0;
    std::map<std::uint64_t, std::int64_t> sessions;
    std::int64_t nextAccountId = 1001;
};

} // namespace Server
