// Every handler of the app's table reached by its event from the local server: what it calls on
// its targets when they are present, that it calls nothing when they are absent (or, for the
// menu, when the panel is not set), and the ClientData writes and log lines it makes either way.
#include "Link/Listeners/CatalogueFixture.h"

#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/GameEndedData.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Protocol/GameCore/Shared/MatchEventKeys.h"

#include <array>
#include <functional>
#include <set>
#include <type_traits>

namespace {

using namespace Testing;

// How much of the app is registered when an event arrives. None registers no target at all, while
// MenuWithoutPanels registers them but leaves the menu's panels unset. The order matters: CaseName
// turns the value into an index into its list of mode names.
enum class Present { All, MenuWithoutPanels, None };

// One row of the table, run once per Present value. The row is written for the fullest case, and
// the test derives what the two poorer modes should call from WithTargets, so a row never states
// its mode.
struct HandlerCase {
    const char* Name;
    const char* Event;
    std::string Payload;
    Calls WithTargets;        // with every target present, in order
    // Looked up one by one with log.Contains, so neither their order nor other lines in the log
    // matter. A handler has to write them even when it finds no target to call.
    Calls Logs = {};          // information or warning lines, whatever the targets
    // Left empty by rows that write no ClientData worth checking; the test tests it before
    // calling, because calling an empty std::function throws.
    std::function<void()> Check = {}; // ClientData after the event, whatever the targets
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandlerCase. Without it a failing parameter would be printed as raw bytes instead of the row's
// name.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.Name; }

// Calls that reach a menu panel rather than the menu controller or another target.
bool ReachesAPanel(const std::string& call)
{
    // The dot is part of the prefix: "MenuProfile.UpdateAvatar" does not start with "Menu." and so
    // counts as a panel call, while "Menu.ShowRatePanel" does not. A new target that is no panel
    // has to be added here, or its calls would be struck from the expectation when the panels are
    // unset.
    static const std::vector<std::string_view> others = {"Menu.", "ChatView.", "LoginScreen.", "MatchController.",
                                                         "PurchaseManager.", "PictureCache.", "Notices.", "Browser.", "Hub."};
    return std::none_of(others.begin(), others.end(), [&](std::string_view prefix) { return call.starts_with(prefix); });
}

// The rows sit in a function-local static, built on the first call. That call comes from
// INSTANTIATE_TEST_SUITE_P while the tests are being registered, before main runs them.
const std::vector<HandlerCase>& Cases()
{
    // Some rows pin down reading rules. Member names match in either case ("NewName" and
    // "newName"), a toast without timing gets 5 seconds and closes on tap, and a colour channel of
    // 255 becomes 1, so R 255, G 0, B 0, A 255 is expected as (1,0,0,1). The script address row
    // needs the R"j( delimiter because its text holds a parenthesis followed by a quote, which
    // would end a plain raw string early.
    static const std::vector<HandlerCase> cases = {
        {"MatchmakingStarts", "e2", R"({"EstimatedTime":12,"CanCancel":true,"Tip":"صبر کن"})",
         {"ProfileView.OnButtonClose", "Menu.EnableMatchmakingPanel(12, true, صبر کن)"},
         {"Client | ServerListeners | StartMatchMaking | EstimatedTime: 12"}},
        {"MatchmakingCancelledWithTrue", "e3", "true", {"Menu.HandleCancelMatchmaking"}, {"Client | ServerListeners | CancelMatchMaking"}},
        {"MatchmakingCancelledWithFalse", "e3", "false", {"Menu.HandleCancelMatchmaking"}, {"Client | ServerListeners | CancelMatchMaking"}},
        {"NameChanged", "e4", R"({"IsTaken":false,"NewName":"نیما"})",
         {"MenuProfile.UpdateDisplayName", "ChangeNamePanel.OnChangeNameResponse(نیما, false)"}, {},
         [] { EXPECT_EQ(ClientData::DisplayName, "نیما"); }},
        {"NameTakenStillStoresTheNewName", "e4", R"({"isTaken":true,"newName":"سارا"})",
         {"MenuProfile.UpdateDisplayName", "ChangeNamePanel.OnChangeNameResponse(سارا, true)"}, {},
         [] { EXPECT_EQ(ClientData::DisplayName, "سارا"); }},
        {"AvatarChanged", "e5", R"("Desert Fox")", {"MenuProfile.UpdateAvatar"}, {},
         [] { EXPECT_EQ(ClientData::Avatar, "Desert Fox"); }},
        {"ToastWithAFieldColour", "e6", R"({"Text":"سلام","FieldColor":{"R":255,"G":0,"B":0,"A":255}})",
         {"Notices.ShowToast(سلام, 5, tap, (1,0,0,1), none)"}},
        {"ToastWithItsOwnTiming", "e6", R"({"text":"x","Duration":2.5,"TapToClose":false,"TextColor":null})",
         {"Notices.ShowToast(x, 2.5, timer, none, none)"}},
        {"MessageBox", "e7", R"({"Title":"توجه","Text":"متن","ButtonText":"باشه","Action":2})", {"Notices.ShowMessage(توجه, 2)"}},
        {"WebAddressOpens", "e8", R"("https://example.com/news?id=4")", {"Browser.Open(https://example.com/news?id=4)"}},
        {"FileAddressRefused", "e8", R"("file:///etc/passwd")", {}, {"refused an address that is not http or https"}},
        {"ScriptAddressRefused", "e8", R"j("javascript:alert(1)")j", {}, {"refused an address that is not http or https"}},
        {"AddressWithASpaceRefused", "e8", R"("https://example.com/a b")", {}, {"refused an address"}},
        {"ChatJoinedAndLocked", "e33",
         R"({"MessageHistory":[{"SenderId":1,"Message":"a"},{"SenderId":2,"Message":"b"}],"ChatLockMessage":"چت بسته است"})",
         {"ChatView.OnJoinChat(2)", "ChatView.LockChat(چت بسته است)"}},
        {"ChatJoinedWithABlankLock", "e33", "{\"MessageHistory\":[],\"ChatLockMessage\":\" \\u00a0\\t\"}", {"ChatView.OnJoinChat(0)"}},
        {"ChatJoinWithoutHistoryIsIgnored", "e33", R"({"MessageHistory":null,"ChatLockMessage":"x"})", {}},
        {"ChatLeft", "e34", R"({"Success":true})", {}},
        {"PlayerCards", "e35", R"({"PlayerCards":[{"CardId":3,"Quantity":1}],"AllCards":[{"Id":1},{"Id":3}]})",
         {"DeckBuilder.Initialize(1, 2)"}, {"Client | ServerListeners | OnMessageReceived | All Cards Count: 2"}},
        {"PlayerCardsWithNullLists", "e35", R"({"PlayerCards":null,"AllCards":null})", {"DeckBuilder.Initialize(0, 0)"},
         {"PlayerCards is null", "AllCards is null", "All Cards Count: 0"}},
        {"PlayerCardsNull", "e35", "null", {"DeckBuilder.Initialize(0, 0)"}, {"GetPlayerCardsResponseDto is null"}},
        {"DeckKept", "e36", R"({"Success":true,"Cards":[1,3]})", {"DeckBuilder.OnUpdateDeckCardsResponse(true, 2)"}},
        {"ChatLine", "e37", R"({"SenderId":5,"SenderName":"سارا","Message":"سلام","Timestamp":"2025-01-01T10:00:00Z"})",
         {"ChatView.AddMessage(سارا: سلام)"}, {"Client | Received message by 5: سلام"}},
        {"Profile", "e38", R"({"UserId":7,"DisplayName":"نگار","Level":4})", {"ProfileView.ViewProfile(7, نگار)"}},
        {"Avatars", "e39", R"(["Default","Desert Fox"])", {"ChangeAvatarPanel.SetAvatars(2, Default)"}},
        {"Challenge", "e40", R"({"SenderId":9,"SenderName":"امیر","Arena":null})", {"ChallengeRequestPanel.ShowChallengeRequest(امیر)"}},
        {"MatchRewards", "e45", R"({"Coin":120,"Score":30,"LootBoxImage":null})", {"MatchController.ShowEndGameRewards(120)"}},
        {"NoLeaderboardRunning", "e50", R"({"Leaderboards":null,"LeaderboardData":null})",
         {"LeaderboardPanel.OnGetActiveLeaderboards(null)"}},
        {"LeaderboardPage", "e51", R"({"Leaderboard":{"Id":"weekly"},"Entries":[{"Rank":1}]})",
         {"LeaderboardPanel.LoadLeaderboard(weekly, 1)"}},
        {"Lootbox", "e54", R"({"Name":"جعبه","ImageName":"Rare","Items":["{}"]})", {"LootboxPanel.ClaimLootbox(Rare, 1)"},
         {"Client | LOOTBOX OPEN!"}},
        {"Coins", "e55", "750", {"CoinsView.UpdateCoins(750)"}, {"Client | ServerListeners | UpdateCoins | New coins amount: 750"},
         [] { EXPECT_EQ(ClientData::Coins, 750); }},
        {"Missions", "e58", R"({"Missions":[{"Id":"a"}],"ResetTimeUtc":"2025-01-01T00:00:00Z"})",
         {"MissionsPanel.HandleGetDailyMissionsResponse(1)"},
         {"Client | ServerListeners | GetDailyMissions | DailyMissions.Count: 1", "Client | ServerListeners | GetDailyMissions | Done"}},
        {"MissionsWithANullList", "e58", R"({"Missions":null})", {"MissionsPanel.HandleGetDailyMissionsResponse(0)"},
         {"Missions is null", "DailyMissions.Count: 0", "GetDailyMissions | Done"}},
        {"CodeSent", "e60", R"({"PhoneNumber":"+989121234567","ExpiresInSeconds":120})",
         {"LoginScreen.HandleRequestVerificationCode(+989121234567)",
          "PhoneNumberVerificationPanel.HandleRequestVerificationCode(+989121234567)"}},
        {"LoginOfANewUserWhoFinishedTheTutorial", "e62",
         R"({"User":{"Id":5,"DisplayName":"آرش","Avatar":"Ice Breaker","IsTutorialCompleted":true,"Level":3,"XpProgress":40,)"
         R"("Coins":900,"VerifiedPhoneNumber":true},"MenuGame":{"BotsCount":2,"Level":{"LevelName":"Butterfly"}},)"
         R"("GameEntryFee":75,"IsNew":true,"SplashScreen":{"ImageName":"yalda","ImageUrl":"http://127.0.0.1/yalda.png"}})",
         {"ChangeNamePanel.ShowPanel(آرش, true)", "PictureCache.LoadExternalSprite(yalda, http://127.0.0.1/yalda.png)",
          "Menu.HandleOnLogin(Butterfly, 2)"},
         {"Client | ServerListeners | Login | DisplayName: آرش, Id: 5"},
         [] {
             // This check runs in all three modes, so the account fields have to be stored before,
             // or independently of, the search for targets. A login that wrote them through the
             // menu would fail with NoTargets.
             EXPECT_TRUE(ClientData::LoggedIn);
             EXPECT_EQ(ClientData::Id, 5);
             EXPECT_EQ(ClientData::DisplayName, "آرش");
             EXPECT_EQ(ClientData::Avatar, "Ice Breaker");
             EXPECT_EQ(ClientData::Level, 3U);
             // The payload has the whole number 40, which has to be readable as a float. Exact
             // comparison works because 40 has an exact float representation, as has the 42.5 of
             // the XpProgress row.
             EXPECT_EQ(ClientData::XpProgress, 40.0F);
             EXPECT_EQ(ClientData::Coins, 900);
             EXPECT_TRUE(ClientData::VerifiedPhoneNumber);
             // The entry fee belongs to static menu state and not to a menu object, which is why
             // it can be expected even when no menu is registered.
             EXPECT_EQ(Targets::MenuState::GameEntryFee, 75);
         }},
        {"LoginWithOnlyAUser", "e62", R"({"User":{"Id":3,"DisplayName":"نیما"},"MenuGame":null,"SplashScreen":null})",
         {"Menu.ForcePlayTutorial"},
         {"MenuGame is null", "SplashScreen is null", "Client | ServerListeners | Login | DisplayName: نیما, Id: 3"},
         [] {
             // A null MenuGame or SplashScreen is logged but does not stop the sign-in. With no
             // IsTutorialCompleted in the user, the menu is sent to the tutorial and HandleOnLogin
             // is not expected.
             EXPECT_TRUE(ClientData::LoggedIn);
             EXPECT_EQ(Targets::MenuState::LastGameBotsCount, 0);
         }},
        {"LoginWithoutAUserSignsNobodyIn", "e62", R"({"User":null,"MenuGame":{"BotsCount":2},"GameEntryFee":75})", {},
         {"Client | ServerListeners | Login | the reply carries no user; the login failed"},
         [] {
             // The payload deliberately has a bot count of 2 and a fee of 75 beside the null user.
             // Finding both still 0 shows that the handler gives up before it stores anything, not
             // merely before it marks the client as logged in.
             EXPECT_FALSE(ClientData::LoggedIn);
             EXPECT_EQ(ClientData::Id, 0);
             // The name is an optional, and nullopt tells "nobody signed in" from a user whose
             // name is an empty string.
             EXPECT_EQ(ClientData::DisplayName, std::nullopt);
             EXPECT_EQ(Targets::MenuState::GameEntryFee, 0);
             EXPECT_EQ(Targets::MenuState::LastGameBotsCount, 0);
         }},
        {"LoginNull", "e62", "null", {}, {"Client | ServerListeners | Login | the reply carries no user; the login failed"},
         [] { EXPECT_FALSE(ClientData::LoggedIn); }},
        {"LoginToken", "e63", R"({"AuthToken":"secret-token-7"})", {"LoginScreen.HandleSetAuthToken"}},
        {"PhoneLinkOpens", "e64", R"({"Show":true})", {"PhoneNumberVerificationPanel.ShowPanel"}, {},
         [] { EXPECT_FALSE(ClientData::VerifiedPhoneNumber); }},
        {"PhoneLinkDone", "e64", R"({"Show":false})", {"ProfileView.OnButtonClose", "PhoneNumberVerificationPanel.HidePanel"}, {},
         [] { EXPECT_TRUE(ClientData::VerifiedPhoneNumber); }},
        {"DebugConsole", "e65", R"("")", {"Menu.ShowDebugConsole"}},
        {"DebugConsoleWithNull", "e65", "null", {"Menu.ShowDebugConsole"}},
        {"XpProgress", "e66", "42.5", {"MenuProfile.UpdateXpProgress"}, {}, [] { EXPECT_EQ(ClientData::XpProgress, 42.5F); }},
        {"Billing", "e70", R"({"MarketPublicKey":"KEY"})", {"PurchaseManager.Initialize(KEY)"}},
        {"DeviceFactsAsked", "e73", R"("")", {"Menu.SendDeviceInformation"}},
        {"RateApp", "e80", R"("please")", {"Menu.ShowRatePanel"}},
        {"Shop", "e90", R"({"AvailableItems":[{"Id":"a","Type":0,"Price":150}]})", {"ShopPanel.HandleGetAvailableShopItemsResponse(1)"}},
        {"CoinShop", "e100", R"({"AvailableItems":[],"FreeCoinItems":[{"Id":"g"}]})",
         {"CoinShop.HandleGetAvailableCoinShopItemsResponse(0, 1)"}},
        {"GameEnded", "e10", R"({"OrderedPlayers":[{"Index":2},{"Index":0}]})", {"Hub.OnGameEnded(2)"}},
        {"ServerInitialize", "e11", R"({"Players":[{"Id":"a","AI":false},{"Id":"b","AI":true}],"Level":{"Name":"Butterfly"}})",
         {"Hub.OnServerInitialize(2)"}},
        {"ServerInitializeNull", "e11", "null", {}, {"ServerInitialize | GameData is null; the event is dropped"}},
        {"GameEndedNull", "e10", "null", {}, {"GameEnded | GameEndedData is null; the event is dropped"}},
        {"DicePlayed", "e12", R"({"PlayerIndex":1,"IsFirstDice":true})", {"Hub.OnDicePlayed(1)"}},
        {"RoundPlayed", "e13", R"(["{\"Type\":0}","{\"Type\":1}"])", {"Hub.OnRoundPlayed(2)"}},
        {"TurnChange", "e14", R"({"PlayerIndex":3,"Time":20,"PieceIndices":[1,-1,0,7]})", {"Hub.OnTurnChange(3)"}},
        {"TurnTimeout", "e15", R"({"PlayerIndex":2,"PenaltyGems":5})", {"Hub.OnTurnTimeout(2)"}},
        {"PieceSelection", "e16", R"({"PlayerIndex":1,"Pieces":[0,1]})", {"Hub.OnPieceSelection(1)"}},
        {"PieceSelected", "e17", R"({"PlayerIndex":2})", {"Hub.OnPieceSelected(2)"}},
        {"DiceRollAvailable", "e18", R"({"PlayerIndex":0,"PieceIndex":4,"Time":10})", {"Hub.OnDiceRollAvailable(0)"}},
        {"DiceRoll", "e19", R"({"PlayerIndex":1,"Dice1":3,"Dice2":null})", {"Hub.OnDiceRoll(1)"}},
        {"RoundCompleted", "e20", R"({"PlayerIndex":3})", {"Hub.OnRoundCompleted(3)"}},
        {"PauseTimeAdded", "e21", R"({"PlayerIndex":0,"Time":1.5})", {"Hub.OnPauseTimeAdded(1.5)"}},
        {"ExtraTargetCycleAdded", "e22", R"({"anything":[1,2]})", {"Hub.OnExtraTargetCycleAdded"}},
        {"ExtraTargetCycleAddedEmpty", "e22", "", {"Hub.OnExtraTargetCycleAdded"}},
        {"MatchChat", "e24", R"({"PlayerIndex":1,"Message":"آفرین","Duration":2})", {"Hub.OnChat(آفرین)"}},
        {"SetChatItems", "e25", R"(["سلام","آفرین","خداحافظ"])", {"Hub.OnSetChatItems(3)"}},
        {"AddCards", "e26", R"({"PlayerIndex":0,"Cards":[{"Id":1},{"Id":5}]})", {"Hub.OnAddCards(2)"}},
        {"CardUsed", "e27", R"({"PlayerIndex":0,"Cost":7,"RemainingGems":13,"CardData":{"Id":2}})", {"Hub.OnCardUsed(7)"}},
        {"CoinPurchase", "e101", R"({"ItemSkuId":"tankdice.coins.500"})", {"PurchaseManager.PurchaseProduct(tankdice.coins.500)"}},
        {"PurchaseVerified", "e71", R"({"Success":true,"ProductId":"tankdice.coins.500","Message":""})",
         {"PurchaseManager.OnPurchaseVerified(tankdice.coins.500, true)"}},
    };
    return cases;
}

// The parameter is a tuple because Combine produces tuples: the row first, the mode second.
// CaseName and the test body both rely on that order.
class HandlerTable : public CatalogueFixture, public ::testing::WithParamInterface<std::tuple<HandlerCase, Present>> {};

// Registers the targets the mode asks for, delivers the row's event through the local server, then
// compares the recorded calls, the log and the stored state with the row.
TEST_P(HandlerTable, EventReachesItsHandler)
{
    const auto& [c, present] = GetParam();
    // With None nothing is registered, so a handler that used a target without looking whether it
    // is there would be caught here. In the other two modes PanelsSet is written explicitly, true
    // for All and false for MenuWithoutPanels.
    if (present != Present::None) {
        targets.RegisterAll();
        targets.Menu.PanelsSet = present == Present::All;
    }
    // The checks below read the results straight away, so they count on the event having been
    // handled by the time this returns.
    Deliver(c.Event, c.Payload);

    // Starts empty and stays so for None. For MenuWithoutPanels the panel calls are left out and
    // the rest keep their order: MatchmakingStarts loses "ProfileView.OnButtonClose" and keeps
    // "Menu.EnableMatchmakingPanel(12, true, صبر کن)".
    Calls expected;
    for (const auto& call : c.WithTargets)
        if (present == Present::All || (present == Present::MenuWithoutPanels && !ReachesAPanel(call)))
            expected.push_back(call);
    // Whole lists are compared, so a missing call, an extra one or two calls in the wrong order
    // fail alike.
    EXPECT_EQ(targets.calls, expected);
    for (const auto& line : c.Logs)
        EXPECT_TRUE(log.Contains(line)) << line;
    // This is the line that payloads of the wrong type leave in the log. Without the check, a row
    // that expects no calls would pass even if its payload had failed to parse.
    EXPECT_FALSE(log.Contains("Error in CheckListeners")) << ::testing::PrintToString(log.Texts());
    // Guards the LoginToken row, whose payload is "secret-token-7": the token may go to the login
    // screen but must not appear in the log. It runs for the other rows as well, where it holds
    // trivially.
    EXPECT_FALSE(log.Contains("secret-token"));
    if (c.Check)
        c.Check();
}

// GoogleTest demands unique names made of letters, digits and underscores, so the Name of a row
// must be unique and free of spaces. The Coins row with the panels unset becomes
// "Coins_MenuWithoutPanels".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<HandlerCase, Present>>& info)
{
    // Has to follow the order of Present, as the enumerator's value is the index: All is 0,
    // MenuWithoutPanels 1, None 2. A new enumerator needs an entry here, or the lookup runs past
    // the end.
    static constexpr std::array<const char*, 3> modes = {"AllTargets", "MenuWithoutPanels", "NoTargets"};
    return std::string(std::get<0>(info.param).Name) + "_" + modes[static_cast<std::size_t>(std::get<1>(info.param))];
}

// Combine pairs each row with the three modes, so adding a row to Cases adds three tests.
INSTANTIATE_TEST_SUITE_P(Listeners, HandlerTable,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(Present::All, Present::MenuWithoutPanels, Present::None)),
                         CaseName);

// Every catalogue name the server sends has a handler in the app's table, and only those.
TEST_F(CatalogueFixture, EveryServerEventOfTheCatalogueHasItsHandler)
{
    namespace Keys = GameCore::Shared;
    using K = Keys::ListenerKeys;
    // Written out by hand instead of being derived from the registry, so that a handler added or
    // removed without the catalogue in mind shows up as a difference.
    const std::vector<std::string> serverEvents = {
        K::StartMatchMaking, K::CancelMatchMaking, K::UpdateName, K::UpdateAvatar, K::Toast, K::Message, K::OpenUrl,
        K::GameEnded, K::ServerInitialize, K::DicePlayed, K::RoundPlayed, K::TurnChange, K::TurnTimeout, K::PieceSelection,
        K::PieceSelected, K::DiceRollAvailable, K::DiceRoll, K::RoundCompleted, K::PauseTimeAdded, K::ExtraTargetCycleAdded,
        K::Chat, K::SetChatItems, K::AddCards, K::CardUsed, K::JoinChatRoom, K::LeaveChatRoom, K::GetPlayerCards,
        K::UpdateDeckCards, K::GlobalChat, K::ViewProfile, K::GetAvailableAvatars, K::ChallengeRequest, K::GameEndedRewards,
        K::GetActiveLeaderboards, K::GetLeaderboard, K::ClaimOneLootbox, K::UpdateCoins, K::LevelUp, K::GetDailyMissions,
        K::RequestVerificationCode, K::Login, K::SetAuthToken, K::ShowPhoneVerificationPanel, K::EnableConsole,
        K::UpdateXpProgress, K::InitializeInAppPurchase, K::DeviceInformation, K::RateApp, K::GetShopItems,
        K::GetCoinShopItems, K::BuyCoinShopItem, K::VerifyInAppPurchase};
    // The comparison below uses sets, which swallow duplicates. Checking the length first means
    // that a name dropped from or added to this list by accident is noticed here.
    ASSERT_EQ(serverEvents.size(), 52U);
    std::vector<std::string> registered;
    // The registry is shared and also holds an entry named "probe", which is no catalogue event
    // and would otherwise count as a surplus handler.
    for (const auto& [name, task] : Registry::Listeners().Entries())
        if (name != "probe")
            registered.push_back(name);
    // Equality in both directions: a catalogue name without a handler and a handler without a
    // catalogue name both fail.
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()),
              std::set<std::string>(serverEvents.begin(), serverEvents.end()));
    // Counts the list and not the set, so a name registered twice cannot hide behind the set's
    // removal of duplicates.
    EXPECT_EQ(registered.size(), 52U);
}

// Every online event of the match event table arrives under its key at the hub's event of the
// same name; an event that only a local match raises has no handler.
TEST_F(CatalogueFixture, EachOnlineMatchEventOfTheTableReachesTheHubUnderItsKey)
{
    targets.RegisterAll();
    // The lambda is generic because each row arrives as a value of its own type; whether it is
    // online, its name and its payload type are read from that type at compile time.
    GameCore::Shared::ForEachMatchEvent([&](auto row) {
        using Row = decltype(row);
        const std::string key = GameCore::Shared::MatchEventKey(row);
        // Adds the key to any failure below, which would otherwise not tell which row of the table
        // was being run.
        SCOPED_TRACE(key);
        // Holds in both directions: an online row must have a handler, and a row raised by local
        // matches must have none.
        EXPECT_EQ(Registry::Listeners().Find(key) != nullptr, Row::Online);
        // Leaves the lambda for this row, and the table goes on with the next one. It is an
        // ordinary run-time if, so the code below is still compiled for local rows, and their
        // payload types must satisfy it too.
        if (!Row::Online)
            return;
        using Payload = typename Row::Payload;
        // A record is a payload that is neither absent (void) nor a list of strings. The
        // distinction decides what null means: for a record the event is dropped, for the other
        // two it still reaches the hub.
        constexpr bool isRecord = !std::is_void_v<Payload> && !std::is_same_v<Payload, std::vector<std::string>>;
        targets.calls.clear();
        // Has to be if constexpr, since Payload{} would not compile for void. A
        // default-constructed record is enough here, because the test looks at which hub event is
        // raised and not at its values.
        if constexpr (isRecord)
            Deliver(key, Engine::Json::Write(Payload{}));
        else
            Deliver(key, "null");
        const std::string call = "Hub." + std::string(Row::Name);
        // Stops this row when the count is wrong, which keeps calls[0] below from reading an empty
        // list. The return it makes leaves just the lambda, so the remaining rows still run.
        ASSERT_EQ(targets.calls.size(), 1U) << ::testing::PrintToString(targets.calls);
        // An event without arguments is recorded as its bare name, others with arguments in
        // brackets. Requiring the bracket keeps "Hub.OnDiceRoll" from being satisfied by
        // "Hub.OnDiceRollAvailable(0)".
        EXPECT_TRUE(targets.calls[0] == call || targets.calls[0].starts_with(call + "(")) << targets.calls[0];

        // A record sent as null is no event: logged and dropped.
        if constexpr (isRecord) {
            // Both records are emptied so that the call made by the delivery above cannot be
            // mistaken for one made by the null payload.
            targets.calls.clear();
            log.Clear();
            Deliver(key, "null");
            EXPECT_EQ(targets.calls, Calls{});
            EXPECT_TRUE(log.Contains("is null; the event is dropped")) << ::testing::PrintToString(log.Texts());
        }
    });
}

// Sends payloads that do not fit their handler's type and checks that neither targets nor client
// state are touched, then that a good event still works on the same connection.
TEST_F(CatalogueFixture, PayloadsOfTheWrongTypeChangeNothing)
{
    targets.RegisterAll();
    // A value other than the default, so that a handler which reset the coins to 0 on a bad
    // payload would be noticed.
    ClientData::Coins = 10;
    // Empty text is no boolean and is rejected here, unlike for "e22", whose handler accepts an
    // empty payload. The next three send text for a number, a number for text, and text for the
    // numeric user id.
    Deliver("e3", "");
    Deliver("e55", R"("many")");
    Deliver("e65", "5");
    Deliver("e62", R"({"User":{"Id":"seven"}})");
    EXPECT_EQ(targets.calls, Calls{});
    EXPECT_EQ(ClientData::Coins, 10);
    // The bad value sits deep inside the user object, so the whole reply has to be read before any
    // of it is applied; otherwise the login could be half done.
    EXPECT_FALSE(ClientData::LoggedIn);
    EXPECT_TRUE(log.Contains("Error in CheckListeners"));
    // The connection carries on.
    Deliver("e55", "11");
    EXPECT_EQ(ClientData::Coins, 11);
}

// The handler catches the panel's exception itself and logs it under its own name. That is why
// "Done" is missing and the general "Error in CheckListeners" line must not appear either.
TEST_F(CatalogueFixture, AFailingMissionsPanelStopsBeforeDone)
{
    targets.RegisterAll();
    // Makes the panel double throw when it is handed the mission list; an empty list is therefore
    // enough to trigger the failure.
    targets.Menu.MissionsPanelFails = true;
    Deliver("e58", R"({"Missions":[]})");
    EXPECT_TRUE(log.Contains("Client | ServerListeners | GetDailyMissions | Exception: the mission list is broken"));
    EXPECT_FALSE(log.Contains("GetDailyMissions | Done"));
    EXPECT_FALSE(log.Contains("Error in CheckListeners"));
}

// Covers the branch the table does not reach: its rows leave ProfileShown unset and expect no
// "Menu.ShowProfile".
TEST_F(CatalogueFixture, TheProfileDialogIsReloadedOnlyWhenShown)
{
    targets.RegisterAll();
    targets.Menu.ProfileShown = true;
    Deliver("e4", R"({"IsTaken":false,"NewName":"نیما"})");
    Deliver("e5", R"("Default")");
    // The reload follows the update of the menu's own label and, for a name change, precedes the
    // answer to the name panel. The extra parentheses keep the commas in the braces from being
    // taken as macro arguments.
    EXPECT_EQ(targets.calls, (Calls{"MenuProfile.UpdateDisplayName", "Menu.ShowProfile", "ChangeNamePanel.OnChangeNameResponse(نیما, false)",
                                    "MenuProfile.UpdateAvatar", "Menu.ShowProfile"}));
}

} // namespace
