/*
 * Replaces the screens and services that event handlers call with recorders a test can read back.
 * FakeTargets owns the list of calls and lends it to each recorder by reference, so calls to
 * different targets end up in one sequence. A handler finds a target through its registration, and
 * the recorder turns the call into text; some also keep the last record for closer checks. The
 * menu registers once and hands out its panels itself, while match events go to a real hub whose
 * events are subscribed to. A target must be registered before the handler needs it, and a test
 * can leave one out to see what happens without it.
 */
#pragma once
// Stand-ins for everything the handlers of server events reach: each records its calls as text
// ("DeckBuilder.Initialize(8)") in one shared list, so a test sees what ran, with what and in
// which order. A stand-in takes its place when Register is called and leaves it when destroyed.

#include "Link/Listeners/Targets/Browser.h"
#include "Link/Listeners/Targets/ChatView.h"
#include "Link/Listeners/Targets/LoginScreen.h"
#include "Link/Listeners/Targets/MatchController.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Link/Listeners/Targets/Notices.h"
#include "Link/Listeners/Targets/PictureCache.h"
#include "Link/Listeners/Targets/PurchaseManager.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Link/Managers/ClientEventManager.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Testing {

using Calls = std::vector<std::string>;
namespace Targets = Listeners::Targets;
namespace DTO = GameCore::Shared::DTO;

