// The client's requests and the local server's answers, end to end: logins by token, guest and
// phone, the level-up in a match and in the menu, the JSON the client sends, and the menus'
// requests answered from the server's store.
#include "Link/Listeners/CatalogueFixture.h"

#include "Services/Utilities/PreferenceKeys.h"

#include <boost/json/parse.hpp>

namespace {

using namespace Testing;
namespace Keys = Utilities::PreferenceKeys;

// Returns the member names of a JSON object in the order they stand in the text, because
// Boost.JSON walks an object in insertion order. Malformed text makes parse throw, so a broken
// message fails the test instead of giving an empty list.
std::vector<std::string> KeysOf(const std::string& json)
{
    const boost::json::value parsed = boost::json::parse(json);
    std::vector<std::string> keys;
    for (const auto& member : parsed.as_object())
        keys.emplace_back(member.key());
    return keys;
}

// ClientData is static, so the values set here would reach later tests; the restore at the end
// prevents that. Each field first gets a value other than its signed-out one, so that both a kept
// field and a reset one can be told apart afterwards.
TEST(ClientDataRecord, ClearSignsOutAndKeepsTheAvatarAndCountersForTheNextLogin)
{
    ClientData::LoggedIn = true;
    ClientData::Id = 42;
    ClientData::DisplayName = "آرش";
    ClientData::Avatar = "Desert Fox";
    ClientData::Coins = 900;
    ClientData::Level = 7;
    ClientData::XpProgress = 55;
    ClientData::VerifiedPhoneNumber = true;
    ClientData::InGameNickname = "آرش";
    ClientData::InGameId = "p-2";
    ClientData::InGameIndex = 2;
    ClientData::Clear();
    EXPECT_FALSE(ClientData::LoggedIn);
    // Signed out, the numeric ids read -1 while the optional texts read nullopt. The coins, level
    // and XP still hold 900, 7 and 55, so code that reads them must look at LoggedIn to know
    // whether anybody is signed in.
    EXPECT_EQ(ClientData::Id, -1);
    EXPECT_EQ(ClientData::DisplayName, std::nullopt);
    EXPECT_EQ(ClientData::Avatar, "Desert Fox");
    EXPECT_EQ(ClientData::Coins, 900);
    EXPECT_EQ(ClientData::Level, 7U);
    EXPECT_EQ(ClientData::XpProgress, 55.0F);
    EXPECT_FALSE(ClientData::VerifiedPhoneNumber);
    EXPECT_EQ(ClientData::InGameNickname, std::nullopt);
    EXPECT_EQ(ClientData::InGameId, std::nullopt);
    EXPECT_EQ(ClientData::InGameIndex, -1);
    RestoreClientData();
}

class CatalogueRoad : public CatalogueFixture {};

TEST_F(CatalogueRoad, ANewGuestIsSentToTheTutorialAndKeepsTheSplashUntouched)
{
    targets.RegisterAll();
    SignInAsGuest();
    const Server::Account& account = SignedInAccount();
    // Comparing the whole list checks order as well as content: a missing, extra or swapped call
    // fails. The token must reach the login screen first, and the name panel opens before the
    // tutorial is forced.
    EXPECT_EQ(targets.calls,
              (Calls{"LoginScreen.HandleSetAuthToken", "ChangeNamePanel.ShowPanel(" + account.DisplayName + ", true)",
                     "Menu.ForcePlayTutorial", "PurchaseManager.Initialize(local-server-market-key)", "Menu.SendDeviceInformation"}));
    EXPECT_TRUE(ClientData::LoggedIn);
    EXPECT_EQ(ClientData::Id, account.Id);
    EXPECT_EQ(ClientData::DisplayName, account.DisplayName);
    // The starting balance of 500 is the base for the sums in the later tests, such as 350 after a
    // lootbox and 1000 after a coin purchase.
    EXPECT_EQ(ClientData::Coins, 500);
    EXPECT_EQ(ClientData::Level, 1U);
    EXPECT_EQ(Targets::MenuState::LastGameLevel.LevelName, "Tutorial");
    EXPECT_EQ(Targets::MenuState::LastGameBotsCount, 1);
    EXPECT_EQ(Targets::MenuState::GameEntryFee, 50);
    // Has is asked instead of Get, since the rule is that the login writes no splash key at all on
    // this road, not even an empty value.
    EXPECT_FALSE(preferences.Has(Keys::LoadingSplash));
    EXPECT_FALSE(preferences.Has(Keys::LoadingSplashDuration));
}

// The same account logs in twice. The first sign-in is still on the tutorial road; the e29 request
// moves the account past it, so the second login with the same token takes the road to
// HandleOnLogin.
TEST_F(CatalogueRoad, AfterTheTutorialTheLoginStoresTheSplashAndStartsTheDemoMatch)
{
    const std::string token = SignInAsGuest();
    Request("e29", std::string());
    // Drops what was recorded up to here, so the exact comparison below covers the second login
    // alone.
    targets.calls.clear();
    targets.RegisterAll();
    LogIn(token);
    // The picture is requested before the menu handles the login. The empty place after the comma
    // is the picture's URL, which the preferences below also hold as an empty text.
    EXPECT_EQ(targets.calls, (Calls{"PictureCache.LoadExternalSprite(splash-nowruz, )", "Menu.HandleOnLogin(Butterfly, 3)",
                                    "PurchaseManager.Initialize(local-server-market-key)", "Menu.SendDeviceInformation",
                                    "PhoneNumberVerificationPanel.ShowPanel"}))
        << "a returning guest is offered the phone link once";
    EXPECT_EQ(preferences.Get(Keys::LoadingSplash), "splash-nowruz");
    EXPECT_EQ(preferences.Get(Keys::LoadingSplashUrl), "");
    EXPECT_EQ(preferences.Get(Keys::LoadingSplashDuration), 3.0F);
    // The tutorial's lootbox waits for the menu's request.
    targets.calls.clear();
    Request("e54", std::string());
    EXPECT_EQ(targets.calls, (Calls{"LootboxPanel.ClaimLootbox(Tutorial, 2)"}));
    Request("e54", std::string());
    // The list is not cleared between the two e54 requests, so a size of 1 means that the second
    // one added nothing: no lootbox and no toast either.
    EXPECT_EQ(targets.calls.size(), 1U) << "one lootbox only";
}

// The refusal arrives as a message box whose action is written as the number 3. The single entry
// in the list also shows that no login handler ran, and the rejected token must stay out of the
// client's log.
TEST_F(CatalogueRoad, AnUnknownTokenGetsTheLogoutBox)
{
    targets.RegisterAll();
    LogIn("not-a-token");
    EXPECT_EQ(targets.calls, (Calls{"Notices.ShowMessage(خروج از حساب, 3)"}));
    EXPECT_FALSE(ClientData::LoggedIn);
    EXPECT_FALSE(log.Contains("not-a-token"));
}

// Runs one number through the whole exchange: ask for a code, guess wrong, verify, log in with the
// token received, then do it again. The calls pile up in one list, so the later checks search it
// instead of comparing it whole.
TEST_F(CatalogueRoad, PhoneLoginWithTheCodeFromTheServersLog)
{
    targets.RegisterAll();
    const std::string phone = "+989121234567";
    Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, phone, "1.0", DTO::Source::Myket});
    // One answer goes to two places, the login screen and the menu's phone panel, because either
    // may be the one where the user typed the number.
    EXPECT_EQ(targets.calls, (Calls{"LoginScreen.HandleRequestVerificationCode(" + phone + ")",
                                    "PhoneNumberVerificationPanel.HandleRequestVerificationCode(" + phone + ")"}));
    // The code is read from the store, as the client gets no copy of it in the answer. The
    // server's log line is compared with this value, so log and store must agree.
    const auto code = server->GetStore().Catalogue.PendingCode(phone);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& line) {
        return line.find("verification code for " + phone + ": " + *code) != std::string::npos;
    }));

    // Picks a guess that cannot be right by chance: if the real code is 00000 the guess is 11111,
    // and for every other code it is 00000.
    const std::string wrong = *code == "00000" ? "11111" : "00000";
    Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, wrong});
    EXPECT_TRUE(CallsContain("Notices.ShowToast(کد تایید اشتباه است!, 5, tap, none, none)"));
    Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, *code});
    // An assertion that stops the test, since the next line dereferences the token and it is empty
    // when the verification has failed.
    ASSERT_TRUE(targets.LoginScreen.Token.has_value());
    LogIn(*targets.LoginScreen.Token);
    EXPECT_TRUE(ClientData::VerifiedPhoneNumber);
    EXPECT_FALSE(log.Contains(*code));

    // The same number logs in to the same account, and a code is good only once.
    const std::int64_t id = ClientData::Id;
    // The code was right a moment ago but has been used, so it gets the text for an expired code.
    // That text differs from the one for a wrong code, so the earlier toast in the list cannot
    // satisfy this check.
    Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, *code});
    EXPECT_TRUE(CallsContain("Notices.ShowToast(کد تایید منقضی شده است؛ دوباره کد بگیرید., 5, tap, none, none)"));
    Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, phone, "1.0", DTO::Source::Myket});
    Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, *server->GetStore().Catalogue.PendingCode(phone)});
    LogIn(*targets.LoginScreen.Token);
    EXPECT_EQ(ClientData::Id, id);
}

