#include "Menu/UI/MatchmakingPanel.h"

#include "Engine/Core/Time.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Label.h"

#include <cmath>
#include <cstdio>

namespace UI {

std::string MatchmakingPanel::FormatTime(int seconds)
{
    const int minutes = (seconds / 60) % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds % 60);
    return text;
}

void MatchmakingPanel::SetTip(const std::string& tip)
{
    if (tipText != nullptr)
        tipText->text = tip;
}

void MatchmakingPanel::ShowPanel()
{
    if (root == nullptr)
        return;
    root->style.display = Engine::UI::Display::Flex;
    // Each showing starts the wait from nothing.
    _currentTime = 0;
    shownAt = Engine::Core::Time::unscaledTime;
    timing = true;
    if (timerText != nullptr)
        timerText->text = FormatTime(0);
    Engine::UI::Element* panel = root;
    const auto target = Engine::Tween::TweenTarget::Tracked(panel, panel->LifeToken());
    Engine::Tween::Kill(target);
    panel->style.opacity = 0;
    Engine::Tween::To<float>(target, [panel] { return panel->style.opacity.value_or(1); },
                             [panel](float v) { panel->style.opacity = v; }, 1, FadeInSeconds);
}

void MatchmakingPanel::HidePanel()
{
    timing = false;
    if (root != nullptr)
        root->style.display = Engine::UI::Display::None;
}

bool MatchmakingPanel::IsShown() const { return root != nullptr && root->style.display != Engine::UI::Display::None; }

void MatchmakingPanel::Update()
{
    if (!timing)
        return;
    // Whole seconds since the showing, from the clock itself: summed frame times would drift.
    const int seconds = static_cast<int>(std::floor(Engine::Core::Time::unscaledTime - shownAt + 1e-6));
    if (seconds == _currentTime)
        return;
    _currentTime = seconds;
    if (timerText != nullptr)
        timerText->text = FormatTime(_currentTime);
}

} // namespace UI
