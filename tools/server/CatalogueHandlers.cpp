/*
 * Answers the client's requests outside a running match: accounts, profile, cards, chat,
 * challenges, leaderboards, lootboxes, missions and shops. One Catalogue object is shared by the
 * callbacks it registers with the server; each callback goes through Dispatch, which runs an open
 * handler directly or first looks up the account bound to the session. Handlers read the JSON
 * payload into a DTO, check it, change the account or the store, and answer with records or a
 * toast on the same session. A client first gets a token from CreateAccount or VerifyCode, then
 * sends it to Login, which binds the session; until then the account routes are dropped. Accounts,
 * shop lists and chat history live in the server's store, while chat membership, open challenges
 * and phone link offers live in the Catalogue object.
 */
#include "server/CatalogueHandlers.h"

#include "Protocol/Brisko/Handlers/ReadPayload.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "GameCore/Shared/LevelManager.h"
#include "server/GameServer.h"
#include "server/OnlineMatchService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace Server {

namespace {

using Brisko::Handlers::ReadPayload;
using Keys = GameCore::Shared::ListenerKeys;

// Code points of a UTF-8 text (bytes that do not start a sequence are not counted).
std::size_t Length(std::string_view text)
{
    // Continuation bytes look like 10xxxxxx, so masking with 0xC0 gives 0x80 for them and
    // something else for the first byte of each character. A three-letter Persian word of six
    // bytes therefore counts as 3. Combining marks and joiners count as characters of their own.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Strips only ASCII blanks at both ends and returns a copy; blanks inside the text, and Unicode
// spaces or joiners anywhere, stay.
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text ends here; going on would call substr with npos, which throws.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: for " ab " first is 1 and last is 2, which
    // gives a length of 2.
    return std::string(text.substr(first, last - first + 1));
}

// Accepts only the international form of an Iranian mobile number: +989 and nine more digits, 13
// characters in all. A local form such as 09 and nine digits is refused, not converted. The
// pattern is static, so it is compiled once, on first use.
bool ValidPhoneNumber(const std::string& number)
{
    static const std::regex pattern(R"(^\+989[0-9]{9}$)");
    return std::regex_match(number, pattern);
}

// Wording for the log only; the player sees one common toast from SendCode whatever the reason.
// The switch has no default, so compilers can warn when a new refusal is added without a text.
const char* RefusalText(CodeRefusal refusal)
{
    switch (refusal) {
    case CodeRefusal::NumberLocked: return "the number's wrong codes are spent for now";
    case CodeRefusal::TooManyForNumber: return "the number had its codes for now";
    case CodeRefusal::TooManyForConnection: return "this connection had its codes for now";
    case CodeRefusal::None: break;
    }
    return "no refusal";
}

// Returns a reference into the level list, not a copy. A missing name falls back to the first
// level, so the list must hold at least one.
const GameCore::Shared::Models::Level& BuiltInLevel(std::string_view name)
{
    const auto* found = GameCore::Shared::LevelManager::FindLevel(name);
    return found != nullptr ? *found : GameCore::Shared::LevelManager::Levels().front();
}

// Must be owned by a shared_ptr before Install is called, because Install takes shared_from_this,
// which throws std::bad_weak_ptr on an object without such an owner.
class Catalogue : public std::enable_shared_from_this<Catalogue> {
public:
    explicit Catalogue(GameServer& server) : server(server), store(server.GetStore().Catalogue) {}

    // Registers every route of the table with the server.
    void Install();

private:
    // A request anyone may send, and one that needs the session's signed-in account.
    using OpenHandler = void (Catalogue::*)(Session&, const std::string&);
    using AccountHandler = void (Catalogue::*)(Session&, Account&, const std::string&);
    // The handler's signature selects the constructor, so exactly one of the two pointers is set
    // and the other stays null. Dispatch relies on this to tell an open route from one that needs
    // an account.
    struct Route {
        constexpr Route(const char* key, OpenHandler handler) : Key(key), Open(handler) {}
        constexpr Route(const char* key, AccountHandler handler) : Key(key), ForAccount(handler) {}
        const char* Key;
        OpenHandler Open = nullptr;
        AccountHandler ForAccount = nullptr;
    };
    // The routing table: event key to handler. Names the client's catalogue does not list get
    // their ids in the server's name map in this order.
    static const Route Routes[];

    // Runs the route's handler; a request that needs an account is dropped (and logged) before
    // the session's login.
    void Dispatch(const Route& route, Session& session, const std::string& message)
    {
        // Open routes run without looking at the binding, so their handlers must find an account
        // themselves, by token, device or phone number.
        if (route.Open != nullptr) {
            (this->*route.Open)(session, message);
            return;
        }
        // The binding is looked up anew for every request, so an account handler can take its
        // Account reference as present and needs no login check of its own.
        if (Account* account = SignedIn(session, route.Key))
            (this->*route.ForAccount)(session, *account, message);
    }