// The fixture's clock is moved one second past the code's lifetime, so expiry is tested without
// waiting. The code sent is the correct one, which leaves its age as the reason for the refusal.
TEST_F(CatalogueRoad, ACodeExpiresOnTheClock)
{
    targets.RegisterAll();
    const std::string phone = "+989351112233";
    Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, phone, "1.0", DTO::Source::Myket});
    const std::string code = *server->GetStore().Catalogue.PendingCode(phone);
    clock.Advance(Server::CatalogueStore::CodeLifetimeSeconds + 1);
    Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, code});
    EXPECT_FALSE(targets.LoginScreen.Token.has_value());
    EXPECT_TRUE(CallsContain("Notices.ShowToast(کد تایید منقضی شده است؛ دوباره کد بگیرید., 5, tap, none, none)"));
}

// Tries are counted for the number and not for the code: three rounds of two guesses make six
// wrong ones although no single code sees more than two. Once the limit is reached, both new codes
// and correct guesses are refused.
TEST_F(CatalogueRoad, WrongCodesAcrossNewCodesNeverSignIn)
{
    targets.RegisterAll();
    const std::string phone = "+989121112233";
    const auto& store = server->GetStore().Catalogue;
    const auto askForCode = [&] { Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, phone, "1.0", DTO::Source::Myket}); };
    const auto guess = [&](const std::string& code) {
        Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, code});
    };
    // A guesser asks for a fresh code after every two wrong guesses, as if each code brought
    // fresh tries.
    std::string lastCode;
    for (int round = 0; round < 3; ++round) {
        askForCode();
        // Once the server refuses new codes there may be none pending, so the last one seen is
        // kept and the guesses below can still be chosen to differ from it.
        lastCode = store.PendingCode(phone).value_or(lastCode);
        // The two guesses of a round differ from each other and from the code. With the code
        // 22222, for example, they are 00000 and 33333.
        guess(lastCode == "00000" ? "11111" : "00000");
        guess(lastCode == "22222" ? "33333" : "22222");
    }
    EXPECT_TRUE(CallsContain("Notices.ShowToast(تلاش‌ها بیش از حد بود؛ کمی بعد دوباره تلاش کنید., 5, tap, none, none)"));
    // Cleared so that the next comparison is exact: the request for a code must bring the refusal
    // alone, without the two calls that announce a code.
    targets.calls.clear();
    askForCode();
    EXPECT_EQ(targets.calls, (Calls{"Notices.ShowToast(درخواست‌ها بیش از حد بود؛ کمی بعد دوباره تلاش کنید., 5, tap, none, none)"}))
        << "no new code for the number";
    // Sends the pending code if there is one, or else the last code issued, so this is the best
    // guess anyone could make at this point.
    guess(store.PendingCode(phone).value_or(lastCode));
    EXPECT_FALSE(targets.LoginScreen.Token.has_value()) << "not even the right code signs in";
}