// Writes a number without trailing zeros, so expected texts can say 5 instead of 5.000000. Only
// six decimals are kept, so a smaller fraction is lost.
inline std::string Number(double value)
{
    std::string text = std::to_string(value);
    // The search stops at the decimal point at the latest, so zeros of the whole part survive:
    // 100.000000 becomes "100." and 0.500000 becomes "0.5".
    text.erase(text.find_last_not_of('0') + 1);
    // Removes the point left behind when there was no fraction, so "5." becomes "5".
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// A stand-in of one interface that records into the shared list and registers on demand.
template <class Interface>
class Fake : public Interface {
public:
    explicit Fake(Calls& calls) : calls(calls) {}
    // Registers under the interface and not under the fake's own type, as handlers look targets up
    // by interface. Calling it again ends the earlier registration before the new one is made.
    void Register() { registration.emplace(static_cast<Interface&>(*this)); }

protected:
    Calls& calls;

private:
    // Empty until Register. As a member it is destroyed before the Interface base, so the
    // registration ends while the interface still exists.
    std::optional<typename Targets::Target<Interface>::Registration> registration;
};

// One object plays the menu and its panels, so it cannot use Fake, which covers a single
// interface. The panels share method names such as ShowPanel; their parameters tell them apart,
// and the prefix in the recorded text names the panel meant.
class FakeMenu final : public Targets::IMenu,
                       public Targets::IProfileView,
                       public Targets::IMenuProfile,
                       public Targets::IChangeNamePanel,
                       public Targets::IChangeAvatarPanel,
                       public Targets::IChallengeRequestPanel,
                       public Targets::IDeckBuilder,
                       public Targets::ILeaderboardPanel,
                       public Targets::ILootboxPanel,
                       public Targets::ICoinsView,
                       public Targets::ILevelUpPanel,
                       public Targets::IMissionsPanel,
                       public Targets::IPhoneNumberVerificationPanel,
                       public Targets::IShopPanel,
                       public Targets::ICoinShop {
public:
    explicit FakeMenu(Calls& calls) : calls(calls) {}
    // Only IMenu is registered. The panels are reached through the getters below, as a handler
    // would reach them from the menu.
    void Register() { registration.emplace(static_cast<Targets::IMenu&>(*this)); }

    // Set to false, it makes the panel getters return null, for testing a menu that exists but has
    // no panels.
    bool PanelsSet = true;
    bool ProfileShown = false;
    // Makes the missions panel throw, for testing how a handler's failure is dealt with.
    bool MissionsPanelFails = false;
    // The last records the panels received.
    std::optional<DTO::GetPlayerCardsResponseDto> Cards;
    std::optional<DTO::MissionListDto> MissionList;
    std::optional<DTO::LootBoxDto> Lootbox;
    std::optional<DTO::GetActiveLeaderboardsResponseDto> ActiveLeaderboards;
    // This is the last record received; the panel itself comes from CoinShopPanel.
    std::optional<DTO::GetCoinShopItemsResponseDto> CoinShop;

    // IMenu
    void HandleOnLogin(const DTO::MenuGameData& data) override
    {
        // Level name and bot count are enough to recognise the match, as in
        // "Menu.HandleOnLogin(Butterfly, 3)".
        Add("Menu.HandleOnLogin(" + data.Level.LevelName + ", " + std::to_string(data.BotsCount) + ")");
    }
    void ForcePlayTutorial() override { Add("Menu.ForcePlayTutorial"); }
    void EnableMatchmakingPanel(int estimatedTime, bool canCancel, const std::string& tip) override
    {
        // The inner parentheses are needed: + binds more tightly than ?:, so without them the
        // joined text would become the condition.
        Add("Menu.EnableMatchmakingPanel(" + std::to_string(estimatedTime) + ", " + (canCancel ? "true" : "false") + ", " + tip + ")");
    }
    void HandleCancelMatchmaking() override { Add("Menu.HandleCancelMatchmaking"); }
    void SendDeviceInformation() override { Add("Menu.SendDeviceInformation"); }
    void ShowProfile() override { Add("Menu.ShowProfile"); }
    void ShowDebugConsole() override { Add("Menu.ShowDebugConsole"); }
    void ShowRatePanel() override { Add("Menu.ShowRatePanel"); }
    // This getter and those after it return this same object seen as the panel's interface, or
    // null, and leave no entry in the list.
    Targets::IProfileView* ProfileView() override { return Panel<Targets::IProfileView>(); }
    Targets::IMenuProfile* MenuProfile() override { return Panel<Targets::IMenuProfile>(); }
    Targets::IChangeNamePanel* ChangeNamePanel() override { return Panel<Targets::IChangeNamePanel>(); }
    Targets::IChangeAvatarPanel* ChangeAvatarPanel() override { return Panel<Targets::IChangeAvatarPanel>(); }
    Targets::IChallengeRequestPanel* ChallengeRequestPanel() override { return Panel<Targets::IChallengeRequestPanel>(); }
    Targets::IDeckBuilder* DeckBuilder() override { return Panel<Targets::IDeckBuilder>(); }
    Targets::ILeaderboardPanel* LeaderboardPanel() override { return Panel<Targets::ILeaderboardPanel>(); }
    Targets::ILootboxPanel* LootboxPanel() override { return Panel<Targets::ILootboxPanel>(); }
    Targets::ICoinsView* CoinsView() override { return Panel<Targets::ICoinsView>(); }
    Targets::ILevelUpPanel* LevelUpPanel() override { return Panel<Targets::ILevelUpPanel>(); }
    Targets::IMissionsPanel* MissionsPanel() override { return Panel<Targets::IMissionsPanel>(); }
    Targets::IPhoneNumberVerificationPanel* PhoneNumberVerificationPanel() override
    {
        return Panel<Targets::IPhoneNumberVerificationPanel>();
    }
    Targets::IShopPanel* ShopPanel() override { return Panel<Targets::IShopPanel>(); }
    Targets::ICoinShop* CoinShopPanel() override { return Panel<Targets::ICoinShop>(); }

    // Panels
    void OnButtonClose() override { Add("ProfileView.OnButtonClose"); }
    // Not recorded, so a handler may ask as often as it likes without changing the list a test
    // compares.
    bool IsShown() const override { return ProfileShown; }
    void ViewProfile(const DTO::ViewProfileResponseDto& profile) override
    {
        Add("ProfileView.ViewProfile(" + std::to_string(profile.UserId) + ", " + profile.DisplayName + ")");
    }
    void UpdateDisplayName() override { Add("MenuProfile.UpdateDisplayName"); }
    void UpdateAvatar() override { Add("MenuProfile.UpdateAvatar"); }
    void UpdateLevel() override { Add("MenuProfile.UpdateLevel"); }
    void UpdateXpProgress() override { Add("MenuProfile.UpdateXpProgress"); }
    void ShowPanel(const std::string& displayName, bool canCancel) override
    {
        Add("ChangeNamePanel.ShowPanel(" + displayName + ", " + (canCancel ? "true" : "false") + ")");
    }
    void OnChangeNameResponse(const std::string& newName, bool isTaken) override
    {
        Add("ChangeNamePanel.OnChangeNameResponse(" + newName + ", " + (isTaken ? "true" : "false") + ")");
    }
    void SetAvatars(const std::vector<std::string>& names, const std::string& currentAvatar) override
    {
        Add("ChangeAvatarPanel.SetAvatars(" + std::to_string(names.size()) + ", " + currentAvatar + ")");
    }
    void ShowChallengeRequest(const DTO::ChallengeRequestNotificationDto& challenge) override
    {
        Add("ChallengeRequestPanel.ShowChallengeRequest(" + challenge.SenderName + ")");
    }
    void Initialize(const DTO::GetPlayerCardsResponseDto& cards) override
    {
        Cards = cards;
        // 99 stands for a missing list, so that it differs from an empty one, written as 0. The
        // first number counts the player's cards and the second all cards:
        // "DeckBuilder.Initialize(3, 8)".
        Add("DeckBuilder.Initialize(" + std::to_string(cards.PlayerCards ? cards.PlayerCards->size() : 99) + ", " +
            std::to_string(cards.AllCards ? cards.AllCards->size() : 99) + ")");
    }
    void OnUpdateDeckCardsResponse(const DTO::UpdateDeckCardsResponseDto& response) override
    {
        // The std::string at the start is needed, because a literal and the conditional's
        // character pointer cannot be added together.
        Add(std::string("DeckBuilder.OnUpdateDeckCardsResponse(") + (response.Success ? "true" : "false") + ", " +
            std::to_string(response.Cards.size()) + ")");
    }
    void OnGetActiveLeaderboards(const DTO::GetActiveLeaderboardsResponseDto& leaderboards) override
    {
        ActiveLeaderboards = leaderboards;
        // A missing list is written as "null" and an empty one as "0", since the panel may have to
        // treat the two differently.
        Add("LeaderboardPanel.OnGetActiveLeaderboards(" +
            (leaderboards.Leaderboards ? std::to_string(leaderboards.Leaderboards->size()) : std::string("null")) + ")");
    }
    void LoadLeaderboard(const DTO::LeaderboardResponseDto& page) override
    {
        Add("LeaderboardPanel.LoadLeaderboard(" + page.Leaderboard.Id + ", " + std::to_string(page.Entries.size()) + ")");
    }
    void ClaimLootbox(const DTO::LootBoxDto& lootbox) override
    {
        Lootbox = lootbox;
        // Records the picture's name and the number of items; the items themselves can be read
        // from Lootbox.
        Add("LootboxPanel.ClaimLootbox(" + lootbox.ImageName + ", " + std::to_string(lootbox.Items.size()) + ")");
    }
    void UpdateCoins(int amount) override { Add("CoinsView.UpdateCoins(" + std::to_string(amount) + ")"); }
    void ShowPanel(std::uint32_t level, const std::vector<DTO::UnlockedItemData>& unlockedItems) override
    {
        // An empty list still gives a call, shown with the count 0.
        Add("LevelUpPanel.ShowPanel(" + std::to_string(level) + ", " + std::to_string(unlockedItems.size()) + ")");
    }
    void HandleGetDailyMissionsResponse(const DTO::MissionListDto& missions) override
    {
        MissionList = missions;
        // The call is recorded and the list stored before the possible throw, so a test can see
        // both that the panel was reached and that it failed.
        Add("MissionsPanel.HandleGetDailyMissionsResponse(" +
            (missions.Missions ? std::to_string(missions.Missions->size()) : std::string("null")) + ")");
        if (MissionsPanelFails)
            throw std::runtime_error("the mission list is broken");
    }
    // The overload without parameters belongs to the phone panel; the name panel and the level-up
    // panel take arguments.
    void ShowPanel() override { Add("PhoneNumberVerificationPanel.ShowPanel"); }
    void HidePanel() override { Add("PhoneNumberVerificationPanel.HidePanel"); }
    void HandleRequestVerificationCode(const DTO::RequestVerificationCodeResponseDto& data) override
    {
        Add("PhoneNumberVerificationPanel.HandleRequestVerificationCode(" + data.PhoneNumber + ")");
    }
    void HandleGetAvailableShopItemsResponse(const DTO::GetAvailableShopItemsResponseDto& items) override
    {
        Add("ShopPanel.HandleGetAvailableShopItemsResponse(" + std::to_string(items.AvailableItems.size()) + ")");
    }
    void HandleGetAvailableCoinShopItemsResponse(const DTO::GetCoinShopItemsResponseDto& items) override
    {
        CoinShop = items;
        Add("CoinShop.HandleGetAvailableCoinShopItemsResponse(" + std::to_string(items.AvailableItems.size()) + ", " +
            std::to_string(items.FreeCoinItems.size()) + ")");
    }

private:
    template <class Interface>
    Interface* Panel()
    {
        // A cast up to one of the base interfaces, which adjusts the pointer to that part of the
        // object. Asking for an interface the class does not implement fails to compile.
        return PanelsSet ? static_cast<Interface*>(this) : nullptr;
    }
    void Add(std::string call) { calls.push_back(std::move(call)); }

    Calls& calls;
    // Declared last, so it is destroyed first: the menu leaves its place before the records above
    // are gone.
    std::optional<Targets::Target<Targets::IMenu>::Registration> registration;
};

class FakeChatView final : public Fake<Targets::IChatView> {
public:
    using Fake::Fake;
    void OnJoinChat(const std::vector<DTO::ChatMessageResponseDto>& history) override
    {
        calls.push_back("ChatView.OnJoinChat(" + std::to_string(history.size()) + ")");
    }
    void LockChat(const std::string& message) override { calls.push_back("ChatView.LockChat(" + message + ")"); }
    void AddMessage(const DTO::ChatMessageResponseDto& message) override
    {
        // The ending ", you" appears only for the user's own lines, so a test can tell whose
        // message it was.
        calls.push_back("ChatView.AddMessage(" + message.SenderName + ": " + message.Message + (message.IsYou ? ", you" : "") + ")");
    }
};

class FakeLoginScreen final : public Fake<Targets::ILoginScreen> {
public:
    using Fake::Fake;
    void HandleRequestVerificationCode(const DTO::RequestVerificationCodeResponseDto& data) override
    {
        calls.push_back("LoginScreen.HandleRequestVerificationCode(" + data.PhoneNumber + ")");
    }
    void HandleSetAuthToken(const DTO::SetAuthTokenDto& data) override
    {
        // The token is kept apart and left out of the recorded text, because it differs from login
        // to login. Tests read it here to log in with it.
        Token = data.AuthToken;
        calls.push_back("LoginScreen.HandleSetAuthToken");
    }
    std::optional<std::string> Token;
};

class FakeMatchController final : public Fake<Targets::IMatchController> {
public:
    using Fake::Fake;
    void ShowEndGameRewards(const DTO::GameEndedRewardsData& rewards) override
    {
        Rewards = rewards;
        // No coin reward is written as "null", to keep it apart from a reward of 0. The whole
        // record stays in Rewards.
        calls.push_back("MatchController.ShowEndGameRewards(" + (rewards.Coin ? std::to_string(*rewards.Coin) : "null") + ")");
    }
    std::optional<DTO::GameEndedRewardsData> Rewards;
};

class FakePurchaseManager final : public Fake<Targets::IPurchaseManager> {
public:
    using Fake::Fake;
    void Initialize(const std::string& marketPublicKey) override
    {
        calls.push_back("PurchaseManager.Initialize(" + marketPublicKey + ")");
    }
    void PurchaseProduct(const std::string& skuId) override { calls.push_back("PurchaseManager.PurchaseProduct(" + skuId + ")"); }
    void OnPurchaseVerified(const DTO::VerifyInAppPurchaseResponseDto& result) override
    {
        calls.push_back("PurchaseManager.OnPurchaseVerified(" + result.ProductId + ", " + (result.Success ? "true" : "false") + ")");
    }
};

class FakePictureCache final : public Fake<Targets::IPictureCache> {
public:
    using Fake::Fake;
    void LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl) override
    {
        // An empty URL leaves nothing after the comma, as in
        // "PictureCache.LoadExternalSprite(splash-nowruz, )".
        calls.push_back("PictureCache.LoadExternalSprite(" + spriteName + ", " + imageUrl + ")");
    }
};

