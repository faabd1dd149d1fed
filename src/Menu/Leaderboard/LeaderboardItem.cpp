/*
 * Writes a player's values into the elements of one row and turns a tap into a profile request.
 * Bind has to run before the setters have anything to write to, and each setter skips an element
 * that is null. SetUserId only stores the text; it is parsed when a tap comes.
 */
#include "Menu/Leaderboard/LeaderboardItem.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/Models/RewardTexts.h"
#include "Menu/MenuManager.h"

namespace Menu::Leaderboard {

// The click handler captures this, so a bound row must stay at its address.
void LeaderboardItem::Bind(const Content::Layouts::LeaderboardRowElements& elements)
{
    root = elements.root;
    rankText = elements.rankText;
    nameText = elements.nameText;
    scoreText = elements.scoreText;
    scoreIconImage = elements.scoreIconImage;
    rankFieldImage = elements.rankFieldImage;
    if (root != nullptr)
        click = root->Clicked.Subscribe([this] { OnClick(); });
}

std::string LeaderboardItem::RankText(int rank) { return rank == NoRank ? "#--" : "#" + std::to_string(rank); }

Engine::Core::Color LeaderboardItem::RankColor(int rank)
{
    switch (rank) {
    case 1: return FirstColor;
    case 2: return SecondColor;
    case 3: return ThirdColor;
    default: return PlainColor;
    }
}

void LeaderboardItem::SetName(const std::string& playerName)
{
    if (nameText != nullptr)
        nameText->text = playerName;
}

void LeaderboardItem::SetScore(int score)
{
    if (scoreText != nullptr)
        scoreText->text = std::to_string(score);
}

void LeaderboardItem::SetScoreIcon(const Engine::UI::Sprite& sprite)
{
    if (scoreIconImage != nullptr)
        scoreIconImage->sprite = sprite;
}

// Rank 2 shows "#2" on the silver field; NoRank shows "#--" on the plain one.
void LeaderboardItem::SetRank(int rank)
{
    if (rankText != nullptr)
        rankText->text = RankText(rank);
    if (rankFieldImage != nullptr)
        rankFieldImage->tintColor = RankColor(rank);
}

void LeaderboardItem::SetUserId(std::optional<std::string> id) { _userId = std::move(id); }

void LeaderboardItem::OnClick()
{
    if (!_userId)
        return;
    const auto userId = GameCore::Shared::Models::RewardTexts::ReadUserId(*_userId);
    if (!userId)
        return;
    // After a tap at 10.0 s, one at 11.5 s is ignored and one at 12.0 s counts again. Ignored taps
    // leave the stored time alone, so steady tapping does not prolong the wait.
    const double now = Engine::Core::Time::unscaledTime;
    if (_lastProfileClickTime && now - *_lastProfileClickTime < ProfileClickGuardSeconds)
        return;
    _lastProfileClickTime = now;
    if (auto* menu = MenuManager::Instance.Get())
        if (menu->profileView != nullptr)
            menu->profileView->LoadProfile(*userId);
}

} // namespace Menu::Leaderboard