// Here the request carries the signed-in guest's token, where the phone login sends nullopt. The
// number is therefore attached to the existing account, and the panel is closed, instead of a new
// token being handed out.
TEST_F(CatalogueRoad, TheMenusPhoneLinkEndsWithTheNumberVerified)
{
    const std::string token = SignInAsGuest();
    targets.RegisterAll();
    const std::string phone = "+989127654321";
    Request("e60", DTO::RequestVerificationCodeDto{phone});
    Request("e61", DTO::VerifyPhoneNumberDto{token, DeviceGuid, phone, *server->GetStore().Catalogue.PendingCode(phone)});
    EXPECT_TRUE(ClientData::VerifiedPhoneNumber);
    EXPECT_TRUE(CallsContain("PhoneNumberVerificationPanel.HidePanel"));
    EXPECT_EQ(SignedInAccount().PhoneNumber, phone);
}

// The JSON is delivered by hand, so no account has to earn the level. The badge call comes at once
// and the dialog is left to a timer.
TEST_F(CatalogueRoad, LevelUpInTheMenuShowsTheBadgeThenTheDialogASecondLater)
{
    targets.RegisterAll();
    Deliver("e56", R"({"Level":6,"UnlockedItems":[{"Name":"مین","Type":0,"Data":"{}"}]})");
    EXPECT_EQ(ClientData::Level, 6U);
    EXPECT_EQ(targets.calls, (Calls{"MenuProfile.UpdateLevel"}));
    // The two waits add up: after 0.9 seconds there is still only the badge call, and after 1.1
    // the one-second delay has passed and the dialog appears with level 6 and one unlocked item.
    RunTimersFor(0.9);
    EXPECT_EQ(targets.calls.size(), 1U);
    RunTimersFor(0.2);
    EXPECT_EQ(targets.calls, (Calls{"MenuProfile.UpdateLevel", "LevelUpPanel.ShowPanel(6, 1)"}));
}

