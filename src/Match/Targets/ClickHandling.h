#pragma once
// The tap handling of tiles and dice (ClickManager).

#include "Match/Targets/Slot.h"

namespace Match::Targets {

class IClickManager {
public:
    virtual ~IClickManager() = default;
    virtual void EnableClickDetection() = 0;
    virtual void DisableClickDetection() = 0;
};

using ClickManager = Slot<IClickManager>;

} // namespace Match::Targets