    void Log(const Session& session, const std::string& text) const
    {
        server.Log("session " + std::to_string(session.Id()) + " | " + text);
    }
    static void Toast(Session& session, const std::string& text)
    {
        DTO::ToastDto toast;
        toast.Text = text;
        session.SendRecord(Keys::Toast, toast);
    }
    // Shows a dialog whose button makes the client clear its stored token. The session is neither
    // closed nor unbound here, so the caller still has to return.
    static void SendLogout(Session& session)
    {
        session.SendRecord(Keys::Message,
                           DTO::MessageDto{"خروج از حساب", "نشست شما به پایان رسیده است. لطفاً دوباره وارد شوید.",
                                           "ورود دوباره", DTO::MessageButtonAction::ClearAuthToken});
    }
    static void SendCoins(Session& session, const Account& account) { session.SendRecord(Keys::UpdateCoins, account.Coins); }

    // The session's account; nothing (and a log line) before its login.
    Account* SignedIn(Session& session, std::string_view eventName)
    {
        // The binding is made by Login alone. CreateAccount and VerifyCode only hand out a token,
        // so a session that stopped after them still counts as not signed in.
        Account* account = store.AccountOfSession(session.Id());
        if (account == nullptr)
            session.LogDropped(std::string(eventName) + " before login: dropped");
        return account;
    }
    // The newest live session signed in with the account.
    Session* SessionOf(std::int64_t accountId) const
    {
        // Each match overwrites the one before, so the last one in the list wins; this is the
        // newest session only while LiveSessions lists them from oldest to newest. Null means that
        // the account has no ready session, which callers treat as offline.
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
        // The session's id goes along with the number because codes are limited both per number
        // and per connection; asking for other numbers from one connection can therefore be
        // refused too.
        const NewPhoneCode issued = store.NewCode(phoneNumber, session.Id());
        if (issued.Refusal != CodeRefusal::None) {
            session.LogDropped("no new code for " + phoneNumber + ": " + RefusalText(issued.Refusal));
            Toast(session, "درخواست‌ها بیش از حد بود؛ کمی بعد دوباره تلاش کنید.");
            return;
        }
        // The local server's log stands in for the text message of a real server.
        Log(session, "verification code for " + phoneNumber + ": " + issued.Code);
        // The client gets the number back with the code's lifetime in seconds, never the code
        // itself.
        session.SendRecord(Keys::RequestVerificationCode,
                           DTO::RequestVerificationCodeResponseDto{phoneNumber, CatalogueStore::CodeLifetimeSeconds});
    }
    // Every outcome but Accepted sends its own toast before false is returned, so a caller only
    // has to stop and must not answer again. An expired code and a number without a code share one
    // text, as both need a new code.
    bool CodeAccepted(Session& session, const std::string& phoneNumber, const std::string& code)
    {
        switch (store.CheckCode(phoneNumber, code)) {
        case CodeCheck::Accepted: return true;
        case CodeCheck::Wrong: Toast(session, "کد تایید اشتباه است!"); break;
        case CodeCheck::TooManyAttempts: Toast(session, "تلاش‌ها بیش از حد بود؛ کمی بعد دوباره تلاش کنید."); break;
        case CodeCheck::Expired:
        case CodeCheck::NoCode: Toast(session, "کد تایید منقضی شده است؛ دوباره کد بگیرید."); break;
        }
        return false;
    }
    // Takes the line by value on purpose: IsYou depends on who reads, so each reader gets a marked
    // copy while the line in the history stays neutral.
    DTO::ChatMessageResponseDto ForReader(DTO::ChatMessageResponseDto line, const Account& reader) const
    {
        line.IsYou = line.SenderId == reader.Id;
        return line;
    }
    DTO::GetCoinShopItemsResponseDto CoinShop(const Account& account) const;

    // ---- the handlers, in the order of the routing table ----

    // Accounts and the phone link.
    void Login(Session& session, const std::string& message);
    void CreateAccount(Session& session, const std::string& message);
    void VerifyCode(Session& session, const std::string& message);
    void RequestVerificationCode(Session& session, Account& account, const std::string& message);
    // Name, avatar, tutorial, cards and profiles.
    void UpdateName(Session& session, Account& account, const std::string& message);
    void UpdateAvatar(Session& session, Account& account, const std::string& message);
    void SetTutorialAsCompleted(Session& session, Account& account, const std::string& message);
    void GetPlayerCards(Session& session, Account& account, const std::string& message);
    void UpdateDeckCards(Session& session, Account& account, const std::string& message);
    void ViewProfile(Session& session, Account& viewer, const std::string& message);
    // Chat and challenges.
    void JoinChat(Session& session, Account& account, const std::string& message);
    void ChatMessage(Session& session, Account& account, const std::string& message);
    void ReportChat(Session& session, Account& account, const std::string& message);
    void Challenge(Session& session, Account& account, const std::string& message);
    // Where every challenge is played: the challenger and the challenged player alone.
    [[nodiscard]] DTO::ArenaDto ChallengeArena() const
    {
        // The fourth value is one entry fee from each of the two seats: with a fee of 50 it is
        // 100. If the number of seats changes, the factor has to change with it.
        return DTO::ArenaDto{"arena-desert", "میدان صحرا", store.GameEntryFee, 2 * store.GameEntryFee, 2};
    }
    void ChallengeAnswer(Session& session, Account& account, const std::string& message);
    // Leaderboards, lootboxes and missions.
    void GetActiveLeaderboards(Session& session, Account& account, const std::string& message);
    void GetLeaderboard(Session& session, Account& account, const std::string& message);
    void ClaimOneLootbox(Session& session, Account& account, const std::string& message);
    void GetDailyMissions(Session& session, Account& account, const std::string& message);
    void ClaimMission(Session& session, Account& account, const std::string& message);
    // Shops, coins and purchases.
    void GetShopItems(Session& session, Account& account, const std::string& message);
    void BuyShopItem(Session& session, Account& account, const std::string& message);
    void GetCoinShopItems(Session& session, Account& account, const std::string& message);
    void BuyCoinShopItem(Session& session, Account& account, const std::string& message);
    void ClaimFreeCoins(Session& session, Account& account, const std::string& message);
    void VerifyPurchase(Session& session, Account& account, const std::string& message);
    void InAppPurchaseFailed(Session& session, const std::string& message);
    // Device facts and the rating dialog.
    void DeviceInformation(Session& session, Account& account, const std::string& message);
    void RateClose(Session& session, Account& account, const std::string& message);
    void RateApp(Session& session, Account& account, const std::string& message);

