/*
 * Builds the menu's element tree in one pass and hands back raw pointers to the parts that later
 * code fills, shows or listens to. BuildMenu creates the root, then the tab pages, the bars, the
 * dialogs, the console and the connecting cover; that order matters because later siblings lie
 * over earlier ones. The helpers each add one part and record its pointers in the shared
 * MenuElements. Pages, buttons and captions are matched by tab index alone. Only the game page
 * gets its content here, and texts that depend on the user start empty or at zero.
 */
#include "Content/Layouts/MenuLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

// The two bar heights also set the top and bottom insets of the tab area in BuildMenu, so pages
// keep fitting between the bars when a height changes.
constexpr float TopBarHeight = 170;
constexpr float TabBarHeight = 170;

// The tabs' captions, in the tab order.
constexpr std::array<const char*, MenuTabCount> TabCaptions{"کارت‌ها", "فروشگاه", "سکه", "بازی", "گفتگو", "رتبه‌ها", "ماموریت‌ها"};

// Adds the bar with two children, the profile badge and the coin counter. SpaceBetween pushes them
// to opposite ends, and with the right-to-left direction the badge is at the right.
void BuildTopBar(Element& root, MenuElements& e)
{
    auto& bar = root.Add<Element>("TopBar");
    bar.style.position = Position::Absolute;
    bar.style.left = Px(0);
    bar.style.right = Px(0);
    bar.style.top = Px(0);
    bar.style.height = Px(TopBarHeight);
    bar.style.flexDirection = FlexDirection::Row;
    bar.style.direction = Direction::RightToLeft;
    bar.style.justifyContent = Justify::SpaceBetween;
    bar.style.alignItems = Align::Center;
    bar.style.Padding(Px(24));
    bar.style.backgroundColor = Night;

    // The badge: avatar in its level ring, name over level.
    auto& profile = bar.Add<Button>("", "Profile");
    profile.style.flexDirection = FlexDirection::Row;
    profile.style.direction = Direction::RightToLeft;
    profile.style.alignItems = Align::Center;
    profile.style.gap = 20;
    // Fully transparent, so the button shows only its children and the bar behind them.
    profile.style.backgroundColor = Color{0, 0, 0, 0};
    e.profile = &profile;
    auto& ring = profile.Add<Image>("LevelRing");
    ring.style.width = Px(124);
    ring.style.height = Px(124);
    // Half of the side of 124, which makes the square a circle. The avatar does the same with 52
    // of 104, and leaves a band of (124 - 104) / 2 = 10 of the ring visible around it.
    ring.style.cornerRadius = 62;
    ring.style.justifyContent = Justify::Center;
    ring.style.alignItems = Align::Center;
    ring.tintColor = Sand;
    // The ring is a radial gauge: fillAmount is the part of the circle drawn, and it stays empty
    // until the caller sets the level progress.
    ring.fillMethod = Engine::Render::FillMode::Radial360;
    ring.fillAmount = 0;
    // The badge's children ignore presses so that a press on them counts for the profile button.
    ring.pickingMode = PickingMode::Ignore;
    e.levelRing = &ring;
    auto& avatar = ring.Add<Image>("Avatar");
    avatar.style.width = Px(104);
    avatar.style.height = Px(104);
    avatar.style.cornerRadius = 52;
    avatar.tintColor = Color{0.6f, 0.65f, 0.75f, 1};
    avatar.pickingMode = PickingMode::Ignore;
    e.avatar = &avatar;
    auto& texts = profile.Add<Element>("ProfileTexts");
    texts.pickingMode = PickingMode::Ignore;
    e.name = &AddText(texts, "", "Name", 46, Color::White());
    auto& levelRow = texts.Add<Element>("LevelRow");
    levelRow.style.flexDirection = FlexDirection::Row;
    levelRow.style.direction = Direction::RightToLeft;
    levelRow.style.gap = 10;
    levelRow.pickingMode = PickingMode::Ignore;
    // The caption is a label of its own, so later code writes just the number into `e.level`.
    AddText(levelRow, "سطح", "LevelCaption", 36, Sand);
    e.level = &AddText(levelRow, "", "Level", 36, Sand);

    // The coin counter.
    auto& coins = bar.Add<Element>("Coins");
    coins.style.flexDirection = FlexDirection::Row;
    coins.style.alignItems = Align::Center;
    coins.style.gap = 14;
    coins.style.Padding(Px(14));
    coins.style.cornerRadius = 36;
    coins.style.backgroundColor = Color{0, 0, 0, 0.35f};
    e.coins = &coins;
    auto& icon = coins.Add<Image>("CoinIcon");
    icon.style.width = Px(64);
    icon.style.height = Px(64);
    icon.style.cornerRadius = 32;
    icon.tintColor = Coin;
    icon.pickingMode = PickingMode::Ignore;
    auto& amount = AddText(coins, "0", "CoinsText", 48, Color::White());
    // Keeps the number left to right whatever direction the bar passes down. The minimum width
    // stops the counter from shrinking when the amount has few digits.
    amount.style.direction = Direction::LeftToRight;
    amount.style.minWidth = Px(110);
    e.coinsText = &amount;
}

