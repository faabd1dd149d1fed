// The selling tabs end to end against the local game server, with the store stand-ins of the
// engine: lootboxes bought with coins, coin packs bought through the scriptable store (and the
// desktop, which has none), gifts claimed, held purchases replayed at the next start.
#include "Menu/RoadFixture.h"

#include "Engine/Core/Time.h"
#include "Engine/Json/Json.h"
#include "Engine/Platform/Billing.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Match/Managers/GameViewManager.h"
#include "Menu/CoinShop/CoinShopManager.h"
#include "Menu/InAppPurchase/InAppPurchaseManager.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Missions/MissionsPanel.h"
#include "Menu/Shop/ShopPanel.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/MessageManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <algorithm>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Engine::Platform::FakeBilling;
using Engine::Platform::StorePurchase;
using InAppPurchase::InAppPurchaseManager;

// Each test drives the client by its buttons and then compares three records: the widgets on
// screen, the messages the server got, and what the fake store was asked to do.
class ShopRoad : public Testing::RoadFixture {
protected:
    // A destructor's body runs before its members are destroyed, so the world is emptied while the
    // fake store is still installed. The base fixture's destructor would come too late, since
    // store and installedStore are gone by then.
    ~ShopRoad() override
    {
        // The menu's objects go before the store they listen to.
        if (auto* controller = Managers::GameViewManager::Instance.Get())
            controller->DisposeGame();
        Engine::Core::World::Main().Reset();
    }

    // A returning user past the shop's level gate, with `coins`, signed in over the demo match.
    Server::Account& SignIn(int coins, int level = 5)
    {
        // Name and level are set before Start(), so the login already sees them. The reference
        // goes back to the test, which can change the server's side of the account later without
        // the client hearing of it.
        Server::Account& account = ReturningUser(coins);
        account.DisplayName = "خریدار";
        account.Level = level;
        Start();
        EXPECT_TRUE(FramesUntil([] {
            auto* controller = Managers::GameViewManager::Instance.Get();
            return controller != nullptr && controller->GameBoard() != nullptr;
        })) << "no menu";
        // A user under 50 coins is sent to the missions when they arrive: that comes first.
        EXPECT_TRUE(FramesUntil([] {
            // A missing panel, or one of another type, casts to null and counts as loaded, so the
            // wait ends at once instead of running out.
            auto* missions = dynamic_cast<Menu::Missions::MissionsPanel*>(Menu::MenuManager::Instance->missionsPanel);
            return missions == nullptr || missions->Loaded();
        })) << "no missions";
        return account;
    }

    // The panel is looked up on each call and dereferenced unchecked, so the menu must be up: call
    // it after SignIn.
    [[nodiscard]] static Menu::Shop::ShopPanel& Shop() { return *dynamic_cast<Menu::Shop::ShopPanel*>(Menu::MenuManager::Instance->shopPanel); }
    [[nodiscard]] static Menu::CoinShop::CoinShopManager& CoinShop()
    {
        return *dynamic_cast<Menu::CoinShop::CoinShopManager*>(Menu::MenuManager::Instance->coinShopPanel);
    }
    // With no toast manager the list is empty, so waiting for a first toast works before one
    // exists.
    [[nodiscard]] static std::vector<std::string> Toasts()
    {
        std::vector<std::string> texts;
        if (auto* toasts = UI::Toast::ToastManager::Instance.Get())
            for (auto* toast : toasts->Toasts())
                texts.push_back(toast->Text()->text);
        return texts;
    }
    // The tab's page has slid into place.
    bool SlidIn(Menu::Tabs tab)
    {
        // The page must rest at exactly 0; a page still sliding has another x, and a tap then
        // could miss its button.
        return FramesUntil([&] {
            return Menu::MenuManager::Instance->tabManager->tabs[static_cast<std::size_t>(tab)].root->LocalPosition().x == 0;
        });
    }
    void OpenShop()
    {
        Tap("ShopTabButton");
        // The ASSERT macros return from the enclosing function without a value, which is why the
        // opening helpers are void. Two waits are needed, as the list and the slide finish
        // independently.
        ASSERT_TRUE(FramesUntil([] { return Shop().Loaded(); })) << "no shop list";
        ASSERT_TRUE(SlidIn(Menu::Tabs::Shop));
    }
    void OpenCoinShop()
    {
        Tap("CoinShopTabButton");
        ASSERT_TRUE(FramesUntil([] { return CoinShop().Loaded(); })) << "no coin shop list";
        ASSERT_TRUE(SlidIn(Menu::Tabs::CoinShop));
    }
    // Waits for the server's coin update to reach the user.
    bool CoinsBecome(int coins)
    {
        return FramesUntil([&] { return ClientData::Coins == coins; });
    }

