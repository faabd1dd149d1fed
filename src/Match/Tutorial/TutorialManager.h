#pragma once
// The tutorial overlay: nine instruction panels laid over the local "Tutorial" match, advanced
// by the match's events and by the user's taps.
//
// The match controller switches the overlay's object on and calls Initialize right after it has
// made the tutorial board and before that board starts; from then until the match ends the
// overlay follows the controller's hub. Which panel follows which event:
//
//   server initialise        4 s later: panel 0 (the board waits on its 999 s start delay)
//   tap                      hides a tap-to-skip panel; on panel 0 it ends the start delay, on
//                            panel 5 it offers the roll (only on the local seat's turn)
//   dice roll available      0 -> 1; with six rounds played, 2 -> 4 with the roll held back
//   dice roll                1 hidden when one round has been played
//   round played             any damage: 6 -> 7 after 1 s; in the local seat's rounds only:
//                            2 -> 3 after 2 s at the sixth round, a lap 5 -> 6 and 7 -> 8, a
//                            destroyed tank 1 -> 2
//   turn change              to the local seat on panel 3: 4, the roll held back
//   card used                4 hidden (5 follows it)
//   match ended              "e29" sent, preference "tutorial" = 1, the overlay lets go
//
// Points of attention:
// - The object is inactive outside the tutorial match, so the slot is taken when the component
//   is made, not when it wakes: the controller must find it while it is still off.
// - The tutorial quickens every animation (GameSettings::GameSpeedMultiplier 0.84); the factor in
//   force before it comes back when the match ends or the overlay goes away, so later matches
//   play at their own speed. Records built meanwhile keep their times.
// - Delayed steps are this component's: they end with it and are not cancelled by later steps.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Match/Targets/Tutorial.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine::UI {
class Element;
}

namespace Tutorial {

// One instruction panel: shown while its object is on.
class TutorialPanel final : public Engine::Core::Component {
public:
    // The panel follows by itself when the one before it is hidden by HideCurrentPanel.
    bool showAfterPrevious = false;
    // A tap hides the panel.
    bool tapToSkip = false;
    // What the panel draws, in the overlay's document; shown exactly while the object is on.
    Engine::UI::Element* content = nullptr;

    void ShowPanel();
    void HidePanel();
    [[nodiscard]] bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetContentShown(bool shown);
};

class TutorialManager final : public Engine::Core::Component, public Match::Targets::ITutorialManager {
public:
    static constexpr float SpeedMultiplier = 0.84f;
    static constexpr int RoundTime = 600;
    static constexpr float StartingTime = 999;

    TutorialManager();
    ~TutorialManager() override;

    // The nine panels, index 0 to 8, set with the scene.
    std::vector<Engine::Core::Ref<TutorialPanel>> panels;

    void SetActive(bool active) override;
    void Initialize() override;
    void ShowPanel(int index);
    void HideCurrentPanel();
    void Dispose();

    // The panel last shown; -1 before the first.
    [[nodiscard]] int CurrentPanelIndex() const { return _currentPanelIndex; }
    [[nodiscard]] int RoundCount() const { return _roundCount; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void HandleOnServerInitialize(const GameCore::Shared::DTO::GameData& data);
    void HandleOnRoundPlayed(const GameCore::Shared::RoundActionTexts& data);
    void HandleOnDiceRollAvailable(const GameCore::Shared::DTO::DiceRollAvailableData& data);
    void HandleOnDiceRoll(const GameCore::Shared::DTO::DiceRollData& data);
    void HandleOnTurnChange(const GameCore::Shared::DTO::TurnChangeData& data);
    void HandleOnCardUsed(const GameCore::Shared::DTO::CardUsedData& data);
    void HandleOnGameEnded(const GameCore::Shared::DTO::GameEndedData& data);
    void OnTap();
    [[nodiscard]] TutorialPanel* Panel(int index) const;
    [[nodiscard]] static bool LocalSeatsRound();
    static void DisableRollButton();
    void RestoreSpeed();

    int _currentPanelIndex = -1;
    int _roundCount = 0;
    // The multiplier in force before Initialize, given back at the end.
    std::optional<float> speedBefore;
    Engine::Core::SubscriptionSet handlers;
    std::unique_ptr<Match::Targets::TutorialManager::Registration> registration;
};

} // namespace Tutorial
