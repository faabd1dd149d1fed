#pragma once
// The kinds of item views lying on a tile.

namespace Views {

enum class ClaimableItemType { Gem = 0, Health = 1, Shield = 2 };

} // namespace Views