    // The store is declared before its installer, so it is built first and destroyed last; the
    // other order would leave a destroyed store installed for a moment.
    FakeBilling store;
    Engine::Platform::ScopedBilling installedStore{store};
};

// The boxes cost 150, 400 and 900. With 500 coins the first two are affordable; after buying the
// first, 350 are left and the 400 box must turn red as well.
TEST_F(ShopRoad, ALootboxIsBoughtWithCoinsOnceATimeAndTheDearOnesShowRed)
{
    SignIn(500);
    OpenShop();
    EXPECT_EQ(Count("e90"), 1);
    ASSERT_EQ(Shop().Items().size(), 3u);
    const auto& common = *Shop().Items()[0];
    const auto& rare = *Shop().Items()[1];
    const auto& legendary = *Shop().Items()[2];
    EXPECT_EQ(common.priceText->text, "150");
    EXPECT_NE(common.priceText->style.color, Menu::Shop::ShopLootboxItem::TooDearColor);
    EXPECT_NE(rare.priceText->style.color, Menu::Shop::ShopLootboxItem::TooDearColor);
    EXPECT_EQ(legendary.priceText->style.color, Menu::Shop::ShopLootboxItem::TooDearColor) << "900 coins with 500";

    // Too few coins: the tap buys nothing.
    Tap(*legendary.buyButton);
    // Two quick taps on the common box buy one.
    Tap(*common.buyButton, false);
    // Checked before the coin update is awaited: the lock holds and the button is off, so the
    // second tap has nothing to press.
    EXPECT_TRUE(Shop().Lock().Locked());
    EXPECT_FALSE(common.buyButton->Interactable());
    Tap(*common.buyButton, false);
    // 500 - 150 = 350. Had both taps counted, the coins would have gone to 200.
    ASSERT_TRUE(CoinsBecome(350)) << "no coin update after the purchase";
    // Comparing the whole list also proves that neither the tap on the 900 box nor the second
    // quick tap sent a request.
    EXPECT_EQ(Sent("e91"), std::vector<std::string>{Engine::Json::Write(DTO::BuyShopItemRequestDto{"lootbox-common"})});
    EXPECT_FALSE(Shop().Lock().Locked()) << "the coin update lets the buttons go";
    EXPECT_TRUE(common.buyButton->Interactable());
    EXPECT_EQ(rare.priceText->style.color, Menu::Shop::ShopLootboxItem::TooDearColor) << "400 coins with 350";

    // Another list (as a late reply brings) updates the rows; none is shown twice.
    Menu::MenuManager::Instance->shopPanel->HandleGetAvailableShopItemsResponse(
        {{{"lootbox-rare", GameCore::Shared::Models::ShopItemType::LootBox, "جعبه کمیاب", "سه کارت", "Rare", 300},
          {"lootbox-common", GameCore::Shared::Models::ShopItemType::LootBox, "جعبه معمولی", "دو کارت", "Common", 150},
          {"lootbox-rare", GameCore::Shared::Models::ShopItemType::LootBox, "جعبه کمیاب", "سه کارت", "Rare", 300},
          {"not-a-box", static_cast<GameCore::Shared::Models::ShopItemType>(1), "چیز دیگر", "", "", 1}}});
    // Four entries give two rows: the repeated rare box is merged, the entry of another type is
    // skipped, and the legendary row goes because the new list lacks it.
    ASSERT_EQ(Shop().Items().size(), 2u);
    // Rows follow the order of the new list, so the rare box is now first. The rows are read
    // afresh through Items() because positions have changed.
    EXPECT_EQ(Shop().Items()[0]->Id(), "lootbox-rare");
    EXPECT_EQ(Shop().Items()[0]->priceText->text, "300");
    // The new price of 300 fits the 350 coins, so the red from the old price of 400 must be gone.
    EXPECT_NE(Shop().Items()[0]->priceText->style.color, Menu::Shop::ShopLootboxItem::TooDearColor);
    // Counts the children of the view itself, as a removed row could leave the item list and still
    // be drawn.
    EXPECT_EQ(Shop().itemsParent->ContentContainer().ChildCount(), 2u);
}

