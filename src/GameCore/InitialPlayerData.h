#pragma once
// The description of one participant handed to a new match board.

#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/Models/Enums.h"

#include <string>
#include <vector>

namespace GameCore {

struct InitialPlayerData {
    std::string Id; // "0" to "3" in local matches
    std::string Name;
    Shared::PlayerColor Color = Shared::PlayerColor::Red;
    Shared::DroneViewType DroneViewType = Shared::DroneViewType::Drone1;
    // The cards it brings, in deck order.
    std::vector<Shared::Models::CardId> Cards;
    bool Ai = false;
};

} // namespace GameCore
