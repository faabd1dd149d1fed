#pragma once
// The short match popups tinted in a seat's colour: an extra round, a blocked move, a skipped turn,
// an extra lap (GameNotificationPopup), and a turn time-out with its gem penalty
// (TimeoutNotificationPopup).
//
// A popup is an element of a UI document that its animation clip plays on while it is shown; it
// switches itself off when the clip has played. Shown again while it is on, it takes the new
// colour and plays the clip from the start, and the earlier switch-off is dropped: a popup never
// vanishes in the middle of the clip it was just asked to show.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Match/Targets/EndScreen.h"

#include <optional>

namespace Engine::Scene {
class Animation;
}
namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace UI {

class GameNotificationPopup : public Engine::Core::Component, public Match::Targets::IGameNotificationPopup {
public:
    GameNotificationPopup();
    ~GameNotificationPopup() override;

    // Set in the scene: the popup's element, its animation (the clip it plays automatically) and
    // the picture tinted in the seat's colour; which popup of the match it is.
    Engine::UI::Element* root = nullptr;
    Engine::Scene::Animation* animationComponent = nullptr;
    Engine::UI::Image* backgroundImage = nullptr;
    Match::Targets::Popup role = Match::Targets::Popup::ExtraRound;

    void Show(Engine::Core::Color color) override;
    [[nodiscard]] bool IsOn() const;
    // Seconds the popup stays on: its clip's length.
    [[nodiscard]] float ClipLength() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Switches on, tints and plays; schedules the switch-off.
    void ShowFor(Engine::Core::Color color);

private:
    Engine::Core::RoutineHandle switchOff;
    std::optional<Match::Targets::ExtraRoundPopup::Registration> extraRound;
    std::optional<Match::Targets::BlockedPopup::Registration> blocked;
    std::optional<Match::Targets::SkippedPopup::Registration> skipped;
    std::optional<Match::Targets::ExtraCyclePopup::Registration> extraCycle;
};

class TimeoutNotificationPopup final : public GameNotificationPopup, public Match::Targets::ITimeoutNotificationPopup {
public:
    TimeoutNotificationPopup();
    ~TimeoutNotificationPopup() override;

    Engine::UI::Element* gemsArea = nullptr;
    Engine::UI::Label* gemsText = nullptr;

    // The gems area shows only for a penalty above 0, reading "-{0}".
    void Show(Engine::Core::Color color, int penalty) override;
    using GameNotificationPopup::Show;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<Match::Targets::TimesUpPopup::Registration> timesUp;
};

} // namespace UI
