/*
 * Numbers the leaderboard periods from 1, so zero matches none.
 */
#pragma once

namespace GameCore::Shared::Enums {

enum class LeaderboardPeriodType { Daily = 1, Weekly = 2, Monthly = 3, AllTime = 4 };

} // namespace GameCore::Shared::Enums
