#include "GameCore/Barricade.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

#include <utility>

namespace GameCore {

Barricade::Barricade(GameCore::GameBoard& gameBoard, const Tile& tile)
    : DamageableState(tile.Index(), gameBoard.NewId(), 1, 1), GameBoard(&gameBoard)
{
}

void Barricade::OnDamage(int damage, IThing*)
{
    // Only prize boxes record their hits; a barricade shows its destruction alone.
    LoseHealth(damage);
}

void Barricade::Destroy()
{
    const auto keepAlive = weak_from_this().lock();
    Shared::Models::RoundActions::DestructibleDestroyData destroyed;
    // A barricade has no wait of its own; it shares the crystal's.
    destroyed.WaitTime = GameBoard->GameSettings->CrystalDestroyWaitTime;
    destroyed.DestructibleId = id;
    GameBoard->AddRoundAction(std::move(destroyed));
    GameBoard->RemoveThing(*this);
}

Shared::DTO::BarricadeData Barricade::GetData() const
{
    Shared::DTO::BarricadeData data;
    data.Id = id;
    data.Index = index;
    return data;
}

} // namespace GameCore