// No target is registered at first, which stands for being in a match. The level is stored in
// ClientData straight away, while the calls that need a menu are held back until one exists.
TEST_F(CatalogueRoad, LevelUpDuringAMatchWaitsForTheMenu)
{
    Deliver("e56", R"({"Level":4,"UnlockedItems":null})");
    EXPECT_EQ(ClientData::Level, 4U) << "stored at once";
    Frames(3);
    // Two seconds go by without a menu, longer than the dialog's delay. The check after Register
    // then finds only the badge call, so the second is counted from the menu's arrival and not
    // from the event.
    RunTimersFor(2);
    EXPECT_EQ(targets.calls, Calls{});

    targets.Menu.Register();
    Frame();
    EXPECT_EQ(targets.calls, (Calls{"MenuProfile.UpdateLevel"}));
    RunTimersFor(1.0);
    // The null list of unlocked items reaches the panel as an empty list, shown as the count 0.
    EXPECT_EQ(targets.calls, (Calls{"MenuProfile.UpdateLevel", "LevelUpPanel.ShowPanel(4, 0)"}));
}

// The event is handed over before any menu is registered and has to survive the frame in between.
// Registering the menu alone does nothing yet; the next frame runs the held call.
TEST_F(CatalogueRoad, DeviceFactsAreSentOnceAMenuExists)
{
    // The raw literal holds two quote characters, which is the JSON for an empty text. An empty
    // payload would not be valid JSON.
    Deliver("e73", R"("")");
    Frame();
    EXPECT_EQ(targets.calls, Calls{});
    targets.Menu.Register();
    Frame();
    EXPECT_EQ(targets.calls, (Calls{"Menu.SendDeviceInformation"}));
}