class FakeNotices final : public Fake<Targets::INotices> {
public:
    using Fake::Fake;
    void ShowMessage(const DTO::MessageDto& message) override
    {
        // The action is an enum without a text form here, so its number is written. The message
        // body is left out of the entry.
        calls.push_back("Notices.ShowMessage(" + message.Title + ", " + std::to_string(static_cast<int>(message.Action)) + ")");
    }
    void ShowToast(const std::string& text, float duration, bool tapToClose, std::optional<Engine::Core::Color> fieldColor,
                   std::optional<Engine::Core::Color> textColor) override
    {
        // Writes a colour as its four parts in brackets, or "none" when the caller gave none and
        // leaves the choice to the notice.
        const auto colour = [](const std::optional<Engine::Core::Color>& c) {
            return c ? "(" + Number(c->r) + "," + Number(c->g) + "," + Number(c->b) + "," + Number(c->a) + ")" : std::string("none");
        };
        // A plain toast of five seconds that closes on a tap reads "Notices.ShowToast(text, 5,
        // tap, none, none)"; "timer" stands in place of "tap" when a tap does not close it.
        calls.push_back("Notices.ShowToast(" + text + ", " + Number(duration) + ", " + (tapToClose ? "tap" : "timer") + ", " +
                        colour(fieldColor) + ", " + colour(textColor) + ")");
    }
};

