#pragma once
// The menu scene's screen, drawn over the demo match that plays behind it.
//
// BuildMenu: "MenuRoot" over the whole screen with the top bar ("TopBar": the badge "Profile"
// with "Avatar", "Name", "Level" and its ring "LevelRing"; the coin counter "Coins" with
// "CoinsText"), the tab pages under "Tabs" (one per tab, in the tab order, each filling the area
// between the bars; the home page "GameTab" holds the play button "StartMatchmakingButton" with
// its fee "EntryFeeText" and the estimate line for matchmaking), the bottom bar "TabBar" with
// one button per tab ("DeckTabButton" ... "MissionsTabButton"; the shop's with its lock
// "ShopButtonLock"), the layer for dialogs "Dialogs", the rating dialog "GameRatePanel", the
// debug console "DebugConsole" and the cover "ConnectingPanel".

#include <array>
#include <string_view>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

inline constexpr int MenuTabCount = 7;
// The tabs in their order: the names of their pages and buttons start with these.
inline constexpr std::array<std::string_view, MenuTabCount> MenuTabNames{"Deck",  "Shop",        "CoinShop", "Game",
                                                                         "Chat",  "Leaderboard", "Missions"};

struct MenuElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* profile = nullptr;
    Engine::UI::Image* avatar = nullptr;
    Engine::UI::Label* name = nullptr;
    Engine::UI::Label* level = nullptr;
    Engine::UI::Image* levelRing = nullptr;
    Engine::UI::Element* coins = nullptr;
    Engine::UI::Label* coinsText = nullptr;
    std::array<Engine::UI::Element*, MenuTabCount> pages{};
    std::array<Engine::UI::Button*, MenuTabCount> tabButtons{};
    Engine::UI::Button* playButton = nullptr;
    Engine::UI::Label* entryFee = nullptr;
    Engine::UI::Element* shopButtonLock = nullptr;
    Engine::UI::Element* dialogs = nullptr;
    Engine::UI::Element* ratePanel = nullptr;
    Engine::UI::Button* rateButton = nullptr;
    Engine::UI::Button* rateNotNowButton = nullptr;
    Engine::UI::Button* rateNeverButton = nullptr;
    Engine::UI::Element* debugConsole = nullptr;
    Engine::UI::Element* connectingPanel = nullptr;
};

MenuElements BuildMenu(Engine::UI::Element& root);

} // namespace Content::Layouts
