#pragma once
// One board's tab above the rows: its name, its colour (full while active, halved while not) and
// its width (ActiveWidth while active, its own otherwise). A tap asks for that board.

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"

#include <string>

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu::Leaderboard {

class LeaderboardTab {
public:
    static constexpr float ActiveWidth = 300;
    // No width preference: the tab takes its own.
    static constexpr float NoPreference = -1;
    // The template's colours, kept for a board without a colour of its own.
    static constexpr Engine::Core::Color DefaultActiveColor{73.0f / 255, 123.0f / 255, 190.0f / 255, 1};

    Engine::UI::Label* text1 = nullptr;
    Engine::UI::Label* text2 = nullptr;
    Engine::UI::Image* image = nullptr;         // the background
    Engine::UI::Element* layoutElement = nullptr; // the tab's width, and its tap target
    Engine::Core::Color activeColor = DefaultActiveColor;
    Engine::Core::Color inactiveColor = Halved(DefaultActiveColor);

    // Takes the tab's taps from now on.
    void Bind();

    // Each channel halved; opaque.
    [[nodiscard]] static constexpr Engine::Core::Color Halved(Engine::Core::Color c) { return {c.r / 2, c.g / 2, c.b / 2, 1}; }

    [[nodiscard]] const std::string& Id() const { return id; }
    void SetId(std::string boardId) { id = std::move(boardId); }
    void SetText(const std::string& text);
    void SetColor(Engine::Core::Color color);
    void SetActive(bool active);
    void OnClick();

    [[nodiscard]] float PreferredWidth() const { return preferredWidth; }
    [[nodiscard]] bool Active() const { return active; }

private:
    std::string id;
    float preferredWidth = NoPreference;
    bool active = false;
    Engine::Core::Subscription click;
};

} // namespace Menu::Leaderboard
