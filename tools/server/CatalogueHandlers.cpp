#include "server/CatalogueHandlers.h"

#include "Protocol/Brisko/Handlers/ReadPayload.h"
#include "GameCore/Shared/LevelManager.h"
#include "server/GameServer.h"
#include "server/OnlineMatchService.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <regex>

namespace Server {

namespace {

using Brisko::Handlers::ReadPayload;

// Code points of a UTF-8 text (bytes that do not start a sequence are not counted).
std::size_t Length(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool ValidPhoneNumber(const std::string& number)
{
    static const std::regex pattern(R"(^\+989[0-9]{9}$)");
    return std::regex_match(number, pattern);
}

const GameCore::Shared::Models::Level& BuiltInLevel(std::string_view name)
{
    const auto* found = GameCore::Shared::LevelManager::FindLevel(name);
    return found != nullptr ? *found : GameCore::Shared::LevelManager::Levels().front();
}

class Catalogue : public std::enable_shared_from_this<Catalogue> {
public:
    explicit Catalogue(GameServer& server) : server(server), store(server.GetStore().Catalogue) {}

    void Install();

private:
    // Registers a handler that keeps this object alive: the server's table owns the catalogue.
    void Handle(const std::string& name, std::function<void(Session&, const std::string&)> handler)
    {
        server.On(name, [keep = shared_from_this(), handler = std::move(handler)](Session& session, const std::string& message) {
            handler(session, message);
        });
    }

    void Log(const Session& session, const std::string& text) const
    {
        if (server.Options().Log)
            server.Options().Log("session " + std::to_string(session.Id()) + " | " + text);
    }
    static void Toast(Session& session, const std::string& text)
    {
        DTO::ToastDto toast;
        toast.Text = text;
        session.SendRecord("e6", toast);
    }
    static void SendLogout(Session& session)
    {
        session.SendRecord("e7", DTO::MessageDto{"خروج از حساب", "نشست شما به پایان رسیده است. لطفاً دوباره وارد شوید.",
                                                  "ورود دوباره", DTO::MessageButtonAction::ClearAuthToken});
    }
    static void SendCoins(Session& session, const Account& account) { session.SendRecord("e55", account.Coins); }

    // The session's account; nothing (and a log line) before its login.
    Account* SignedIn(Session& session, std::string_view eventName)
    {
        Account* account = store.AccountOfSession(session.Id());
        if (account == nullptr)
            Log(session, std::string(eventName) + " before login: dropped");
        return account;
    }
    // The newest live session signed in with the account.
    Session* SessionOf(std::int64_t accountId) const
    {
        Session* found = nullptr;
        for (Session* session : server.LiveSessions()) {
            const Account* account = store.AccountOfSession(session->Id());
            if (account != nullptr && account->Id == accountId && session->State() == SessionState::Ready)
                found = session;
        }
        return found;
    }
    void SendCode(Session& session, const std::string& phoneNumber)
    {
        const std::string code = store.NewCode(phoneNumber);
        // The local server's log stands in for the text message of a real server.
        Log(session, "verification code for " + phoneNumber + ": " + code);
        session.SendRecord("e60", DTO::RequestVerificationCodeResponseDto{phoneNumber, CatalogueStore::CodeLifetimeSeconds});
    }
    bool CodeAccepted(Session& session, const std::string& phoneNumber, const std::string& code)
    {
        switch (store.CheckCode(phoneNumber, code)) {
        case CodeCheck::Accepted: return true;
        case CodeCheck::Wrong: Toast(session, "کد تایید اشتباه است!"); break;
        case CodeCheck::TooManyAttempts: Toast(session, "تلاش‌ها بیش از حد بود؛ دوباره کد بگیرید."); break;
        case CodeCheck::Expired:
        case CodeCheck::NoCode: Toast(session, "کد تایید منقضی شده است؛ دوباره کد بگیرید."); break;
        }
        return false;
    }
    DTO::ChatMessageResponseDto ForReader(DTO::ChatMessageResponseDto line, const Account& reader) const
    {
        line.IsYou = line.SenderId == reader.Id;
        return line;
    }

    void Login(Session& session, const std::string& message);
    void CreateAccount(Session& session, const std::string& message);
    void VerifyCode(Session& session, const std::string& message);
    void UpdateName(Session& session, const std::string& message);
    void JoinChat(Session& session);
    void ChatMessage(Session& session, const std::string& message);
    void Challenge(Session& session, const std::string& message);
    void ChallengeAnswer(Session& session, const std::string& message);
    void BuyShopItem(Session& session, const std::string& message);
    void VerifyPurchase(Session& session, const std::string& message);
    void ClaimMission(Session& session, const std::string& message);
    void ClaimFreeCoins(Session& session, const std::string& message);
    DTO::GetCoinShopItemsResponseDto CoinShop(const Account& account) const;

    GameServer& server;
    CatalogueStore& store;
    std::set<std::uint64_t> chatSessions;
    std::map<std::int64_t, std::set<std::int64_t>> challenges; // receiver to challengers
    std::set<std::int64_t> phoneLinkOffered;                    // accounts offered the phone link in this run
};

void Catalogue::Login(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::LoginRequestDto>(message, "e62");
    Account* account = request.AuthToken ? store.FindByToken(*request.AuthToken) : nullptr;
    if (account == nullptr) {
        Log(session, "e62 with an unknown login token: logout");
        SendLogout(session);
        return;
    }
    store.Bind(session.Id(), account->Id);
    Log(session, "signed in as account " + std::to_string(account->Id));

    DTO::LoginResponseDto reply;
    reply.User = account->User();
    reply.MenuGame = account->IsTutorialCompleted ? DTO::MenuGameData{3, BuiltInLevel("Butterfly")}
                                                  : DTO::MenuGameData{1, BuiltInLevel("Tutorial")};
    reply.GameEntryFee = store.GameEntryFee;
    reply.IsNew = account->IsNew;
    reply.SplashScreen = store.Splash;
    const bool offerPhoneLink = !account->IsNew && !account->PhoneNumber && !phoneLinkOffered.contains(account->Id);
    account->IsNew = false;
    session.SendRecord("e62", reply);
    session.SendRecord("e70", DTO::InitializeInAppPurchaseDto{store.MarketPublicKey});
    if (!account->Device)
        session.Send("e73", "\"\"");
    if (offerPhoneLink) {
        phoneLinkOffered.insert(account->Id);
        session.SendRecord("e64", DTO::ShowPhoneVerificationPanelDto{true});
    }
}

void Catalogue::CreateAccount(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::CreateAccountRequestDto>(message, "e1");
    if (!request.PhoneNumber) {
        Account* account = store.FindGuest(request.DeviceGuid);
        if (account == nullptr)
            account = &store.CreateAccount(request.DeviceGuid, std::nullopt);
        Log(session, "guest account " + std::to_string(account->Id));
        session.SendRecord("e63", DTO::SetAuthTokenDto{store.IssueToken(*account)});
        return;
    }
    if (!ValidPhoneNumber(*request.PhoneNumber)) {
        Toast(session, "شماره تلفن اشتباه وارد شده است!");
        return;
    }
    SendCode(session, *request.PhoneNumber);
}

void Catalogue::VerifyCode(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::VerifyPhoneNumberDto>(message, "e61");
    if (!CodeAccepted(session, request.PhoneNumber, request.VerificationCode))
        return;
    if (!request.AuthToken) {
        // The login screen: the number's account, or a new one for it.
        Account* account = store.FindByPhone(request.PhoneNumber);
        if (account == nullptr)
            account = &store.CreateAccount(request.DeviceGuid, request.PhoneNumber);
        Log(session, "phone login to account " + std::to_string(account->Id));
        session.SendRecord("e63", DTO::SetAuthTokenDto{store.IssueToken(*account)});
        return;
    }
    // The menu's phone link: the number joins the signed-in account.
    Account* account = store.FindByToken(*request.AuthToken);
    if (account == nullptr) {
        SendLogout(session);
        return;
    }
    if (Account* owner = store.FindByPhone(request.PhoneNumber); owner != nullptr && owner->Id != account->Id) {
        Toast(session, "این شماره به حساب دیگری متصل است.");
        return;
    }
    account->PhoneNumber = request.PhoneNumber;
    session.SendRecord("e64", DTO::ShowPhoneVerificationPanelDto{false});
    Toast(session, "شماره تلفن شما تایید شد.");
}

void Catalogue::UpdateName(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e4");
    if (account == nullptr)
        return;
    const std::string name = Trim(ReadPayload<DTO::UpdateNameRequestDto>(message, "e4").Name);
    if (Length(name) < 3 || Length(name) > 16) {
        Toast(session, "نام باید بین ۳ تا ۱۶ حرف باشد.");
        return;
    }
    if (store.NameTaken(name, account->Id)) {
        session.SendRecord("e4", DTO::UpdateNameResponseDto{true, name});
        return;
    }
    account->DisplayName = name;
    session.SendRecord("e4", DTO::UpdateNameResponseDto{false, name});
}

void Catalogue::JoinChat(Session& session)
{
    Account* account = SignedIn(session, "e33");
    if (account == nullptr)
        return;
    chatSessions.insert(session.Id());
    DTO::JoinChatResponseDto reply;
    reply.MessageHistory.emplace();
    for (const auto& line : store.ChatHistory)
        reply.MessageHistory->push_back(ForReader(line, *account));
    reply.ChatLockMessage = store.ChatLockMessage;
    session.SendRecord("e33", reply);
}

void Catalogue::ChatMessage(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e37");
    if (account == nullptr)
        return;
    if (!Trim(store.ChatLockMessage).empty()) {
        Toast(session, store.ChatLockMessage);
        return;
    }
    const std::string text = Trim(ReadPayload<DTO::ChatMessageRequestDto>(message, "e37").Message);
    if (text.empty() || Length(text) > 200) {
        Toast(session, "پیام باید بین ۱ تا ۲۰۰ حرف باشد.");
        return;
    }
    DTO::ChatMessageResponseDto line;
    line.SenderId = account->Id;
    line.SenderName = account->DisplayName;
    line.SenderAvatar = account->Avatar;
    line.Message = text;
    line.Timestamp.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(Engine::Core::Clock::Current().UtcNow());
    store.ChatHistory.push_back(line);
    while (store.ChatHistory.size() > CatalogueStore::ChatHistoryLength)
        store.ChatHistory.pop_front();
    chatSessions.insert(session.Id());
    for (Session* reader : server.LiveSessions()) {
        if (!chatSessions.contains(reader->Id()))
            continue;
        if (const Account* readerAccount = store.AccountOfSession(reader->Id()))
            reader->SendRecord("e37", ForReader(line, *readerAccount));
    }
}

void Catalogue::Challenge(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e40");
    if (account == nullptr)
        return;
    const auto request = ReadPayload<DTO::ChallengeRequestDto>(message, "e40");
    Session* receiver = request.ReceiverId == account->Id ? nullptr : SessionOf(request.ReceiverId);
    if (receiver == nullptr) {
        Toast(session, "این بازیکن الان آنلاین نیست.");
        return;
    }
    challenges[request.ReceiverId].insert(account->Id);
    DTO::ChallengeRequestNotificationDto challenge;
    challenge.SenderId = account->Id;
    challenge.SenderName = account->DisplayName;
    challenge.SenderAvatar = account->Avatar;
    challenge.SenderLevel = account->Level;
    challenge.RequiredCoins = store.GameEntryFee;
    challenge.ExpiryTime = 30;
    challenge.Arena = DTO::ArenaDto{"arena-desert", "میدان صحرا", store.GameEntryFee, 2 * store.GameEntryFee, 2};
    receiver->SendRecord("e40", challenge);
    Toast(session, "درخواست چالش فرستاده شد.");
}

void Catalogue::ChallengeAnswer(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e41");
    if (account == nullptr)
        return;
    const auto answer = ReadPayload<DTO::ChallengeResponseDto>(message, "e41");
    auto& pending = challenges[account->Id];
    if (pending.erase(answer.SenderId) == 0) {
        Log(session, "e41 answers no pending challenge");
        return;
    }
    if (Session* challenger = SessionOf(answer.SenderId))
        Toast(*challenger, account->DisplayName + (answer.Accepted ? " چالش تو را پذیرفت." : " چالش تو را رد کرد."));
}

void Catalogue::BuyShopItem(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e91");
    if (account == nullptr)
        return;
    const auto request = ReadPayload<DTO::BuyShopItemRequestDto>(message, "e91");
    const auto item = std::find_if(store.ShopItems.begin(), store.ShopItems.end(),
                                   [&](const auto& i) { return i.Id == request.ShopItemId; });
    if (item == store.ShopItems.end()) {
        Toast(session, "این کالا در فروشگاه نیست.");
        return;
    }
    if (account->Coins < item->Price) {
        Toast(session, "سکه کافی نداری!");
        return;
    }
    account->Coins -= item->Price;
    SendCoins(session, *account);
    const auto type = item->Image == "Legendary" ? Models::LootBoxType::Legendary
                      : item->Image == "Rare"    ? Models::LootBoxType::Rare
                                                 : Models::LootBoxType::Common;
    session.SendRecord("e54", store.OpenLootbox(*account, type));
}

void Catalogue::VerifyPurchase(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e71");
    if (account == nullptr)
        return;
    const auto request = ReadPayload<DTO::VerifyInAppPurchaseRequestDto>(message, "e71");
    const auto sku = std::find_if(store.ProductSkus.begin(), store.ProductSkus.end(),
                                  [&](const auto& entry) { return entry.second == request.ProductId; });
    const auto item = sku == store.ProductSkus.end()
                          ? store.CoinShopItems.end()
                          : std::find_if(store.CoinShopItems.begin(), store.CoinShopItems.end(),
                                         [&](const auto& i) { return i.Id == sku->first; });
    if (item == store.CoinShopItems.end() || Trim(request.PurchaseToken).empty() ||
        !store.UsedPurchaseTokens.insert(request.PurchaseToken).second) {
        Log(session, "e71 refused for product " + request.ProductId);
        Toast(session, "خرید تایید نشد.");
        return;
    }
    account->Coins += item->Amount;
    Log(session, "e71 verified for product " + request.ProductId);
    SendCoins(session, *account);
    Toast(session, "خرید با موفقیت انجام شد.");
}

void Catalogue::ClaimMission(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e59");
    if (account == nullptr)
        return;
    const auto request = ReadPayload<DTO::ClaimMissionRequestDto>(message, "e59");
    const auto missions = store.Missions(*account);
    const auto mission = std::find_if(missions.Missions->begin(), missions.Missions->end(),
                                      [&](const auto& m) { return m.Id == request.MissionId; });
    if (mission == missions.Missions->end() || mission->IsClaimed || mission->CurrentValue < mission->TargetValue) {
        Toast(session, "این ماموریت هنوز کامل نشده است.");
        return;
    }
    account->ClaimedMissions.insert(mission->Id);
    account->Coins += mission->RewardAmount;
    SendCoins(session, *account);
    session.SendRecord("e58", store.Missions(*account));
}

DTO::GetCoinShopItemsResponseDto Catalogue::CoinShop(const Account& account) const
{
    DTO::GetCoinShopItemsResponseDto shop{store.CoinShopItems, store.FreeCoinItems};
    for (auto& item : shop.FreeCoinItems)
        item.Claimed = account.ClaimedFreeCoins.contains(item.Id);
    return shop;
}

void Catalogue::ClaimFreeCoins(Session& session, const std::string& message)
{
    Account* account = SignedIn(session, "e102");
    if (account == nullptr)
        return;
    const auto request = ReadPayload<DTO::ClaimFreeCoinItemDto>(message, "e102");
    store.RollDay(*account);
    const auto item = std::find_if(store.FreeCoinItems.begin(), store.FreeCoinItems.end(),
                                   [&](const auto& i) { return i.Id == request.FreeCoinItemId; });
    if (item == store.FreeCoinItems.end() || !account->ClaimedFreeCoins.insert(item->Id).second) {
        Toast(session, "این هدیه را امروز گرفته‌ای.");
        return;
    }
    account->Coins += item->Amount;
    SendCoins(session, *account);
    session.SendRecord("e100", CoinShop(*account));
}

void Catalogue::Install()
{
    auto on = [this](const std::string& name, void (Catalogue::*method)(Session&, const std::string&)) {
        Handle(name, [this, method](Session& session, const std::string& message) { (this->*method)(session, message); });
    };
    on("e62", &Catalogue::Login);
    on("e1", &Catalogue::CreateAccount);
    on("e61", &Catalogue::VerifyCode);
    on("e4", &Catalogue::UpdateName);
    on("e37", &Catalogue::ChatMessage);
    on("e40", &Catalogue::Challenge);
    on("e41", &Catalogue::ChallengeAnswer);
    on("e91", &Catalogue::BuyShopItem);
    on("e71", &Catalogue::VerifyPurchase);
    on("e59", &Catalogue::ClaimMission);
    on("e102", &Catalogue::ClaimFreeCoins);
    Handle("e33", [this](Session& session, const std::string&) { JoinChat(session); });

    Handle("e60", [this](Session& session, const std::string& message) {
        Account* account = SignedIn(session, "e60");
        if (account == nullptr)
            return;
        const std::string phoneNumber = ReadPayload<DTO::RequestVerificationCodeDto>(message, "e60").PhoneNumber;
        if (!ValidPhoneNumber(phoneNumber)) {
            Toast(session, "شماره تلفن اشتباه وارد شده است!");
            return;
        }
        if (Account* owner = store.FindByPhone(phoneNumber); owner != nullptr && owner->Id != account->Id) {
            Toast(session, "این شماره به حساب دیگری متصل است.");
            return;
        }
        SendCode(session, phoneNumber);
    });
    Handle("e5", [this](Session& session, const std::string& message) {
        Account* account = SignedIn(session, "e5");
        if (account == nullptr)
            return;
        const auto avatar = ReadPayload<std::string>(message, "e5");
        const auto& known = server.GetStore().Avatars;
        if (std::find(known.begin(), known.end(), avatar) == known.end()) {
            Log(session, "e5 names an avatar the store does not have");
            return;
        }
        account->Avatar = avatar;
        session.SendRecord("e5", avatar);
    });
    Handle("e29", [this](Session& session, const std::string&) {
        Account* account = SignedIn(session, "e29");
        if (account == nullptr || account->IsTutorialCompleted)
            return;
        account->IsTutorialCompleted = true;
        account->PendingLootboxes.push_back(Models::LootBoxType::Tutorial);
    });
    Handle("e35", [this](Session& session, const std::string&) {
        if (Account* account = SignedIn(session, "e35"))
            session.SendRecord("e35", store.PlayerCards(*account));
    });
    Handle("e36", [this](Session& session, const std::string& message) {
        Account* account = SignedIn(session, "e36");
        if (account == nullptr)
            return;
        const auto request = ReadPayload<DTO::UpdateDeckCardsDto>(message, "e36");
        std::set<Models::CardId> distinct(request.Cards.begin(), request.Cards.end());
        const bool valid = request.Cards.size() <= 3 && distinct.size() == request.Cards.size() &&
                           std::all_of(request.Cards.begin(), request.Cards.end(),
                                       [&](Models::CardId card) { return account->Cards.contains(card); });
        if (valid)
            account->Deck = request.Cards;
        session.SendRecord("e36", DTO::UpdateDeckCardsResponseDto{valid, account->Deck});
    });
    Handle("e38", [this](Session& session, const std::string& message) {
        Account* viewer = SignedIn(session, "e38");
        if (viewer == nullptr)
            return;
        const auto request = ReadPayload<DTO::ViewProfileRequestDto>(message, "e38");
        const Account* account = store.FindAccount(request.UserId);
        if (account == nullptr) {
            Toast(session, "بازیکن پیدا نشد.");
            return;
        }
        const auto page = store.LeaderboardPage("weekly", 0, 1, account);
        const int rank = page && page->CurrentUserEntry ? page->CurrentUserEntry->Rank : 0;
        session.SendRecord("e38", DTO::ViewProfileResponseDto{account->Id, account->DisplayName, rank, account->Avatar,
                                                              account->Level, account->XpProgress()});
    });
    Handle("e50", [this](Session& session, const std::string&) {
        const Account* account = SignedIn(session, "e50");
        if (account == nullptr)
            return;
        DTO::GetActiveLeaderboardsResponseDto reply;
        reply.Leaderboards = store.Leaderboards();
        reply.LeaderboardData = store.LeaderboardPage(reply.Leaderboards->front().Id, 0, 20, account);
        session.SendRecord("e50", reply);
    });
    Handle("e51", [this](Session& session, const std::string& message) {
        const Account* account = SignedIn(session, "e51");
        if (account == nullptr)
            return;
        const auto request = ReadPayload<DTO::LeaderboardRequestDto>(message, "e51");
        if (auto page = store.LeaderboardPage(request.Id, request.Page, request.PageSize, account))
            session.SendRecord("e51", *page);
        else
            Toast(session, "این جدول امتیاز پیدا نشد.");
    });
    Handle("e53", [this](Session& session, const std::string& message) {
        if (SignedIn(session, "e53") == nullptr)
            return;
        const auto report = ReadPayload<DTO::ChatReportRequest>(message, "e53");
        Log(session, "chat report about account " + std::to_string(report.UserId));
        Toast(session, "گزارش شما ثبت شد.");
    });
    Handle("e54", [this](Session& session, const std::string&) {
        Account* account = SignedIn(session, "e54");
        if (account == nullptr || account->PendingLootboxes.empty())
            return;
        const auto type = account->PendingLootboxes.front();
        account->PendingLootboxes.pop_front();
        session.SendRecord("e54", store.OpenLootbox(*account, type));
    });
    Handle("e58", [this](Session& session, const std::string&) {
        if (Account* account = SignedIn(session, "e58"))
            session.SendRecord("e58", store.Missions(*account));
    });
    Handle("e72", [this](Session& session, const std::string& message) {
        const auto failure = ReadPayload<DTO::InAppPurchaseFailedDto>(message, "e72");
        Log(session, "store purchase failed for product " + failure.ProductId.value_or("(none)"));
    });
    Handle("e73", [this](Session& session, const std::string& message) {
        if (Account* account = SignedIn(session, "e73"))
            account->Device = ReadPayload<DTO::DeviceInfoDto>(message, "e73");
    });
    Handle("e81", [this](Session& session, const std::string& message) {
        if (Account* account = SignedIn(session, "e81"))
            account->RateDontShowAgain = ReadPayload<DTO::RateCloseDto>(message, "e81").IsDontShowAgain;
    });
    // "e80" from the client: the player went to rate the app; the dialog is not offered again.
    Handle("e80", [this](Session& session, const std::string&) {
        if (Account* account = SignedIn(session, "e80"))
            account->RateDontShowAgain = true;
    });
    Handle("e90", [this](Session& session, const std::string&) {
        if (SignedIn(session, "e90") != nullptr)
            session.SendRecord("e90", DTO::GetAvailableShopItemsResponseDto{store.ShopItems});
    });
    Handle("e100", [this](Session& session, const std::string&) {
        if (const Account* account = SignedIn(session, "e100"))
            session.SendRecord("e100", CoinShop(*account));
    });
    Handle("e101", [this](Session& session, const std::string& message) {
        if (SignedIn(session, "e101") == nullptr)
            return;
        const auto request = ReadPayload<DTO::BuyCoinShopItemRequestDto>(message, "e101");
        const auto sku = store.ProductSkus.find(request.CoinShopItemId);
        if (sku == store.ProductSkus.end()) {
            Toast(session, "این بسته سکه پیدا نشد.");
            return;
        }
        session.SendRecord("e101", DTO::BuyCoinShopItemResponseDto{sku->second});
    });
}

} // namespace

void InstallCatalogueHandlers(GameServer& server)
{
    // The server's handler table keeps the catalogue alive (Catalogue::Handle).
    std::make_shared<Catalogue>(server)->Install();
    server.SetMatchService(std::make_unique<OnlineMatchService>(server));
}

} // namespace Server
