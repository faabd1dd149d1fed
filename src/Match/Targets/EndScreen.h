#pragma once
// The end screen (UI.EndMenu) and the match popups (UI.GameNotificationPopup,
// UI.TimeoutNotificationPopup). The scene holds five popups; each registers in the slot of its
// role.

#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/GameEndedData.h"
#include "Match/Targets/Slot.h"

namespace Match::Targets {

class IEndMenu {
public:
    virtual ~IEndMenu() = default;
    virtual void ShowMenu(const GameCore::Shared::DTO::GameEndedData& data) = 0;
    virtual void ShowRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data) = 0;
};

class IGameNotificationPopup {
public:
    virtual ~IGameNotificationPopup() = default;
    virtual void Show(Engine::Core::Color color) = 0;
};

class ITimeoutNotificationPopup {
public:
    virtual ~ITimeoutNotificationPopup() = default;
    // `penalty` gems lost; the gems area shows only above 0.
    virtual void Show(Engine::Core::Color color, int penalty) = 0;
};

enum class Popup { ExtraRound, Blocked, Skipped, ExtraCycle };

using EndMenu = Slot<IEndMenu>;
using ExtraRoundPopup = Slot<IGameNotificationPopup, Popup::ExtraRound>;
using BlockedPopup = Slot<IGameNotificationPopup, Popup::Blocked>;
using SkippedPopup = Slot<IGameNotificationPopup, Popup::Skipped>;
using ExtraCyclePopup = Slot<IGameNotificationPopup, Popup::ExtraCycle>;
using TimesUpPopup = Slot<ITimeoutNotificationPopup>;

} // namespace Match::Targets
