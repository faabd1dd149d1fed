#pragma once
// The roll panel and the bridge from the match controller to the dice thrower.
//
// The panel is the area of the screen where the local user swipes to throw: shown (with its
// Persian hint in the seat's colour) while a throw is allowed, hidden otherwise. Its pointer down,
// up and leave events are the thrower's swipe events. The controller reaches it through the
// DiceManager slot (Match/Targets/Dice.h).

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Match/Targets/Dice.h"

#include <memory>
#include <optional>
#include <vector>

class DiceRoller;

namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI

namespace Match {
class ScreenCanvas;
}

namespace Managers {

class DiceManager final : public Engine::Core::Component, public Match::Targets::IDiceManager {
public:
    DiceManager();
    ~DiceManager() override;

    // Set when it wakes; cleared when it is destroyed.
    static inline Engine::Core::LiveInstance<DiceManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Set in the scene: the panel lives in `canvas`'s document.
    Engine::Core::Ref<Match::ScreenCanvas> canvas;
    Engine::UI::Element* diceRollPanel = nullptr;
    Engine::UI::Label* diceRollPanelText = nullptr;
    Engine::Core::Ref<DiceRoller> diceRoller;

    void EnableRollButton(Engine::Core::Color color) override;
    void DisableRollButton() override;
    void RollDice(std::optional<int> dice1, std::optional<int> dice2) override;

    [[nodiscard]] bool RollPanelShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    std::vector<Engine::Core::Subscription> subscriptions;
    std::unique_ptr<Match::Targets::DiceManager::Registration> registration;
};

} // namespace Managers