// Fills the home page with the play button, held 60 above the lower edge of the page by FlexEnd
// and the bottom padding. The page itself comes from BuildMenu and is only styled here.
void BuildGameTab(Element& page, MenuElements& e)
{
    page.style.justifyContent = Justify::FlexEnd;
    page.style.alignItems = Align::Center;
    page.style.paddingBottom = Px(60);
    auto& play = page.Add<Button>("", "StartMatchmakingButton");
    play.AddToClassList("primary-button");
    play.style.width = Px(520);
    play.style.height = Px(190);
    play.style.flexDirection = FlexDirection::Column;
    play.style.justifyContent = Justify::Center;
    play.style.alignItems = Align::Center;
    play.style.cornerRadius = 48;
    AddText(play, "بازی", "PlayCaption", 72, Color::White()).style.fontWeight = FontWeight::Bold;
    auto& fee = play.Add<Element>("EntryFee");
    fee.style.flexDirection = FlexDirection::Row;
    fee.style.alignItems = Align::Center;
    fee.style.gap = 10;
    // The fee row and its coin let presses through to the play button they sit on.
    fee.pickingMode = PickingMode::Ignore;
    auto& coin = fee.Add<Image>("EntryFeeCoin");
    coin.style.width = Px(40);
    coin.style.height = Px(40);
    coin.style.cornerRadius = 20;
    coin.tintColor = Coin;
    coin.pickingMode = PickingMode::Ignore;
    // Starts empty; the caller writes the entry fee through `e.entryFee`.
    auto& amount = AddText(fee, "", "EntryFeeText", 42, Color::White());
    amount.style.direction = Direction::LeftToRight;
    e.playButton = &play;
    e.entryFee = &amount;
}

// Adds one button per tab and then the shop's lock. The lock hangs on a button from the array, so
// the loop has to run first.
void BuildTabBar(Element& root, MenuElements& e)
{
    auto& bar = root.Add<Element>("TabBar");
    bar.style.position = Position::Absolute;
    bar.style.left = Px(0);
    bar.style.right = Px(0);
    bar.style.bottom = Px(0);
    bar.style.height = Px(TabBarHeight);
    bar.style.flexDirection = FlexDirection::Row;
    bar.style.direction = Direction::RightToLeft;
    bar.style.alignItems = Align::Stretch;
    bar.style.backgroundColor = Night;
    for (int i = 0; i < MenuTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The index ties caption, name and button together: i = 0 gives the first caption and the
        // name "DeckTabButton". MenuTabNames holds string views, so the name is copied into a
        // std::string before the suffix is appended.
        auto& button = bar.Add<Button>(TabCaptions[index], std::string(MenuTabNames[index]) + "TabButton");
        // A base width of 0 with equal growth shares the bar evenly between the tabs. Without the
        // zero width, longer captions would get wider buttons.
        button.style.flexGrow = 1;
        button.style.width = Px(0);
        button.style.fontSize = 32;
        button.style.whiteSpace = WhiteSpace::NoWrap;
        button.style.textAlign = TextAlign::Center;
        button.style.verticalAlign = VerticalAlign::Middle;
        button.style.color = Color::White();
        button.style.backgroundColor = Color{0, 0, 0, 0};
        e.tabButtons[index] = &button;
    }
    // The shop's lock, over its button until the user reaches the shop's level.
    auto& lock = e.tabButtons[1]->Add<Element>("ShopButtonLock");
    // The lock is attached to index 1, which is "Shop" in MenuTabNames. Reordering the tabs means
    // changing that index too.
    FillParent(lock);
    lock.style.backgroundColor = Color{0, 0, 0, 0.45f};
    lock.style.justifyContent = Justify::FlexStart;
    lock.style.alignItems = Align::FlexEnd;
    lock.style.display = Display::None;
    // The lock is purely visual: presses over it go to the shop button, whose handler has to
    // decide what a locked shop does.
    lock.pickingMode = PickingMode::Ignore;
    auto& mark = lock.Add<Element>("ShopLockMark");
    mark.style.width = Px(36);
    mark.style.height = Px(36);
    mark.style.Margin(Px(10));
    mark.style.cornerRadius = 8;
    mark.style.backgroundColor = Sand;
    mark.pickingMode = PickingMode::Ignore;
    e.shopButtonLock = &lock;
}

