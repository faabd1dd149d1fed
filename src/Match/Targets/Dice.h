#pragma once
// The dice thrower: the roll panel (DiceManager) and the dice on the board (DiceRoller).

#include "Engine/Core/Math.h"
#include "Match/Targets/Slot.h"

#include <optional>

namespace Match::Targets {

class IDiceManager {
public:
    virtual ~IDiceManager() = default;
    // Shows the roll panel, its text in `color`; does nothing once the match has ended.
    virtual void EnableRollButton(Engine::Core::Color color) = 0;
    virtual void DisableRollButton() = 0;
    // Replays the throw with the announced values; a die that was not thrown has no value.
    virtual void RollDice(std::optional<int> dice1, std::optional<int> dice2) = 0;
};

class IDiceRoller {
public:
    virtual ~IDiceRoller() = default;
    virtual void HideDices() = 0;
    // Stops the outline flashing of die `index` (0 or 1).
    virtual void DisableDiceFlashing(int index) = 0;
    // The roll request of the current throw has left (set by the controller, cleared by the panel).
    bool RequestSent = false;
};

using DiceManager = Slot<IDiceManager>;
using DiceRoller = Slot<IDiceRoller>;

} // namespace Match::Targets
