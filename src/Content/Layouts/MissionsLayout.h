#pragma once
// The Missions tab's page and its rows, and the mark on the tab's button.
//
// BuildMissionsPage fills the tab's page: the heading, the reset countdown ("ResetTime": the text
// "ResetTimeText" over its outline copy "ResetTimeTextStroke"), the loading line
// "MissionsLoading" and the scrolled list "MissionsContainer". BuildMissionRow makes one row
// ("MissionItem"): its description, its reward (coin icon, amount over its outline copy), its
// progress bar with the "2/3" text over it, and the claim button "ClaimButton" in its glow
// "ClaimEffect", or once claimed the words "ClaimedMark".

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

struct MissionsPageElements {
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* missionsContainer = nullptr;
    Engine::UI::Label* resetTimeText = nullptr;
    Engine::UI::Label* resetTimeTextStroke = nullptr;
};

struct MissionRowElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* description = nullptr;
    Engine::UI::Label* progressText = nullptr;
    Engine::UI::Label* rewardAmountText = nullptr;
    Engine::UI::Label* rewardAmountTextStroke = nullptr;
    Engine::UI::Image* progressFill = nullptr;
    Engine::UI::Image* rewardIcon = nullptr;
    Engine::UI::Button* claimButton = nullptr;
    Engine::UI::Element* claimEffect = nullptr;
    Engine::UI::Element* claimedMark = nullptr;
};

MissionsPageElements BuildMissionsPage(Engine::UI::Element& page);
MissionRowElements BuildMissionRow(Engine::UI::Element& parent);

} // namespace Content::Layouts
