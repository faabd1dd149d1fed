#pragma once
// The tutorial overlay (Tutorial.TutorialManager): inactive unless the match is the tutorial.

#include "Match/Targets/Slot.h"

namespace Match::Targets {

class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    // Switches the overlay's object on or off.
    virtual void SetActive(bool active) = 0;
    // Right after the local "Tutorial" match is created and the overlay switched on, before the
    // match starts.
    virtual void Initialize() = 0;
};

using TutorialManager = Slot<ITutorialManager>;

} // namespace Match::Targets
