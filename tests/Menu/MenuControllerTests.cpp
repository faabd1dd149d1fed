// The menu controller on its own scene, without a server: the tab bar, the back key, the shop's
// level gate and the menu data.
#include "Match/ShellFixture.h"

#include "Engine/Core/World.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Platform/Device.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Link/ClientData.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Menu/MenuManager.h"
#include "Menu/RecordingCoinsEffect.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Core::GameObject;
using Engine::Core::World;
using Engine::Platform::Key;
using Menu::MenuManager;
using Menu::Tabs;

// The real menu scene with its tab events recorded: each tab's open and close handlers add a line
// such as "open 4" to events, so tests can check which tabs changed and in what order. menu and
// tabs point into the loaded scene and hold while it stays loaded.
class MenuController : public Testing::ShellFixture {
protected:
    MenuController()
    {
        ClientData::Clear();
        Menu::RegisterMenuScene(World::Main());
        World::Main().LoadScene(Menu::MenuSceneName);
        Frames(2);
        GameObject::Create("Toasts").AddComponent<UI::Toast::ToastManager>();
        menu = MenuManager::Instance.Get();
        tabs = menu->tabManager;
        for (std::size_t i = 0; i < tabs->tabs.size(); ++i) {
            opened.push_back(tabs->tabs[i].onTabOpen.Subscribe([this, i] { events.push_back("open " + std::to_string(i)); }));
            opened.push_back(tabs->tabs[i].onTabClose.Subscribe([this, i] { events.push_back("close " + std::to_string(i)); }));
        }
    }
    ~MenuController() override
    {
        // Both are shared by the whole program, so one test's level or fee would reach the next.
        ClientData::Clear();
        Listeners::Targets::MenuState::GameEntryFee = 0;
    }

    [[nodiscard]] static std::vector<std::string> Toasts()
    {
        std::vector<std::string> texts;
        for (auto* toast : UI::Toast::ToastManager::Instance->Toasts())
            texts.push_back(toast->Text()->text);
        return texts;
    }
    // 0 when the page is in view, plus or minus Width() when it is off to one side.
    [[nodiscard]] float PageX(Tabs tab) const { return tabs->tabs[static_cast<std::size_t>(tab)].root->LocalPosition().x; }
    [[nodiscard]] float Width() const { return tabs->tabs[0].root->Document()->PanelSize().x; }

    MenuManager* menu = nullptr;
    Menu::MenuTabManager* tabs = nullptr;
    std::vector<std::string> events;
    // Declared after events, so the subscriptions are dropped before the list their handlers write
    // to.
    std::vector<Engine::Core::Subscription> opened;
};