// Checks the exact text on the wire, as a receiver sees it. Reordering the members of a record or
// changing how an enum is written breaks these comparisons even when the C++ still compiles.
TEST_F(CatalogueRoad, RequestsLeaveWithKeysInOrderNullsGuidTextAndNumbers)
{
    const auto sent = [&](const char* eventName, const auto& payload) {
        client->Send(eventName, payload);
        const std::size_t before = Session().Received().size();
        // Waits until the session holds one more message, so that back() is the request just sent
        // and not the one before. The lambda returns a copy, which stays valid as the list grows.
        EXPECT_TRUE(PumpUntil([&] { return Session().Received().size() > before; }));
        return Session().Received().back();
    };
    const auto login = sent("e62", DTO::LoginRequestDto{std::nullopt, DTO::Source::Myket, "1.0", DeviceGuid});
    EXPECT_EQ(login.Name, "e62");
    // An empty optional is written as null and not left out, the enum as its number, here 2, and
    // the GUID as lower-case text with dashes.
    EXPECT_EQ(login.Message, R"({"AuthToken":null,"Source":2,"Version":"1.0","DeviceGuid":"3f2504e0-4f89-41d3-9a0c-0305e82c3301"})");
    const auto guest = sent("e1", DTO::CreateAccountRequestDto{DeviceGuid, std::nullopt, "1.0", DTO::Source::Myket});
    // Only names and order are compared here; the null for the missing phone number is then
    // searched for in the text.
    EXPECT_EQ(KeysOf(guest.Message), (std::vector<std::string>{"DeviceGuid", "PhoneNumber", "Version", "Source"}));
    EXPECT_NE(guest.Message.find(R"("PhoneNumber":null)"), std::string::npos);
    // A plain string payload becomes a JSON string with its own quotes, and an empty one becomes
    // two quotes. A record without members, further down, becomes an empty object.
    EXPECT_EQ(sent("e2", std::string("casual")).Message, R"("casual")");
    EXPECT_EQ(sent("e3", std::string()).Message, R"("")");
    EXPECT_EQ(sent("e36", DTO::UpdateDeckCardsDto{{GameCore::Shared::Models::CardId::AdditionalDice}}).Message, R"({"Cards":[3]})");
    EXPECT_EQ(sent("e72", DTO::InAppPurchaseFailedDto{DTO::Source::Myket, std::nullopt, "لغو شد"}).Message,
              R"({"Source":2,"ProductId":null,"Message":"لغو شد"})");
    EXPECT_EQ(sent("e81", DTO::RateCloseDto{true}).Message, R"({"IsDontShowAgain":true})");
    EXPECT_EQ(sent("e33", DTO::JoinChatRequestDto{}).Message, "{}");
    EXPECT_EQ(sent("e51", DTO::LeaderboardRequestDto{"weekly", 0, 20}).Message, R"({"Id":"weekly","Page":0,"PageSize":20})");
}

// One row of the table below: what to send, the exact calls expected and an optional look at the
// account. Send takes the base fixture because ServerAnswers, which is built on this struct, is
// not yet declared here.
struct RequestCase {
    const char* Name;
    const char* Event;
    std::function<void(CatalogueFixture&)> Send;
    Calls Expected;
    std::function<void(const Server::Account&)> Check = {}; // the signed-in account afterwards
};
// GoogleTest finds this overload by argument type and prints the row's name in failures; without
// it a struct like this is shown as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.Name; }

// The using declarations make Request and server public here, so that the lambdas in the table,
// which are not members, can reach them through a fixture.
class ServerAnswers : public CatalogueFixture, public ::testing::WithParamInterface<RequestCase> {
public:
    using CatalogueFixture::Request;
    using CatalogueFixture::server;
};

