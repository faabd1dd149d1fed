#pragma once
// The Leaderboard tab's page and its two templates.
//
// BuildLeaderboardPage fills the tab's page: the panel "LeaderboardPanelImage" (tinted with the
// board's colour) under the board view "LeaderboardView", which holds the row of board tabs
// "LeaderboardTabs", the board's title "LeaderboardTitleText" over its outline copy
// "LeaderboardTitleOutline", the prizes button "LeaderboardPrizesButton", the rows' frame
// "LeaderboardViewImage" (tinted with half the colour) around the scroll view "LeaderboardRows",
// and the user's own row "SelfLeaderboardItem" under it. "NoLeaderboards" says that no board runs;
// "LeaderboardLoading" covers the page while a request is out.
//
// BuildLeaderboardRow makes one row "LeaderboardItem": the rank in its field "RankField" /
// "RankText", the player's name "PlayerName", the score "ScoreText" with its icon "ScoreIcon".
// BuildLeaderboardTab makes one tab "LeaderboardTab": its background picture "TabImage" under
// the name "TabText" and its shadow copy "TabTextShadow".

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
class ScrollView;
} // namespace Engine::UI

namespace Content::Layouts {

struct LeaderboardRowElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* rankText = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* scoreText = nullptr;
    Engine::UI::Image* scoreIconImage = nullptr;
    Engine::UI::Image* rankFieldImage = nullptr;
};

struct LeaderboardTabElements {
    Engine::UI::Element* root = nullptr; // the tab's place and width, and its tap target
    Engine::UI::Image* image = nullptr;  // the background
    Engine::UI::Label* text1 = nullptr;
    Engine::UI::Label* text2 = nullptr;
};

struct LeaderboardElements {
    Engine::UI::Image* panelImage = nullptr;
    Engine::UI::Element* leaderboardView = nullptr;
    Engine::UI::Element* tabsParent = nullptr;
    Engine::UI::Label* titleText = nullptr;
    Engine::UI::Label* titleTextOutline = nullptr;
    Engine::UI::Button* prizesButton = nullptr;
    Engine::UI::Image* leaderboardViewImage = nullptr;
    Engine::UI::ScrollView* viewport = nullptr;
    LeaderboardRowElements selfRow;
    Engine::UI::Element* noLeaderboards = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
};

LeaderboardElements BuildLeaderboardPage(Engine::UI::Element& page);
LeaderboardRowElements BuildLeaderboardRow(Engine::UI::Element& parent);
LeaderboardTabElements BuildLeaderboardTab(Engine::UI::Element& parent);

} // namespace Content::Layouts