class FakeBrowser final : public Fake<Targets::IBrowser> {
public:
    using Fake::Fake;
    bool Open(const std::string& url) override
    {
        calls.push_back("Browser.Open(" + url + ")");
        // Reports success, so a handler goes on as if the page had opened.
        return true;
    }
};

// What a recorder of the hub shows of a record: the seat it names, or what tells it apart.
template <class Record>
std::string Shown(const Record& d)
{
    // Used for records without an overload of their own below. A record that has no PlayerIndex
    // and no overload stops the build here, which tells whoever adds an event that it needs one.
    return std::to_string(d.PlayerIndex);
}
// The plain functions from here on win over the template when the type matches exactly. They must
// stay above RecordedHub: its Record template finds only the overloads declared before it, since
// the payload types do not belong to this namespace.
inline std::string Shown(const DTO::GameData& d) { return std::to_string(d.Players.size()); }
inline std::string Shown(const std::vector<std::string>& d) { return std::to_string(d.size()); }
inline std::string Shown(const DTO::CardUsedData& d) { return std::to_string(d.Cost); }
// The time goes through Number, so a whole number of seconds is written without decimals.
inline std::string Shown(const DTO::PauseTimeAddedData& d) { return Number(d.Time); }
inline std::string Shown(const DTO::GameEndedData& d) { return std::to_string(d.OrderedPlayers.size()); }
inline std::string Shown(const DTO::ChatData& d) { return d.Message; }
inline std::string Shown(const DTO::AddCardsData& d) { return std::to_string(d.Cards.size()); }