TEST_P(ServerAnswers, TheRequestIsAnsweredFromTheStore)
{
    SignInAsGuest();
    targets.calls.clear();
    targets.RegisterAll();
    GetParam().Send(*this);
    EXPECT_EQ(targets.calls, GetParam().Expected);
    // Matters most for rows that expect no calls: a handler that threw before reaching a target
    // would leave the same empty list as one that had nothing to show.
    EXPECT_FALSE(log.Contains("Error in CheckListeners"));
    // An empty std::function throws when called, so rows without a check skip it. The account is
    // fetched after the request, with the request's changes in it.
    if (GetParam().Check)
        GetParam().Check(SignedInAccount());
}

// Turns an event name and a payload into the Send step of a row. Rows that must first change the
// store write their own lambda instead.
template <class T>
std::function<void(CatalogueFixture&)> Sends(const char* eventName, T payload)
{
    // The payload is captured by value because the row outlives the call that built it. The
    // downcast holds since the test body passes itself, a ServerAnswers, as the fixture.
    return [eventName, payload](CatalogueFixture& fixture) { static_cast<ServerAnswers&>(fixture).Request(eventName, payload); };
}

// Each row starts from a fresh guest with 500 coins, so amounts can be worked out: the common
// lootbox leaves 350 and the daily gift makes 550. Refusals matter as much as successes: a deck
// with a card not owned returns false and the 3 cards, a taken name leaves the account's name
// alone, and an unknown avatar gets no call and leaves Default. The lambda at the end names each
// test after its row, so row names must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Listeners, ServerAnswers,
    ::testing::Values(
        RequestCase{"Cards", "e35", Sends("e35", std::string()), {"DeckBuilder.Initialize(3, 8)"}},
        RequestCase{"DeckOfOwnedCards", "e36", Sends("e36", DTO::UpdateDeckCardsDto{}), {"DeckBuilder.OnUpdateDeckCardsResponse(true, 0)"}},
        RequestCase{"DeckWithACardNotOwned", "e36",
                    Sends("e36", DTO::UpdateDeckCardsDto{{GameCore::Shared::Models::CardId::RangedShot}}),
                    {"DeckBuilder.OnUpdateDeckCardsResponse(false, 3)"}},
        RequestCase{"TakenName", "e4", Sends("e4", DTO::UpdateNameRequestDto{"سارا"}),
                    {"MenuProfile.UpdateDisplayName", "ChangeNamePanel.OnChangeNameResponse(سارا, true)"},
                    [](const Server::Account& a) { EXPECT_NE(a.DisplayName, "سارا"); }},
        RequestCase{"FreeName", "e4", Sends("e4", DTO::UpdateNameRequestDto{" تانکر "}),
                    {"MenuProfile.UpdateDisplayName", "ChangeNamePanel.OnChangeNameResponse(تانکر, false)"},
                    [](const Server::Account& a) { EXPECT_EQ(a.DisplayName, "تانکر"); }},
        RequestCase{"Avatar", "e5", Sends("e5", std::string("Ice Breaker")), {"MenuProfile.UpdateAvatar"},
                    [](const Server::Account& a) { EXPECT_EQ(a.Avatar, "Ice Breaker"); }},
        RequestCase{"UnknownAvatar", "e5", Sends("e5", std::string("../../etc")), {},
                    [](const Server::Account& a) { EXPECT_EQ(a.Avatar, "Default"); }},
        RequestCase{"Avatars", "e39", Sends("e39", std::string()), {"ChangeAvatarPanel.SetAvatars(2, Default)"}},
        RequestCase{"Profile", "e38", Sends("e38", DTO::ViewProfileRequestDto{1001}), {"ProfileView.ViewProfile(1001, سارا)"}},
        RequestCase{"UnknownProfile", "e38", Sends("e38", DTO::ViewProfileRequestDto{1}),
                    {"Notices.ShowToast(بازیکن پیدا نشد., 5, tap, none, none)"}},
        RequestCase{"ChallengeOfflinePlayer", "e40", Sends("e40", DTO::ChallengeRequestDto{1002}),
                    {"Notices.ShowToast(این بازیکن الان آنلاین نیست., 5, tap, none, none)"}},
        RequestCase{"Leaderboards", "e50", Sends("e50", std::string()), {"LeaderboardPanel.OnGetActiveLeaderboards(2)"}},
        RequestCase{"NoLeaderboardRunning", "e50",
                    [](CatalogueFixture& fixture) {
                        auto& answers = static_cast<ServerAnswers&>(fixture);
                        // Switched off in the store itself before the request. The panel must then
                        // receive a missing list, recorded as null, which is different from an
                        // empty list recorded as 0.
                        answers.server->GetStore().Catalogue.LeaderboardsRunning = false;
                        answers.Request("e50", std::string());
                    },
                    {"LeaderboardPanel.OnGetActiveLeaderboards(null)"}},
        RequestCase{"LeaderboardPage", "e51", Sends("e51", DTO::LeaderboardRequestDto{"coins", 0, 3}),
                    {"LeaderboardPanel.LoadLeaderboard(coins, 3)"}},
        RequestCase{"Missions", "e58", Sends("e58", std::string()), {"MissionsPanel.HandleGetDailyMissionsResponse(3)"}},
        RequestCase{"UnfinishedMission", "e59", Sends("e59", DTO::ClaimMissionRequestDto{"win-1"}),
                    // The refusal brings the list as the store keeps it, so the claimed row comes back.
                    {"Notices.ShowToast(این ماموریت هنوز کامل نشده است., 5, tap, none, none)",
                     "MissionsPanel.HandleGetDailyMissionsResponse(3)"}},
        RequestCase{"Shop", "e90", Sends("e90", std::string()), {"ShopPanel.HandleGetAvailableShopItemsResponse(3)"}},
        RequestCase{"BuyLootbox", "e91", Sends("e91", DTO::BuyShopItemRequestDto{"lootbox-common"}),
                    {"CoinsView.UpdateCoins(350)", "LootboxPanel.ClaimLootbox(Common, 2)"},
                    [](const Server::Account& a) { EXPECT_EQ(a.Coins, 350); }},
        RequestCase{"LootboxTooDear", "e91", Sends("e91", DTO::BuyShopItemRequestDto{"lootbox-legendary"}),
                    {"Notices.ShowToast(سکه کافی نداری!, 5, tap, none, none)"}},
        RequestCase{"CoinShop", "e100", Sends("e100", std::string()), {"CoinShop.HandleGetAvailableCoinShopItemsResponse(3, 1)"}},
        RequestCase{"BuyCoins", "e101", Sends("e101", DTO::BuyCoinShopItemRequestDto{DTO::Source::Myket, "coins-1500"}),
                    {"PurchaseManager.PurchaseProduct(tankdice.coins.1500)"}},
        RequestCase{"FreeCoins", "e102", Sends("e102", DTO::ClaimFreeCoinItemDto{"daily-gift"}),
                    {"CoinsView.UpdateCoins(550)", "CoinShop.HandleGetAvailableCoinShopItemsResponse(3, 1)"}},
        RequestCase{"JoinChat", "e33", Sends("e33", DTO::JoinChatRequestDto{}), {"ChatView.OnJoinChat(3)"}},
        RequestCase{"ReportChat", "e53", Sends("e53", DTO::ChatReportRequest{1002, "..."}),
                    {"Notices.ShowToast(گزارش شما ثبت شد., 5, tap, none, none)"}},
        RequestCase{"DeviceFacts", "e73", Sends("e73", DTO::DeviceInfoDto{}), {},
                    [](const Server::Account& a) { EXPECT_TRUE(a.Device.has_value()); }},
        RequestCase{"RateClose", "e81", Sends("e81", DTO::RateCloseDto{true}), {},
                    [](const Server::Account& a) { EXPECT_TRUE(a.RateDontShowAgain); }},
        RequestCase{"Rated", "e80", Sends("e80", std::string()), {},
                    [](const Server::Account& a) { EXPECT_TRUE(a.RateDontShowAgain); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The same purchase is sent twice with one token. The first raises 500 coins to 1000; the second
// is answered with false and changes nothing, so a client that repeats its request cannot be paid
// twice.
TEST_F(CatalogueRoad, AStorePurchaseIsCreditedOncePerToken)
{
    SignInAsGuest();
    targets.calls.clear();
    targets.RegisterAll();
    Request("e71", DTO::VerifyInAppPurchaseRequestDto{DTO::Source::Myket, "tankdice.coins.500", "purchase-token-1"});
    EXPECT_EQ(ClientData::Coins, 1000);
    Request("e71", DTO::VerifyInAppPurchaseRequestDto{DTO::Source::Myket, "tankdice.coins.500", "purchase-token-1"});
    EXPECT_EQ(ClientData::Coins, 1000);
    // The purchase manager hears the result before the coins and the toast change. The repeat adds
    // no UpdateCoins call, only the refusal and its toast.
    EXPECT_EQ(targets.calls, (Calls{"PurchaseManager.OnPurchaseVerified(tankdice.coins.500, true)", "CoinsView.UpdateCoins(1000)",
                                    "Notices.ShowToast(خرید با موفقیت انجام شد., 5, tap, none, none)",
                                    "PurchaseManager.OnPurchaseVerified(tankdice.coins.500, false)",
                                    "Notices.ShowToast(خرید تایید نشد., 5, tap, none, none)"}));
    // Searches for the start of the token, so a line that shows only the first part of it would be
    // caught too. Both the client's and the server's logs are checked.
    EXPECT_FALSE(log.Contains("purchase-token"));
    EXPECT_TRUE(std::none_of(serverLog.begin(), serverLog.end(),
                             [](const std::string& line) { return line.find("purchase-token") != std::string::npos; }));
}

// The text is trimmed on its way, so the spaces around it are gone when it comes back, and the
// mark for the user's own line follows the text.
TEST_F(CatalogueRoad, AChatLineComesBackMarkedAsTheUsersOwn)
{
    SignInAsGuest();
    targets.RegisterAll();
    Request("e33", DTO::JoinChatRequestDto{});
    Request("e37", DTO::ChatMessageRequestDto{"  سلام بچه‌ها  "});
    EXPECT_EQ(targets.calls.back(), "ChatView.AddMessage(" + *ClientData::DisplayName + ": سلام بچه‌ها, you)");
    // Three spaces are trimmed to nothing, which falls below the minimum of one character, so the
    // length rule also covers blank messages.
    Request("e37", DTO::ChatMessageRequestDto{"   "});
    EXPECT_TRUE(CallsContain("Notices.ShowToast(پیام باید بین ۱ تا ۲۰۰ حرف باشد., 5, tap, none, none)"));
}

// Progress is added in the store directly, as no match is played here; one step is enough to
// complete this mission. The claim then raises 500 coins to 600, and claiming again leaves 600.
TEST_F(CatalogueRoad, ACompletedMissionPaysOnce)
{
    SignInAsGuest();
    targets.RegisterAll();
    server->GetStore().Catalogue.AddMissionProgress(SignedInAccount(), "win-1", 1);
    Request("e59", DTO::ClaimMissionRequestDto{"win-1"});
    EXPECT_EQ(ClientData::Coins, 600);
    ASSERT_TRUE(targets.Menu.MissionList.has_value());
    EXPECT_TRUE(targets.Menu.MissionList->Missions->at(1).IsClaimed);
    Request("e59", DTO::ClaimMissionRequestDto{"win-1"});
    EXPECT_EQ(ClientData::Coins, 600);
}

// With the targets registered and nobody signed in, an empty list means that the server gave no
// visible answer, not even a toast. The log line shows that the request did arrive and was dropped
// on purpose.
TEST_F(CatalogueRoad, RequestsBeforeLoginAreDropped)
{
    targets.RegisterAll();
    Request("e35", std::string());
    Request("e91", DTO::BuyShopItemRequestDto{"lootbox-common"});
    EXPECT_EQ(targets.calls, Calls{});
    EXPECT_TRUE(std::any_of(serverLog.begin(), serverLog.end(),
                            [](const std::string& line) { return line.find("e35 before login: dropped") != std::string::npos; }));
}

} // namespace
