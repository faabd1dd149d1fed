#pragma once
// One seat of the game scene: the presentation's picture of a participant (index, id, name,
// colour, laps), its tank view and its drone view. Four live in the scene, index = seat; the
// match controller initialises those that take part at each match start and marks the local
// user's seat UnderControl.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/DTO/PieceData.h"
#include "GameCore/Shared/Enums.h"

#include <string>

namespace Views {
class TankView;
class DroneView;
class TileView;
} // namespace Views

namespace Managers {

class PlayerViewManager final : public Engine::Core::Component {
public:
    int Index = 0;
    std::string Id;
    std::string Name;
    GameCore::Shared::PlayerColor Color = GameCore::Shared::PlayerColor::Red;
    Engine::Core::Color ColorRGB = Engine::Core::Color::White();
    int TotalCycles = 0;
    // The seat's tank; reads as none while the seat has no tank, and once its view is destroyed.
    Engine::Core::Ref<Views::TankView> Piece;
    Engine::Core::Ref<Views::DroneView> DroneView;
    bool UnderControl = false;
    bool IsInGame = false;

    // The colour of a seat colour, opaque. Fails with Utilities::ArgumentOutOfRange outside 1..4.
    [[nodiscard]] static Engine::Core::Color ColorOf(GameCore::Shared::PlayerColor color);

    // Takes the seat's index, id, name and colour from the record and creates its drone. A colour
    // outside 1..4 fails (Utilities::ArgumentOutOfRange) before anything else is set beyond the
    // record's own fields. UnderControl, Piece and TotalCycles are left as they are.
    void Initialize(const GameCore::Shared::DTO::PlayerData& player);
    // Creates the seat's tank (at the first tile) and drops it onto `tile`.
    void CreatePiece(const GameCore::Shared::DTO::PieceData& piece, Views::TileView& tile);
};

} // namespace Managers