TEST_F(MenuController, TabNamesAreMembersExactlyAsDeclaredOrTheirNumbers)
{
    struct Case {
        const char* name;
        std::optional<Tabs> tab;
    };
    // A number in text is taken as the tab's value, so "4" is Chat. Case and spaces count, and a
    // number beyond the tabs, as 9, is refused.
    const Case cases[] = {{"Chat", Tabs::Chat}, {"chat", std::nullopt}, {"4", Tabs::Chat},  {"Deck", Tabs::Deck},
                          {"9", std::nullopt},  {"", std::nullopt},     {"Game ", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Menu::ParseTab(c.name), c.tab) << c.name;
    // An unknown name is ignored without an event, while a Tabs value outside the list is the
    // caller's mistake and throws; the tab stays Game either way.
    tabs->SwitchTab(std::string_view("chat"));
    EXPECT_TRUE(events.empty());
    EXPECT_THROW(tabs->SwitchTab(static_cast<Tabs>(7)), Utilities::ArgumentOutOfRange);
    EXPECT_EQ(tabs->activeTab, static_cast<int>(Tabs::Game));
}

TEST_F(MenuController, PagesSlideAwayFromTheTabThatReplacesThem)
{
    // The start is Game, number 3. Chat is 4, so it waits one width to the right before any frame
    // has run, and Game leaves to the left; Deck is 0, so the second switch mirrors this.
    tabs->SwitchTab(std::string_view("Chat"));
    EXPECT_EQ(PageX(Tabs::Chat), Width()) << "a higher tab comes in from the right";
    Frames(20);
    EXPECT_FLOAT_EQ(PageX(Tabs::Chat), 0);
    EXPECT_FLOAT_EQ(PageX(Tabs::Game), -Width());
    tabs->SwitchTab(Tabs::Deck);
    EXPECT_EQ(PageX(Tabs::Deck), -Width()) << "a lower tab comes in from the left";
    Frames(20);
    EXPECT_FLOAT_EQ(PageX(Tabs::Chat), Width());
    EXPECT_FLOAT_EQ(PageX(Tabs::Deck), 0);
    // In each switch the old tab closes before the new one opens.
    EXPECT_EQ(events, (std::vector<std::string>{"close 3", "open 4", "close 4", "open 0"}));
}

// First press: the hint; again within 1 s: quit; after 2 s: nothing (the hint still shows);
// 0.5 s later: quit.
TEST_F(MenuController, TheBackKeyOnTheHomeTabHintsThenQuits)
{
    const std::string hint = "برای خروج از بازی دوباره دکمه بازگشت رو بزن";
    struct Press {
        double after;
        std::size_t newToasts;
        int quits;
    };
    // newToasts counts one press alone, while quits runs on from the start of the test.
    const Press presses[] = {{5.0, 1, 0}, {0.5, 0, 1}, {2.0, 0, 1}, {0.5, 0, 2}};
    const auto& device = dynamic_cast<const Engine::Platform::RecordingDevice&>(Engine::Platform::Device::Current());
    const int quitsBefore = device.quitRequests;
    for (const Press& press : presses) {
        Frames(static_cast<int>(press.after * 10), 0.1);
        const std::size_t before = Toasts().size();
        KeyFrame(Key::Escape, true);
        KeyFrame(Key::Escape, false);
        EXPECT_EQ(Toasts().size(), before + press.newToasts) << press.after;
        EXPECT_EQ(device.quitRequests - quitsBefore, press.quits) << press.after;
        if (press.after == 5.0) {
            ASSERT_FALSE(Toasts().empty());
            EXPECT_EQ(Toasts().back(), hint);
        }
    }
}

TEST_F(MenuController, TheBackKeyOnAnotherTabGoesHomeFirst)
{
    tabs->SwitchTab(Tabs::Leaderboard);
    Frames(20);
    KeyFrame(Key::Escape, true);
    EXPECT_EQ(tabs->activeTab, static_cast<int>(Tabs::Game));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(MenuController, TheShopOpensFromLevelThree)
{
    const std::string locked = "برای دسترسی به فروشگاه باید حداقل به سطح 3 رسیده باشید";
    // Level 2 is one short: the tab stays and the toast explains. Level 3 opens the shop, and the
    // count still at 1 shows no second toast.
    ClientData::Level = 2;
    menu->OpenShop();
    EXPECT_EQ(tabs->activeTab, static_cast<int>(Tabs::Game));
    ASSERT_EQ(Toasts().size(), 1U);
    EXPECT_EQ(Toasts().back(), locked);
    ClientData::Level = 3;
    menu->OpenShop();
    EXPECT_EQ(tabs->activeTab, static_cast<int>(Tabs::Shop));
    EXPECT_EQ(Toasts().size(), 1U);
}

TEST_F(MenuController, TheMenuDataShowsTheFeeTheLockAndAtMostThirtyRewardCoins)
{
    struct Case {
        int fee;
        const char* shown;
        int rewarded;
        std::vector<int> bursts;
        std::uint32_t level;
        bool locked;
    };
    // 45 coins make one burst of 30, 12 make one of 12, and 0 make none at all. The lock shows at
    // level 2 and is off from 3.
    const Case cases[] = {
        {1500, "1,500", 45, {30}, 2, true},
        {50, "50", 12, {12}, 5, false},
        {1234567, "1,234,567", 0, {}, 3, false},
    };
    for (const Case& c : cases) {
        Testing::RecordingCoinsEffect coins;
        Listeners::Targets::MenuState::GameEntryFee = c.fee;
        ClientData::Level = c.level;
        preferences.Set(Utilities::PreferenceKeys::RewardedCoins, c.rewarded);
        // Hidden first, so a lock seen afterwards must have been put there by SetMenuData.
        menu->shopButtonLock->style.display = Engine::UI::Display::None;
        menu->SetMenuData();
        EXPECT_EQ(menu->startMatchmakingButtonText->text, c.shown);
        EXPECT_EQ(coins.bursts, c.bursts) << c.rewarded;
        // The reward is spent whole even when only 30 coins were shown, so the next call does not
        // show it again.
        EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::RewardedCoins), 0);
        EXPECT_EQ(menu->shopButtonLock->style.display != Engine::UI::Display::None, c.locked) << c.level;
    }
}

} // namespace