TEST_F(ShopRoad, ARefusedPurchaseLetsTheButtonsGoAfterTheirWait)
{
    // Kept by reference, because the test lowers the server's coins behind the client's back.
    Server::Account& account = SignIn(500);
    OpenShop();
    // The server's coins fell meanwhile: it refuses with a toast and no coin update.
    account.Coins = 10;
    // The client still counts 500 coins, so a price of 150 passes its own check and the request
    // reaches the server, which sees 10.
    Tap(*Shop().Items()[0]->buyButton);
    ASSERT_TRUE(FramesUntil([] { return !Toasts().empty(); }));
    // The toast does not release the lock. With no coin update coming, its own wait is what must
    // end it.
    EXPECT_TRUE(Shop().Lock().Locked());
    ASSERT_TRUE(PlayUntil([] { return !Shop().Lock().Locked(); }, 400)) << "the lock never let go";
    EXPECT_TRUE(Shop().Items()[0]->buyButton->Interactable());
}

TEST_F(ShopRoad, BelowTheShopsLevelItsTabStaysClosed)
{
    SignIn(500, 2);
    Tap("ShopTabButton");
    // Nothing is expected to happen, so there is no condition to wait for; the frames give a wrong
    // tab change or request time to show.
    Frames(30);
    EXPECT_EQ(Menu::MenuManager::Instance->tabManager->activeTab, static_cast<int>(Menu::Tabs::Game));
    // The gate works on the client: the tap is turned down before a list is requested.
    EXPECT_EQ(Count("e90"), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"برای دسترسی به فروشگاه باید حداقل به سطح 3 رسیده باشید"});
}

