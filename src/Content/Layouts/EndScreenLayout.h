#pragma once
// The end screen and the match popups.
//
// BuildEndScreen: "EndPanel" over the whole screen with one row per possible player ("Player0" to
// "Player3", each with "Avatar", "Name" and "Name2" (the name's shadow)), the score and coin
// frames ("ScoreFrame" / "Score", "CoinsFrame" / "Coins", hidden until an amount arrives), the
// lootbox frame ("LootboxFrame" / "Lootbox") and "ExitButton". BuildPopup: one popup banner with
// its tinted "Background" and its "Text"; with a gem area ("GemsArea" / "Gems") for the time-out.

#include <array>
#include <string_view>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

inline constexpr int EndScreenRows = 4;

struct EndScreenElements {
    struct Row {
        Engine::UI::Element* entry = nullptr;
        Engine::UI::Label* name = nullptr;
        Engine::UI::Label* name2 = nullptr;
        Engine::UI::Image* avatar = nullptr;
    };
    Engine::UI::Element* panel = nullptr;
    std::array<Row, EndScreenRows> rows{};
    Engine::UI::Label* score = nullptr;
    Engine::UI::Label* coins = nullptr;
    Engine::UI::Image* lootbox = nullptr;
    Engine::UI::Button* exit = nullptr;
};

struct PopupElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* background = nullptr;
    Engine::UI::Label* text = nullptr;
    Engine::UI::Element* gemsArea = nullptr;
    Engine::UI::Label* gems = nullptr;
};

EndScreenElements BuildEndScreen(Engine::UI::Element& root);
// A banner across the screen at `top` saying `text`; `withGems` adds the gem area.
PopupElements BuildPopup(Engine::UI::Element& root, std::string_view name, std::string_view text, float top,
                         bool withGems);

} // namespace Content::Layouts
