#pragma once
// The matchmaking wait: a timer counting the seconds of real time since the panel was shown
// ("mm:ss", the minutes wrapping after 59), a tip, and a fade-in. The controller shows it with
// the "e2" reply and hides it with the cancel reply; the match start unloads the menu with it.
//
// The timer runs on unscaled time: a slowed or paused game clock does not slow the wait.

#include "Engine/Core/GameObject.h"
#include "Menu/MenuPanelSlots.h"

#include <string>

namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI

namespace UI {

class MatchmakingPanel final : public Engine::Core::Component, public Menu::IMatchmakingPanel {
public:
    static constexpr float FadeInSeconds = 0.4f;

    // Set with the scene.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* timerText = nullptr;
    Engine::UI::Label* tipText = nullptr;

    void SetTip(const std::string& tip) override;
    void ShowPanel() override;
    void HidePanel() override;
    [[nodiscard]] bool IsShown() const override;

    // "mm:ss" of whole seconds.
    [[nodiscard]] static std::string FormatTime(int seconds);

protected:
    void Update() override;

private:
    int _currentTime = 0;
    double shownAt = 0;
    bool timing = false;
};

} // namespace UI
