#pragma once
// Development aids of the game scene, always on: hold K for ten times the game speed; S (on
// release) ends the current round of a local match at once; a slide-out panel with its buttons
// (toggle, reset to the start-up scene). Only the first matching key rule acts in a frame.

#include "Engine/Core/GameObject.h"

namespace Engine::UI {
class Element;
}

class DevelopmentTools final : public Engine::Core::Component {
public:
    static constexpr float FastTimeScale = 10;
    // The skip sets the current player's pause time to this, so a round of up to 120 s ends at once.
    static constexpr float SkipPauseTime = -120;

    Engine::UI::Element* developmentPanel = nullptr;
    float openPanelSizeX = 240;

    void TogglePanelActive();
    // Loads the start-up scene ("Connection").
    void ResetGame();

    [[nodiscard]] bool PanelActive() const { return _panelActive; }

protected:
    void Start() override;
    void Update() override;

private:
    float _closePanelSizeX = 0;
    bool _panelActive = false;
};