// A match event hub on its own object, with a recorder on each of its 18 inbound events: the
// match events of the table ("Hub.OnTurnChange(3)", "Hub.OnTurnSkip") and the quick-chat phrases.
class RecordedHub {
public:
    explicit RecordedHub(Calls& calls) : calls(calls) {}
    // Removes the hub's object even when a test stops early, so it does not remain for the next
    // one.
    ~RecordedHub() { Remove(); }
    // The subscribed lambdas hold a pointer to this object, so a copy would leave them tied to the
    // original.
    RecordedHub(const RecordedHub&) = delete;
    RecordedHub& operator=(const RecordedHub&) = delete;

    // Builds the object, adds the hub component and subscribes a recorder to each event, then
    // returns the hub so that a test can raise events on it.
    Managers::ClientEventManager& Create()
    {
        auto& created = Engine::Core::GameObject::Create("GameViewManager");
        object = created;
        auto& hub = created.AddComponent<Managers::ClientEventManager>();
        // Runs once for each row of the match event table, and each row has a type of its own. An
        // event added to the table is therefore recorded without a change here, provided that
        // Shown can write its payload.
        GameCore::Shared::ForEachMatchEvent([&](auto row) {
            using Row = decltype(row);
            const std::string call = "Hub." + std::string(Row::Name);
            // The choice must be made at compile time: for a void payload, Record would need a
            // reference to void, which does not exist. Such an event is written as its bare name,
            // as in "Hub.OnTurnSkip".
            if constexpr (std::is_void_v<typename Row::Payload>)
                subscriptions.push_back(Row::Of(hub).Subscribe([this, call] { calls.push_back(call); }));
            else
                Record(Row::Of(hub), call);
        });
        // Subscribed by hand because the loop covers only the match events, and the quick-chat
        // phrases are not among them.
        Record(hub.OnSetChatItems, "Hub.OnSetChatItems");
        return hub;
    }
    // Ends the subscriptions first, while the hub they belong to still exists, and then destroys
    // the object.
    void Remove()
    {
        subscriptions.clear();
        // The object may already be gone, after an earlier Remove for example; in that case there
        // is nothing to destroy. This lets the destructor call Remove whether or not the test did.
        if (auto* live = object.Get())
            Engine::Core::GameObject::Destroy(*live);
        object = nullptr;
    }

private:
    // Subscribes to an event with a payload and writes it as name and value, so a turn change with
    // player index 3 reads "Hub.OnTurnChange(3)". The call text is captured by value, since the
    // caller's string is gone by the time the event is raised.
    template <class Payload>
    void Record(Engine::Core::Event<const Payload&>& event, const std::string& call)
    {
        subscriptions.push_back(
            event.Subscribe([this, call](const Payload& payload) { calls.push_back(call + "(" + Shown(payload) + ")"); }));
    }

    Calls& calls;
    Engine::Core::Ref<Engine::Core::GameObject> object;
    // Holds the subscriptions for as long as events should be recorded; clearing the list ends
    // them.
    std::vector<Engine::Core::Subscription> subscriptions;
};

// Every stand-in, over one list of calls.
struct FakeTargets {
    Calls calls;
    FakeMenu Menu{calls};
    FakeChatView ChatView{calls};
    FakeLoginScreen LoginScreen{calls};
    FakeMatchController MatchController{calls};
    FakePurchaseManager PurchaseManager{calls};
    FakePictureCache PictureCache{calls};
    FakeNotices Notices{calls};
    FakeBrowser Browser{calls};
    RecordedHub Hub{calls};

    // Puts every target in place at once, the hub included. A test about a missing target
    // registers the ones it needs singly instead, such as Menu.Register() alone once a match is
    // over.
    void RegisterAll()
    {
        Hub.Create();
        Menu.Register();
        ChatView.Register();
        LoginScreen.Register();
        MatchController.Register();
        PurchaseManager.Register();
        PictureCache.Register();
        Notices.Register();
        Browser.Register();
    }
};

} // namespace Testing
