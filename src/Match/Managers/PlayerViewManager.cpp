/*
 * Fills a seat from the match record and has the object registry build its drone and tank; without
 * a live registry both factory steps are skipped silently, leaving the seat without those views.
 */
#include "Match/Managers/PlayerViewManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"

#include <array>

namespace Managers {

Engine::Core::Color PlayerViewManager::ColorOf(GameCore::Shared::PlayerColor color)
{
    static constexpr std::array<Engine::Core::Color, 4> colors{{
        {255 / 255.0f, 84 / 255.0f, 84 / 255.0f, 1},
        {80 / 255.0f, 160 / 255.0f, 220 / 255.0f, 1},
        {80 / 255.0f, 220 / 255.0f, 90 / 255.0f, 1},
        {220 / 255.0f, 145 / 255.0f, 35 / 255.0f, 1},
    }};
    // The enum starts at 1 and the table at 0, so value 3 reads colors[2]; 0 and 5 both fail here.
    const int value = static_cast<int>(color);
    if (value < 1 || value > 4)
        throw Utilities::ArgumentOutOfRange("color", "Specified argument was out of the range of valid values.");
    return colors[static_cast<std::size_t>(value - 1)];
}

void PlayerViewManager::Initialize(const GameCore::Shared::DTO::PlayerData& player)
{
    Index = player.Index;
    Id = player.Id;
    Name = player.Name;
    Color = player.Color;
    ColorRGB = ColorOf(player.Color);
    IsInGame = true;
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        DroneView = &registry->CreateDrone(player.Drone.Id, *this, player.Drone.Type);
}

void PlayerViewManager::CreatePiece(const GameCore::Shared::DTO::PieceData& piece, Views::TileView& tile)
{
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (registry == nullptr)
        return;
    Views::TankView& tank = registry->CreateTank(piece, *this);
    // The seat holds the tank before the drop starts, and the drop runs among the tank's own
    // tasks, so this call returns without awaiting it.
    Piece = &tank;
    tank.Tasks().Spawn(tank.Spawn(&tile));
}

} // namespace Managers
