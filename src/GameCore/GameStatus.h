/*
 * Names the three phases of a match in ascending numeric order.
 */
#pragma once

namespace GameCore {

enum class GameStatus { Initialized = 0, Started = 1, Ended = 2 };

} // namespace GameCore
