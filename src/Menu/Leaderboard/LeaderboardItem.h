#pragma once
// One row of a leaderboard: rank, name and score, the rank's field in gold, silver or bronze for
// the first three. A tap opens the player's profile.
//
// Points of attention:
// - The user id is the server's text: it is read through the one reader of reward texts, and a
//   row whose id is none or no number takes no tap.
// - A row opens the profile at most once in ProfileClickGuardSeconds (unscaled time); the first
//   tap always counts, however soon after the start of the app it comes.

#include "Content/Layouts/LeaderboardLayout.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/Style.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu::Leaderboard {

class LeaderboardItem {
public:
    static constexpr float ProfileClickGuardSeconds = 2;
    static constexpr Engine::Core::Color FirstColor{1, 0.7f, 0, 1};
    static constexpr Engine::Core::Color SecondColor{0.64f, 0.64f, 0.64f, 1};
    static constexpr Engine::Core::Color ThirdColor{0.64f, 0.41f, 0.25f, 1};
    static constexpr Engine::Core::Color PlainColor{0.36f, 0.54f, 0.66f, 1};
    // The rank of a user the board does not list.
    static constexpr int NoRank = -1;

    Engine::UI::Element* root = nullptr; // the tap target
    Engine::UI::Label* rankText = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* scoreText = nullptr;
    Engine::UI::Image* scoreIconImage = nullptr;
    Engine::UI::Image* rankFieldImage = nullptr;

    // Takes the row's elements, and its taps from now on.
    void Bind(const Content::Layouts::LeaderboardRowElements& elements);

    [[nodiscard]] static std::string RankText(int rank);
    [[nodiscard]] static Engine::Core::Color RankColor(int rank);

    void SetName(const std::string& playerName);
    void SetScore(int score);
    void SetScoreIcon(const Engine::UI::Sprite& sprite);
    void SetRank(int rank);
    void SetUserId(std::optional<std::string> id);
    void OnClick();

    [[nodiscard]] const std::optional<std::string>& UserId() const { return _userId; }

private:
    std::optional<std::string> _userId;
    std::optional<double> _lastProfileClickTime;
    Engine::Core::Subscription click;
};

} // namespace Menu::Leaderboard