    // Held by reference, so the server must outlive this object; it does while its own handler
    // table holds the callbacks that own the catalogue.
    GameServer& server;
    // Refers to the catalogue part of the server's store, so changes made through it are seen by
    // whoever else uses that store.
    CatalogueStore& store;
    // Ids of sessions that joined the chat or wrote in it. Ended sessions remain here until the
    // next chat message rebuilds the set.
    std::set<std::uint64_t> chatSessions;
    // An entry is added when a challenge is sent and removed by the receiver's answer. The inner
    // set keeps a challenger once, however often the challenge is repeated.
    std::map<std::int64_t, std::set<std::int64_t>> challenges; // receiver to challengers
    std::set<std::int64_t> phoneLinkOffered;                    // accounts offered the phone link in this run
};

// Each line becomes an open or an account route through its handler's signature alone. Login,
// CreateAccount, VerifyCode and InAppPurchaseFailed take no Account and so are open; adding the
// parameter to one of them would make Dispatch drop it before login.
const Catalogue::Route Catalogue::Routes[] = {
    {Keys::Login, &Catalogue::Login},
    {Keys::CreateAccount, &Catalogue::CreateAccount},
    {Keys::VerifyCode, &Catalogue::VerifyCode},
    {Keys::UpdateName, &Catalogue::UpdateName},
    {Keys::GlobalChat, &Catalogue::ChatMessage},
    {Keys::ChallengeRequest, &Catalogue::Challenge},
    {Keys::ChallengeResponse, &Catalogue::ChallengeAnswer},
    {Keys::BuyShopItem, &Catalogue::BuyShopItem},
    {Keys::VerifyInAppPurchase, &Catalogue::VerifyPurchase},
    {Keys::ClaimMission, &Catalogue::ClaimMission},
    {Keys::ClaimFreeCoinItem, &Catalogue::ClaimFreeCoins},
    {Keys::JoinChatRoom, &Catalogue::JoinChat},
    {Keys::RequestVerificationCode, &Catalogue::RequestVerificationCode},
    {Keys::UpdateAvatar, &Catalogue::UpdateAvatar},
    {Keys::SetTutorialAsCompleted, &Catalogue::SetTutorialAsCompleted},
    {Keys::GetPlayerCards, &Catalogue::GetPlayerCards},
    {Keys::UpdateDeckCards, &Catalogue::UpdateDeckCards},
    {Keys::ViewProfile, &Catalogue::ViewProfile},
    {Keys::GetActiveLeaderboards, &Catalogue::GetActiveLeaderboards},
    {Keys::GetLeaderboard, &Catalogue::GetLeaderboard},
    {Keys::ReportChat, &Catalogue::ReportChat},
    {Keys::ClaimOneLootbox, &Catalogue::ClaimOneLootbox},
    {Keys::GetDailyMissions, &Catalogue::GetDailyMissions},
    {Keys::InAppPurchaseFailed, &Catalogue::InAppPurchaseFailed},
    {Keys::DeviceInformation, &Catalogue::DeviceInformation},
    {Keys::RateClose, &Catalogue::RateClose},
    {Keys::RateApp, &Catalogue::RateApp},
    {Keys::GetShopItems, &Catalogue::GetShopItems},
    {Keys::GetCoinShopItems, &Catalogue::GetCoinShopItems},
    {Keys::BuyCoinShopItem, &Catalogue::BuyCoinShopItem},
};

// Every callback captures its own shared_ptr copy, so the object lives as long as at least one of
// them is registered, even after the caller's pointer is gone.
void Catalogue::Install()
{
    // Each handler keeps this object alive: the server's table owns the catalogue.
    for (const Route& route : Routes)
        server.On(route.Key, [keep = shared_from_this(), &route](Session& session, const std::string& message) {
            // The captured route is a reference into the static table, which lasts for the whole
            // program, so it stays valid long after the loop that took it.
            keep->Dispatch(route, session, message);
        });
}

void Catalogue::Login(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::LoginRequestDto>(message, Keys::Login);
    // A request without a token and one with an unknown token end the same way: a log line and the
    // logout dialog.
    Account* account = request.AuthToken ? store.FindByToken(*request.AuthToken) : nullptr;
    if (account == nullptr) {
        session.LogDropped(std::string(Keys::Login) + " with an unknown login token: logout");
        SendLogout(session);
        return;
    }
    // From here on SignedIn finds the account for this session, and once the session is ready
    // SessionOf can find it for a challenge.
    store.Bind(session.Id(), account->Id);
    Log(session, "signed in as account " + std::to_string(account->Id));

    DTO::LoginResponseDto reply;
    reply.User = account->User();
    // A player who has not completed the tutorial gets the Tutorial level behind the menu, others
    // get Butterfly; BuiltInLevel replaces either one if it is missing.
    reply.MenuGame = account->IsTutorialCompleted ? DTO::MenuGameData{3, BuiltInLevel("Butterfly")}
                                                  : DTO::MenuGameData{1, BuiltInLevel("Tutorial")};
    reply.GameEntryFee = store.GameEntryFee;
    // Copied into the reply before the flag is cleared below, so the client hears of a new account
    // at its first login only.
    reply.IsNew = account->IsNew;
    reply.SplashScreen = store.Splash;
    // Has to be worked out before IsNew is cleared, or a brand-new guest would get the offer at
    // once. A guest's first login gives false; the second gives true if no number is linked; a
    // third in the same run gives false again, as the account is then in phoneLinkOffered.
    const bool offerPhoneLink = !account->IsNew && !account->PhoneNumber && !phoneLinkOffered.contains(account->Id);
    account->IsNew = false;
    session.SendRecord(Keys::Login, reply);
    session.SendRecord(Keys::InitializeInAppPurchase, DTO::InitializeInAppPurchaseDto{store.MarketPublicKey});
    // Sent at each login until the account has device facts; the client's answer arrives in the
    // DeviceInformation handler, which fills the field.
    if (!account->Device)
        session.Send(Keys::DeviceInformation, "\"\"");
    if (offerPhoneLink) {
        // Noted when the panel is offered, not when it is used, so a player who ignores it is not
        // asked again at the next login.
        phoneLinkOffered.insert(account->Id);
        session.SendRecord(Keys::ShowPhoneVerificationPanel, DTO::ShowPhoneVerificationPanelDto{true});
    }
}

void Catalogue::CreateAccount(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::CreateAccountRequestDto>(message, Keys::CreateAccount);
    if (!request.PhoneNumber) {
        // A guest is recognised by device, so asking again from the same device gives a token for
        // the existing account instead of a second account.
        Account* account = store.FindGuest(request.DeviceGuid);
        if (account == nullptr)
            account = &store.CreateAccount(request.DeviceGuid, std::nullopt);
        Log(session, "guest account " + std::to_string(account->Id));
        session.SendRecord(Keys::SetAuthToken, DTO::SetAuthTokenDto{store.IssueToken(*account)});
        return;
    }
    if (!ValidPhoneNumber(*request.PhoneNumber)) {
        Toast(session, "شماره تلفن اشتباه وارد شده است!");
        return;
    }
    // No account is made here for a phone number. VerifyCode finds or creates it once the code has
    // been accepted, so an abandoned request leaves no account behind.
    SendCode(session, *request.PhoneNumber);
}

// One key serves two flows, told apart by the token: without one it is a login by phone, with one
// the number is linked to the token's account. The code is checked first in both, so a wrong code
// reveals nothing about who owns the number.
void Catalogue::VerifyCode(Session& session, const std::string& message)
{
    const auto request = ReadPayload<DTO::VerifyPhoneNumberDto>(message, Keys::VerifyCode);
    if (!CodeAccepted(session, request.PhoneNumber, request.VerificationCode))
        return;
    if (!request.AuthToken) {
        // The login screen: the number's account, or a new one for it.
        Account* account = store.FindByPhone(request.PhoneNumber);
        // Only a number that no account holds leads here; the new account starts with the number
        // already linked.
        if (account == nullptr)
            account = &store.CreateAccount(request.DeviceGuid, request.PhoneNumber);
        Log(session, "phone login to account " + std::to_string(account->Id));
        // Only the token is sent. The session stays unbound until the client comes back with it in
        // Login.
        session.SendRecord(Keys::SetAuthToken, DTO::SetAuthTokenDto{store.IssueToken(*account)});
        return;
    }
    // The menu's phone link: the number joins the signed-in account.
    Account* account = store.FindByToken(*request.AuthToken);
    // This route runs without a session login, so the token in the request decides the account,
    // and an unknown token leads to the logout dialog.
    if (account == nullptr) {
        SendLogout(session);
        return;
    }
    // RequestVerificationCode makes the same check, but another account may have taken the number
    // between the sending of the code and its use. A number already on this same account passes.
    if (Account* owner = store.FindByPhone(request.PhoneNumber); owner != nullptr && owner->Id != account->Id) {
        Toast(session, "این شماره به حساب دیگری متصل است.");
        return;
    }
    store.LinkPhone(*account, request.PhoneNumber);
    // The same record that Login sends with true to offer the link, now with false as the link is
    // done.
    session.SendRecord(Keys::ShowPhoneVerificationPanel, DTO::ShowPhoneVerificationPanelDto{false});
    Toast(session, "شماره تلفن شما تایید شد.");
}

void Catalogue::RequestVerificationCode(Session& session, Account& account, const std::string& message)
{
    const std::string phoneNumber =
        ReadPayload<DTO::RequestVerificationCodeDto>(message, Keys::RequestVerificationCode).PhoneNumber;
    if (!ValidPhoneNumber(phoneNumber)) {
        Toast(session, "شماره تلفن اشتباه وارد شده است!");
        return;
    }
    // Checked before a code is issued, so a number that belongs to another account uses up none of
    // the code limits. The account's own number may be verified again.
    if (Account* owner = store.FindByPhone(phoneNumber); owner != nullptr && owner->Id != account.Id) {
        Toast(session, "این شماره به حساب دیگری متصل است.");
        return;
    }
    SendCode(session, phoneNumber);
}

void Catalogue::UpdateName(Session& session, Account& account, const std::string& message)
{
    const std::string name = Trim(ReadPayload<DTO::UpdateNameRequestDto>(message, Keys::UpdateName).Name);
    // Measured after trimming and in characters, not bytes: a Persian name of 16 letters takes 32
    // bytes and still passes, while "  ab  " is trimmed to 2 and refused.
    if (Length(name) < 3 || Length(name) > 16) {
        Toast(session, "نام باید بین ۳ تا ۱۶ حرف باشد.");
        return;
    }
    if (store.NameTaken(name, account.Id)) {
        // True marks the name as taken. The name is echoed so that the client knows which one was
        // refused, and the account keeps its old name.
        session.SendRecord(Keys::UpdateName, DTO::UpdateNameResponseDto{true, name});
        return;
    }
    account.DisplayName = name;
    session.SendRecord(Keys::UpdateName, DTO::UpdateNameResponseDto{false, name});
}

void Catalogue::UpdateAvatar(Session& session, Account& account, const std::string& message)
{
    const auto avatar = ReadPayload<std::string>(message, Keys::UpdateAvatar);
    const auto& known = server.GetStore().Avatars;
    // Only an exact match with an avatar the store lists is accepted. A refusal is logged but not
    // answered; the client sees a change only through the echo below.
    if (std::find(known.begin(), known.end(), avatar) == known.end()) {
        session.LogDropped(std::string(Keys::UpdateAvatar) + " names an avatar the store does not have");
        return;
    }
    account.Avatar = avatar;
    session.SendRecord(Keys::UpdateAvatar, avatar);
}

void Catalogue::SetTutorialAsCompleted(Session&, Account& account, const std::string&)
{
    // The client may report this more than once; stopping here keeps a repeat from adding a second
    // tutorial lootbox.
    if (account.IsTutorialCompleted)
        return;
    account.IsTutorialCompleted = true;
    // The box is only queued. It is opened, and its content sent, when the client asks through
    // ClaimOneLootbox.
    account.PendingLootboxes.push_back(Models::LootBoxType::Tutorial);
}

void Catalogue::GetPlayerCards(Session& session, Account& account, const std::string&)
{
    session.SendRecord(Keys::GetPlayerCards, store.PlayerCards(account));
}

void Catalogue::UpdateDeckCards(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::UpdateDeckCardsDto>(message, Keys::UpdateDeckCards);
    // The set drops repeats, so a smaller size reveals them: cards A, A, B give a set of 2 against
    // a list of 3, and the deck is refused. An empty deck passes all three checks.
    std::set<Models::CardId> distinct(request.Cards.begin(), request.Cards.end());
    const bool valid = request.Cards.size() <= 3 && distinct.size() == request.Cards.size() &&
                       std::all_of(request.Cards.begin(), request.Cards.end(),
                                   [&](Models::CardId card) { return account.Cards.contains(card); });
    if (valid)
        account.Deck = request.Cards;
    // Sent in both cases with the deck as stored, so after a refusal the client gets the old deck
    // back to show.
    session.SendRecord(Keys::UpdateDeckCards, DTO::UpdateDeckCardsResponseDto{valid, account.Deck});
}

void Catalogue::ViewProfile(Session& session, Account&, const std::string& message)
{
    const auto request = ReadPayload<DTO::ViewProfileRequestDto>(message, Keys::ViewProfile);
    const Account* account = store.FindAccount(request.UserId);
    if (account == nullptr) {
        Toast(session, "بازیکن پیدا نشد.");
        return;
    }
    // Asks for a page of one row because only CurrentUserEntry is read. The account passed is the
    // one being viewed, so the rank is theirs and not the viewer's.
    const auto page = store.LeaderboardPage("weekly", 0, 1, account);
    // Rank 0 stands for no rank, when there is no weekly board or the player has no entry on it.
    const int rank = page && page->CurrentUserEntry ? page->CurrentUserEntry->Rank : 0;
    session.SendRecord(Keys::ViewProfile, DTO::ViewProfileResponseDto{account->Id, account->DisplayName, rank,
                                                                      account->Avatar, account->Level,
                                                                      account->XpProgress()});
}

void Catalogue::JoinChat(Session& session, Account& account, const std::string&)
{
    chatSessions.insert(session.Id());
    DTO::JoinChatResponseDto reply;
    // Creates the list even when there is no history, so the client gets an empty list instead of
    // a missing one.
    reply.MessageHistory.emplace();
    for (const auto& line : store.ChatHistory)
        reply.MessageHistory->push_back(ForReader(line, account));
    // A locked chat can still be joined and read; the lock text goes along, and ChatMessage is
    // what refuses new lines.
    reply.ChatLockMessage = store.ChatLockMessage;
    session.SendRecord(Keys::JoinChatRoom, reply);
}

void Catalogue::ChatMessage(Session& session, Account& account, const std::string& message)
{
    // The lock text is also the switch: blank means that the chat is open, anything else closes it
    // and is shown as the reason.
    if (!Trim(store.ChatLockMessage).empty()) {
        Toast(session, store.ChatLockMessage);
        return;
    }
    const std::string text = Trim(ReadPayload<DTO::ChatMessageRequestDto>(message, Keys::GlobalChat).Message);
    if (text.empty() || Length(text) > 200) {
        Toast(session, "پیام باید بین ۱ تا ۲۰۰ حرف باشد.");
        return;
    }
    DTO::ChatMessageResponseDto line;
    line.SenderId = account.Id;
    line.SenderName = account.DisplayName;
    line.SenderAvatar = account.Avatar;
    line.Message = text;
    line.Timestamp.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(Engine::Core::Clock::Current().UtcNow());
    // Stored without a reader's mark; ForReader sets IsYou on the copies sent now and on those
    // JoinChat sends later.
    store.ChatHistory.push_back(line);
    // The oldest lines leave from the front until the limit holds again, so the history cannot
    // grow without bound.
    while (store.ChatHistory.size() > CatalogueStore::ChatHistoryLength)
        store.ChatHistory.pop_front();
    // Writing counts as joining, so a sender who never sent JoinChatRoom still belongs to the room
    // for this line and later ones.
    chatSessions.insert(session.Id());
    std::set<std::uint64_t> readers;
    for (Session* reader : server.LiveSessions()) {
        if (!chatSessions.contains(reader->Id()))
            continue;
        // Added before the account lookup, so a live session without an account keeps its place in
        // the room although it gets no line.
        readers.insert(reader->Id());
        if (const Account* readerAccount = store.AccountOfSession(reader->Id()))
            reader->SendRecord(Keys::GlobalChat, ForReader(line, *readerAccount));
    }
    // Sessions that have ended leave the room.
    chatSessions = std::move(readers);
}

void Catalogue::ReportChat(Session& session, Account&, const std::string& message)
{
    const auto report = ReadPayload<DTO::ChatReportRequest>(message, Keys::ReportChat);
    // The log line is the only record of a report; nothing is stored and the reported account is
    // not touched.
    Log(session, "chat report about account " + std::to_string(report.UserId));
    Toast(session, "گزارش شما ثبت شد.");
}

void Catalogue::Challenge(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::ChallengeRequestDto>(message, Keys::ChallengeRequest);
    // Challenging oneself is turned into "no receiver" and so gets the same toast as a player who
    // is offline.
    Session* receiver = request.ReceiverId == account.Id ? nullptr : SessionOf(request.ReceiverId);
    if (receiver == nullptr) {
        Toast(session, "این بازیکن الان آنلاین نیست.");
        return;
    }
    // ChallengeAnswer accepts only challengers listed here, so the challenge is noted before the
    // receiver hears of it. A repeat sends another notification but leaves one entry, which one
    // answer settles.
    challenges[request.ReceiverId].insert(account.Id);
    DTO::ChallengeRequestNotificationDto challenge;
    challenge.SenderId = account.Id;
    challenge.SenderName = account.DisplayName;
    challenge.SenderAvatar = account.Avatar;
    challenge.SenderLevel = account.Level;
    challenge.RequiredCoins = store.GameEntryFee;
    challenge.ExpiryTime = 30;
    challenge.Arena = ChallengeArena();
    receiver->SendRecord(Keys::ChallengeRequest, challenge);
    Toast(session, "درخواست چالش فرستاده شد.");
}

void Catalogue::ChallengeAnswer(Session& session, Account& account, const std::string& message)
{
    const auto answer = ReadPayload<DTO::ChallengeResponseDto>(message, Keys::ChallengeResponse);
    auto& pending = challenges[account.Id];
    // Erasing is both the check and the use: the first answer removes the entry, a second one
    // finds nothing and is dropped, so one challenge cannot start two matches.
    if (pending.erase(answer.SenderId) == 0) {
        session.LogDropped(std::string(Keys::ChallengeResponse) + " answers no pending challenge");
        return;
    }
    // The challenger may have left since sending. The challenge is used up all the same, and even
    // an accepted one then starts no match.
    Session* challenger = SessionOf(answer.SenderId);
    if (challenger != nullptr)
        Toast(*challenger, account.DisplayName + (answer.Accepted ? " چالش تو را پذیرفت." : " چالش تو را رد کرد."));
    // An accepted challenge leads both players into one wait, at a board of the arena's seats:
    // each gets the wait ("e2"), which ends the demo match behind the menu, and then the match.
    if (answer.Accepted && challenger != nullptr)
        server.Matches().StartChallenge(*challenger, session, ChallengeArena().PlayerCount);
}

void Catalogue::GetActiveLeaderboards(Session& session, Account& account, const std::string&)
{
    DTO::GetActiveLeaderboardsResponseDto reply;
    // None running (between seasons): both stay null, as the client reads "no leaderboard".
    if (auto boards = store.Leaderboards(); !boards.empty()) {
        // The page is built while boards still holds the list; the move on the next line empties
        // it, so these two lines cannot change places. The first board's opening 20 rows are sent
        // along to spare the client a second request.
        reply.LeaderboardData = store.LeaderboardPage(boards.front().Id, 0, 20, &account);
        reply.Leaderboards = std::move(boards);
    }
    session.SendRecord(Keys::GetActiveLeaderboards, reply);
}

void Catalogue::GetLeaderboard(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::LeaderboardRequestDto>(message, Keys::GetLeaderboard);
    // An empty result, such as for a board the store does not have, becomes a toast instead of an
    // empty page.
    if (auto page = store.LeaderboardPage(request.Id, request.Page, request.PageSize, &account))
        session.SendRecord(Keys::GetLeaderboard, *page);
    else
        Toast(session, "این جدول امتیاز پیدا نشد.");
}

void Catalogue::ClaimOneLootbox(Session& session, Account& account, const std::string&)
{
    // With nothing queued there is no answer at all.
    if (account.PendingLootboxes.empty())
        return;
    // Boxes are opened in the order they were earned, one for each request; the client asks again
    // for the next.
    const auto type = account.PendingLootboxes.front();
    account.PendingLootboxes.pop_front();
    session.SendRecord(Keys::ClaimOneLootbox, store.OpenLootbox(account, type));
}

void Catalogue::GetDailyMissions(Session& session, Account& account, const std::string&)
{
    session.SendRecord(Keys::GetDailyMissions, store.Missions(account));
}

void Catalogue::ClaimMission(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::ClaimMissionRequestDto>(message, Keys::ClaimMission);
    const auto missions = store.Missions(account);
    // The list inside the result is dereferenced without a check, so store.Missions must always
    // fill it, even when there are no missions.
    const auto mission = std::find_if(missions.Missions->begin(), missions.Missions->end(),
                                      [&](const auto& m) { return m.Id == request.MissionId; });
    // The order matters: the end test comes first because the other two read the mission. A
    // mission at 3 of 5 is refused, one at 5 of 5 pays once.
    if (mission == missions.Missions->end() || mission->IsClaimed || mission->CurrentValue < mission->TargetValue) {
        // The list as it stands answers the refusal too: the client shows the row as the store
        // keeps it, unclaimed, instead of the claim it assumed.
        Toast(session, "این ماموریت هنوز کامل نشده است.");
        session.SendRecord(Keys::GetDailyMissions, missions);
        return;
    }
    // The claim is recorded before the list is built again below, so the answer reflects it. The
    // pointer into the older list stays valid, as that list is a local of this method.
    account.ClaimedMissions.insert(mission->Id);
    account.Coins += mission->RewardAmount;
    SendCoins(session, account);
    session.SendRecord(Keys::GetDailyMissions, store.Missions(account));
}

void Catalogue::GetShopItems(Session& session, Account&, const std::string&)
{
    session.SendRecord(Keys::GetShopItems, DTO::GetAvailableShopItemsResponseDto{store.ShopItems});
}

void Catalogue::BuyShopItem(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::BuyShopItemRequestDto>(message, Keys::BuyShopItem);
    const auto item = std::find_if(store.ShopItems.begin(), store.ShopItems.end(),
                                   [&](const auto& i) { return i.Id == request.ShopItemId; });
    if (item == store.ShopItems.end()) {
        Toast(session, "این کالا در فروشگاه نیست.");
        return;
    }
    // A price equal to the balance is allowed: 100 coins buy an item of 100 and leave 0. The check
    // also keeps the subtraction from going below zero.
    if (account.Coins < item->Price) {
        Toast(session, "سکه کافی نداری!");
        return;
    }
    account.Coins -= item->Price;
    SendCoins(session, account);
    // The item's image name decides the kind of box. Any name other than Legendary or Rare gives a
    // Common one, so renaming an image in the store changes what is sold.
    const auto type = item->Image == "Legendary" ? Models::LootBoxType::Legendary
                      : item->Image == "Rare"    ? Models::LootBoxType::Rare
                                                 : Models::LootBoxType::Common;
    // A bought box is opened at once and skips the queue of pending ones; the client gets it under
    // the same key as a claimed box.
    session.SendRecord(Keys::ClaimOneLootbox, store.OpenLootbox(account, type));
}

// Fills the Claimed marks on a copy of the free items, since they differ for each account while
// the store's list is shared by all.
DTO::GetCoinShopItemsResponseDto Catalogue::CoinShop(const Account& account) const
{
    DTO::GetCoinShopItemsResponseDto shop{store.CoinShopItems, store.FreeCoinItems};
    for (auto& item : shop.FreeCoinItems)
        item.Claimed = account.ClaimedFreeCoins.contains(item.Id);
    return shop;
}

void Catalogue::GetCoinShopItems(Session& session, Account& account, const std::string&)
{
    session.SendRecord(Keys::GetCoinShopItems, CoinShop(account));
}

// Moves no coins: it only translates the shop item into the product id the client needs for the
// purchase. The credit comes later, in VerifyPurchase.
void Catalogue::BuyCoinShopItem(Session& session, Account&, const std::string& message)
{
    const auto request = ReadPayload<DTO::BuyCoinShopItemRequestDto>(message, Keys::BuyCoinShopItem);
    const auto sku = store.ProductSkus.find(request.CoinShopItemId);
    if (sku == store.ProductSkus.end()) {
        Toast(session, "این بسته سکه پیدا نشد.");
        return;
    }
    session.SendRecord(Keys::BuyCoinShopItem, DTO::BuyCoinShopItemResponseDto{sku->second});
}

void Catalogue::ClaimFreeCoins(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::ClaimFreeCoinItemDto>(message, Keys::ClaimFreeCoinItem);
    // Has to come before the claim check, so that gifts are judged against the current day and not
    // the day of the last visit.
    store.RollDay(account);
    const auto item = std::find_if(store.FreeCoinItems.begin(), store.FreeCoinItems.end(),
                                   [&](const auto& i) { return i.Id == request.FreeCoinItemId; });
    // The insert checks and records in one step: its second value is false when the gift was
    // already claimed. It runs only for a gift that was found, because item->Id may not be read at
    // the end of the list. An unknown gift gets the same toast as a claimed one.
    if (item == store.FreeCoinItems.end() || !account.ClaimedFreeCoins.insert(item->Id).second) {
        Toast(session, "این هدیه را امروز گرفته‌ای.");
        return;
    }
    account.Coins += item->Amount;
    SendCoins(session, account);
    session.SendRecord(Keys::GetCoinShopItems, CoinShop(account));
}

void Catalogue::VerifyPurchase(Session& session, Account& account, const std::string& message)
{
    const auto request = ReadPayload<DTO::VerifyInAppPurchaseRequestDto>(message, Keys::VerifyInAppPurchase);
    // ProductSkus maps item id to product id and the request carries the product id, so the map is
    // searched by value, the reverse of the lookup in BuyCoinShopItem.
    const auto sku = std::find_if(store.ProductSkus.begin(), store.ProductSkus.end(),
                                  [&](const auto& entry) { return entry.second == request.ProductId; });
    // An unknown product must not reach sku->first, so it becomes "no item" here and the single
    // check below covers both cases.
    const auto item = sku == store.ProductSkus.end()
                          ? store.CoinShopItems.end()
                          : std::find_if(store.CoinShopItems.begin(), store.CoinShopItems.end(),
                                         [&](const auto& i) { return i.Id == sku->first; });
    // The insert stands last on purpose: a token is marked as used only when the product is known
    // and the token is not blank, so a request refused for those reasons does not spend it. A
    // token sent twice inserts once, is credited once and is refused the second time, whichever
    // account sends it.
    if (item == store.CoinShopItems.end() || Trim(request.PurchaseToken).empty() ||
        !store.UsedPurchaseTokens.insert(request.PurchaseToken).second) {
        session.LogDropped(std::string(Keys::VerifyInAppPurchase) + " refused for product " + request.ProductId);
        // The answer tells the client to keep the purchase in the store.
        session.SendRecord(Keys::VerifyInAppPurchase, DTO::VerifyInAppPurchaseResponseDto{false, request.ProductId, "refused"});
        Toast(session, "خرید تایید نشد.");
        return;
    }
    account.Coins += item->Amount;
    Log(session, std::string(Keys::VerifyInAppPurchase) + " verified for product " + request.ProductId);
    // Credited: the client may let the store consume the purchase.
    session.SendRecord(Keys::VerifyInAppPurchase, DTO::VerifyInAppPurchaseResponseDto{true, request.ProductId, ""});
    SendCoins(session, account);
    Toast(session, "خرید با موفقیت انجام شد.");
}

// An open route, so a failure is noted even before login. It changes nothing and sends no answer.
void Catalogue::InAppPurchaseFailed(Session& session, const std::string& message)
{
    const auto failure = ReadPayload<DTO::InAppPurchaseFailedDto>(message, Keys::InAppPurchaseFailed);
    session.LogDropped("store purchase failed for product " + failure.ProductId.value_or("(none)"));
}

void Catalogue::DeviceInformation(Session&, Account& account, const std::string& message)
{
    // Replaces earlier facts as a whole, and from then on Login no longer asks for them.
    account.Device = ReadPayload<DTO::DeviceInfoDto>(message, Keys::DeviceInformation);
}

void Catalogue::RateClose(Session&, Account& account, const std::string& message)
{
    // Takes the client's choice as it is, so a later close without the tick sets the flag back to
    // false.
    account.RateDontShowAgain = ReadPayload<DTO::RateCloseDto>(message, Keys::RateClose).IsDontShowAgain;
}

// The player went to rate the app; the dialog is not offered again.
void Catalogue::RateApp(Session&, Account& account, const std::string&)
{
    account.RateDontShowAgain = true;
}

} // namespace

// Call it once while setting up the server, before requests arrive.
void InstallCatalogueHandlers(GameServer& server)
{
    // The server's handler table keeps the catalogue alive (Catalogue::Install).
    std::make_shared<Catalogue>(server)->Install();
    // ChallengeAnswer starts its matches through server.Matches(), so the service has to be in
    // place before the first challenge is answered.
    server.SetMatchService(std::make_unique<OnlineMatchService>(server));
}

} // namespace Server
