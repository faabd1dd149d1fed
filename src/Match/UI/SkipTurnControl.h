#pragma once
// The scene's skip-turn control: the object the display switches with SetSkipTurnButtonActive.
// While its object is active it shows the footer's skip button, whose press skips the turn and
// hides the button again.

#include "Engine/Core/GameObject.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/SeatPanels.h"

namespace UI {

class SkipTurnControl final : public Engine::Core::Component {
public:
    NewUIManager* display = nullptr;

protected:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown) const
    {
        if (display != nullptr)
            if (auto* footer = display->SelfProfile())
                footer->SetSkipTurnButtonActive(shown);
    }
};

} // namespace UI
