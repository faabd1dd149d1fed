#pragma once
// Handlers of the leaderboards. A null Leaderboards list is meaningful (no leaderboard is running)
// and reaches the panel as null.

#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "Link/Listeners/PanelListener.h"

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e50": the running leaderboards, maybe with a page to show at once.
class GetActiveLeaderboards final
    : public PanelListener<GetActiveLeaderboards, DTO::GetActiveLeaderboardsResponseDto, Targets::ILeaderboardPanel,
                           &Targets::IMenu::LeaderboardPanel, &Targets::ILeaderboardPanel::OnGetActiveLeaderboards> {
public:
    void Config() override { Name = ListenerKeys::GetActiveLeaderboards; }
};

// "e51": one page of a leaderboard.
class GetLeaderboard final
    : public PanelListener<GetLeaderboard, DTO::LeaderboardResponseDto, Targets::ILeaderboardPanel,
                           &Targets::IMenu::LeaderboardPanel, &Targets::ILeaderboardPanel::LoadLeaderboard> {
public:
    void Config() override { Name = ListenerKeys::GetLeaderboard; }
};

} // namespace Listeners