// A pack has two ids: the server's, sent in "e101", and the store's product id, which the store is
// asked for and "e71" carries. The credit takes 100 coins to 1,600.
TEST_F(ShopRoad, ACoinPackIsBoughtThroughTheStoreAndConsumedOnceCredited)
{
    SignIn(100);
    OpenCoinShop();
    ASSERT_EQ(CoinShop().ShopItems().size(), 3u);
    const auto& pack = *CoinShop().ShopItems()[1];
    EXPECT_EQ(pack.amountText->text, "1,500");
    EXPECT_TRUE(pack.offerText->Visible());

    Tap(*pack.buyButton);
    Tap(*pack.buyButton); // within 3 s of the first: ignored
    ASSERT_TRUE(CoinsBecome(1600)) << "the purchase was never credited";
    // One entry for two taps: the second was dropped before it reached the server, not merely by
    // the store.
    EXPECT_EQ(Sent("e101"), std::vector<std::string>{Engine::Json::Write(DTO::BuyCoinShopItemRequestDto{DTO::Source::Myket, "coins-1500"})});
    EXPECT_EQ(store.purchasesAsked, std::vector<std::string>{"tankdice.coins.1500"});
    EXPECT_EQ(store.initializedWith, std::vector<std::string>{"local-server-market-key"});
    ASSERT_EQ(Sent("e71").size(), 1u);
    // The token in "e71" must be the one the store issued, since the server checks the purchase by
    // it.
    const auto verify = Engine::Json::Read<DTO::VerifyInAppPurchaseRequestDto>(Sent("e71")[0], Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(verify.Source, DTO::Source::Myket);
    EXPECT_EQ(verify.ProductId, "tankdice.coins.1500");
    EXPECT_EQ(verify.PurchaseToken, "fake-purchase-token-1");
    // Consuming follows the credit and may take more frames, so it is awaited. A purchase consumed
    // earlier could no longer be replayed if the credit failed.
    ASSERT_TRUE(FramesUntil([&] { return store.unconsumed.empty(); }));
    EXPECT_EQ(store.consumed, std::vector<std::string>{"fake-purchase-token-1"});
    EXPECT_FALSE(log.Contains("fake-purchase-token")) << "a purchase token reached the log";

    // Taps 3.5 s apart buy twice; the store's failure goes to the server.
    store.outcomes = {FakeBilling::Outcome::Fail};
    // The init-capture reads the clock once, when the lambda is made, so each later call measures
    // from the same start. 3.5 s clears the 3 s in which a repeated tap is ignored.
    ASSERT_TRUE(PlayUntil([&, start = Engine::Core::Time::unscaledTime] { return Engine::Core::Time::unscaledTime > start + 3.5; }));
    Tap(*pack.buyButton);
    ASSERT_TRUE(FramesUntil([&] { return Count("e72") == 1; })) << "no failure report";
    const auto failure = Engine::Json::Read<DTO::InAppPurchaseFailedDto>(Sent("e72")[0], Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(failure.Source, DTO::Source::Myket);
    EXPECT_EQ(failure.ProductId, std::nullopt);
    EXPECT_EQ(failure.Message, "purchase cancelled");
    // The first purchase and this one; the ignored tap adds nothing. "e71" stays at one because a
    // failed purchase has no token to verify.
    EXPECT_EQ(Count("e101"), 2);
    EXPECT_EQ(Count("e71"), 1);
}

TEST_F(ShopRoad, HeldPurchasesAreReplayedAtTheNextStartASecondApartAndOnlyOnce)
{
    // Bought, but the app went before it heard of it.
    store.outcomes = {FakeBilling::Outcome::Hold};
    SignIn(0);
    OpenCoinShop();
    Tap(*CoinShop().ShopItems()[0]->buyButton);
    ASSERT_TRUE(FramesUntil([&] { return store.purchasesAsked.size() == 1; }));
    // Time for a wrong "e71" to turn up; a held purchase must stay silent in the store.
    Frames(10);
    EXPECT_EQ(Count("e71"), 0);
    ASSERT_EQ(store.unconsumed.size(), 1u);
    store.unconsumed.push_back({"tankdice.coins.5000", "older-token-a"});
    store.unconsumed.push_back({"tankdice.coins.500", "older-token-b"});

    // The next start: a new manager, a new "e70"; a second "e70" sends nothing twice.
    UI::MessageManager::RestartGame();
    std::vector<double> sentAt;
    // The predicate notes at most one time per call. If two messages arrived between calls, the
    // count could reach 3 with two times noted, and the size check below would fail.
    ASSERT_TRUE(PlayUntil([&] {
        if (static_cast<int>(sentAt.size()) < Count("e71"))
            sentAt.push_back(Engine::Core::Time::unscaledTime);
        return Count("e71") == 3;
    }, 2000)) << "the held purchases were not replayed";
    ASSERT_EQ(sentAt.size(), 3u);
    EXPECT_NEAR(sentAt[1] - sentAt[0], InAppPurchaseManager::ReplayGapSeconds, 0.3);
    EXPECT_NEAR(sentAt[2] - sentAt[1], InAppPurchaseManager::ReplayGapSeconds, 0.3);
    // Fetched after the restart, because the earlier manager went with the old menu.
    auto* manager = InAppPurchaseManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsIAPSupported());
    // A repeated set-up while replayed purchases may still be awaiting credit; the count of three
    // below shows that none is sent again.
    manager->Initialize("local-server-market-key");
    // The user began with 0, so 6,000 means that each of the three was credited exactly once.
    ASSERT_TRUE(CoinsBecome(500 + 5000 + 500));
    // The condition is never true, so this simply plays on to its limit, and the result is ignored
    // on purpose.
    PlayUntil([] { return false; }, 40);
    EXPECT_EQ(Count("e71"), 3);
    EXPECT_TRUE(store.unconsumed.empty());
    EXPECT_EQ(store.consumed.size(), 3u);
    EXPECT_FALSE(log.Contains("fake-purchase-token"));
    EXPECT_FALSE(log.Contains("older-token"));
}

TEST_F(ShopRoad, FailedQueriesAreAskedSevenTimesMoreThenNoMore)
{
    // More failures than the manager will ever ask for, so its own limit ends the queries and not
    // a success.
    store.failingQueries = 100;
    SignIn(0);
    ASSERT_TRUE(PlayUntil([&] { return store.queries >= 8; }, 4000));
    // Reaching 8 does not show that the asking stopped; playing on would reveal a ninth query.
    PlayUntil([] { return false; }, 200);
    EXPECT_EQ(store.queries, 8);
    EXPECT_EQ(InAppPurchaseManager::Instance->QueryPurchasesCount(), 8);
}

TEST_F(ShopRoad, TheDesktopStoreReportsUnsupportedAndTheUserIsTold)
{
    Engine::Platform::Billing::Install(nullptr); // the fallback: the desktop's
    SignIn(100);
    EXPECT_FALSE(InAppPurchaseManager::Instance->IsIAPSupported());
    OpenCoinShop();
    Tap(*CoinShop().ShopItems()[0]->buyButton);
    ASSERT_TRUE(FramesUntil([] { return !Toasts().empty(); })) << "no toast";
    EXPECT_EQ(Toasts(), std::vector<std::string>{InAppPurchaseManager::UnsupportedText});
    // An unsupported store is neither a purchase nor a failed one, so the server hears of neither.
    EXPECT_EQ(Count("e71") + Count("e72"), 0);
    EXPECT_TRUE(log.Contains(Engine::Platform::DesktopBilling::UnsupportedText));
}

TEST_F(ShopRoad, AGiftIsClaimedOnceAndItsRowSaysSo)
{
    SignIn(100);
    OpenCoinShop();
    EXPECT_TRUE(Shown("FreeCoinsSection") != nullptr);
    ASSERT_EQ(CoinShop().FreeCoinItems().size(), 1u);
    const auto& gift = *CoinShop().FreeCoinItems()[0];
    EXPECT_EQ(gift.amountText->text, "50");
    Tap(*gift.claimButton, false);
    EXPECT_FALSE(gift.claimButton->Interactable()) << "held until the coin update";
    Tap(*gift.claimButton, false);
    ASSERT_TRUE(CoinsBecome(150));
    // The coins and the new list are awaited separately, as the one does not show that the other
    // has arrived.
    ASSERT_TRUE(FramesUntil([&] { return gift.Claimed(); })) << "the server's new list never came";
    EXPECT_EQ(Sent("e102"), std::vector<std::string>{Engine::Json::Write(DTO::ClaimFreeCoinItemDto{"daily-gift"})});
    EXPECT_EQ(gift.claimLabel->text, "دریافت شده");
    // The button was first off because a claim was pending; now it stays off because the gift is
    // claimed, though the coin update has come.
    EXPECT_FALSE(gift.claimButton->Interactable());
    EXPECT_EQ(CoinShop().FreeCoinItems().size(), 1u) << "the new list updates the row";
    EXPECT_EQ(CoinShop().ShopItems().size(), 3u);
    EXPECT_EQ(CoinShop().shopItemsParent->ChildCount(), 3u);

    // A list without gifts hides their section.
    CoinShop().HandleGetAvailableCoinShopItemsResponse({{{"coins-500", "کیسه سکه", "Coins1", 49000, std::nullopt, 500}}, {}});
    // The first list holds the packs and the second the gifts. The empty second one hides the
    // section, while the packs shrink from three rows to one.
    EXPECT_EQ(Shown("FreeCoinsSection"), nullptr);
    EXPECT_EQ(CoinShop().ShopItems().size(), 1u);
}

} // namespace
