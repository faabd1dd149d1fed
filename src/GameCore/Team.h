#pragma once
// One of the two teams of a match. The board names both and links each player to the team at
// position (seat mod 2); it does not fill `Players`.

#include <string>
#include <vector>

namespace GameCore {

class Player;

struct Team {
    std::string Name;
    std::vector<Player*> Players; // not owned
};

} // namespace GameCore