void BuildRatePanel(Element& root, MenuElements& e)
{
    // The shade is the outer element and the dialog its content. `e.ratePanel` gets the shade, so
    // showing or hiding it takes the dialog along.
    auto [shade, dialog] = AddShadedDialog(root, "GameRatePanel", "GameRateDialog", "از بازی لذت می‌بری؟");
    auto& text = dialog.Add<Label>("با امتیاز دادن به بازی از ما حمایت کن.", "RateText");
    text.style.fontSize = 44;
    text.style.textAlign = TextAlign::Center;
    text.style.color = Ink;
    e.rateButton = &dialog.Add<Button>("امتیاز می‌دهم", "RateButton");
    e.rateButton->AddToClassList("primary-button");
    e.rateNotNowButton = &dialog.Add<Button>("الان نه", "RateNotNowButton");
    e.rateNotNowButton->AddToClassList("secondary-button");
    e.rateNeverButton = &dialog.Add<Button>("دیگر نپرس", "RateDontShowAgainButton");
    e.rateNeverButton->AddToClassList("secondary-button");
    e.ratePanel = &shade;
}

} // namespace

// Returns plain pointers to elements that live in the tree under `root`; they are usable only as
// long as those elements exist.
MenuElements BuildMenu(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    MenuElements e;
    auto& menu = root.Add<Element>("MenuRoot");
    FillParent(menu);
    // The menu root spans the screen but ignores presses, as do the tab area and the pages, so
    // their empty space doesn't catch input.
    menu.pickingMode = PickingMode::Ignore;
    e.root = &menu;

    auto& tabs = menu.Add<Element>("Tabs");
    tabs.style.position = Position::Absolute;
    tabs.style.left = Px(0);
    tabs.style.right = Px(0);
    tabs.style.top = Px(TopBarHeight);
    tabs.style.bottom = Px(TabBarHeight);
    // Clips page content to the area between the bars.
    tabs.style.overflow = Overflow::Hidden;
    tabs.pickingMode = PickingMode::Ignore;
    for (int i = 0; i < MenuTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        auto& page = tabs.Add<Element>(std::string(MenuTabNames[index]) + "Tab");
        FillParent(page);
        page.pickingMode = PickingMode::Ignore;
        // Set for each tab, so no entry of `pages` is null after BuildMenu, including the pages
        // that are still empty.
        e.pages[index] = &page;
        // The other pages are filled by their panels' builders (Menu/MenuScene.cpp).
        if (MenuTabNames[index] == "Game")
            BuildGameTab(page, e);
    }

    // The bars come after the pages so that they lie above them.
    BuildTopBar(menu, e);
    BuildTabBar(menu, e);

    auto& dialogs = menu.Add<Element>("Dialogs");
    FillParent(dialogs);
    dialogs.pickingMode = PickingMode::Ignore;
    e.dialogs = &dialogs;
    // Added to the menu after the "Dialogs" layer rather than inside it, so the rating dialog lies
    // above whatever that layer holds.
    BuildRatePanel(menu, e);

    auto& console = menu.Add<Element>("DebugConsole");
    console.style.position = Position::Absolute;
    console.style.left = Px(20);
    console.style.right = Px(20);
    // Sits 20 above the tab bar: 170 + 20 = 190 from the bottom. The console starts hidden.
    console.style.bottom = Px(TabBarHeight + 20);
    console.style.height = Px(300);
    console.style.backgroundColor = Color{0, 0, 0, 0.75f};
    console.style.display = Display::None;
    AddText(console, "Debug console", "DebugConsoleTitle", 34, Color::White()).style.direction = Direction::LeftToRight;
    e.debugConsole = &console;

    auto& connecting = menu.Add<Element>("ConnectingPanel");
    // The cover is the last child and opaque, and it isn't hidden here, so it conceals the menu
    // from the first frame. The caller has to hide it once the connection is ready. It keeps its
    // default picking mode, unlike the containers above.
    FillParent(connecting);
    connecting.style.backgroundColor = Color{0.09f, 0.13f, 0.24f, 1};
    connecting.style.justifyContent = Justify::Center;
    connecting.style.alignItems = Align::Center;
    AddText(connecting, "در حال اتصال…", "ConnectingText", 56, Sand);
    e.connectingPanel = &connecting;
    return e;
}

} // namespace Content::Layouts
