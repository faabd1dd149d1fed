/*
 * Charges the crystal as rounds close, notes who hit it last and turns its destruction into gems.
 * The charge scales a reward picked by the number of crystals destroyed so far. Destroy uses the
 * noted tank to choose between paying it and leaving the gems on the tile.
 */
#include "GameCore/Crystal.h"

#include "GameCore/Claimables.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace GameCore {

namespace RA = Shared::Models::RoundActions;

Crystal::Crystal(GameCore::GameBoard& gameBoard, const Tile& tile)
    : DamageableState(tile.Index(), gameBoard.NewId(), 1, 1), GameBoard(&gameBoard),
      Charge(gameBoard.GameSettings->CrystalStartingCharge)
{
}

void Crystal::OnRoundPass()
{
    // A charge that lands on exactly 1 stays in the active list, so later rounds end here without
    // a new record.
    if (std::fabs(Charge - 1.0f) < 0.001f)
        return;
    Charge += GameBoard->GameSettings->CrystalChargePerRound;
    // 0.9 plus 0.2 is cut to 1. GameBoard::CloseRound walks a copy of the active list, so leaving
    // it here does not disturb that walk.
    if (Charge > 1.0f) {
        Charge = 1.0f;
        GameBoard->RemoveActive(*this);
    }
    RA::CrystalChargeData charged;
    charged.CrystalId = id;
    charged.Charge = Charge;
    GameBoard->AddRoundAction(std::move(charged));
}

int Crystal::GemCount() const
{
    const auto& rewards = GameBoard->GameSettings->LevelCycleReward;
    if (rewards.empty())
        return 0;
    // Past the end of the list the last reward repeats: with rewards 2, 4, 6, five destroyed and a
    // charge of 0.4, 2.4 rounds up to 3 gems.
    const auto destroyed = static_cast<std::size_t>(std::max(GameBoard->CrystalDestroyCount, 0));
    const float reward = static_cast<float>(rewards[std::min(destroyed, rewards.size() - 1)]);
    return static_cast<int>(std::ceil(Charge * reward));
}

void Crystal::OnDamage(int damage, IThing* source)
{
    // Noted before the health is taken, so a destruction caused by this hit finds its own source.
    if (Piece* tank = source != nullptr ? source->AsTank() : nullptr)
        _lastDamageSource = tank->weak_from_this();
    else
        _lastDamageSource.reset();
    // Only prize boxes record their hits; the crystal shows its destruction alone.
    LoseHealth(damage);
}

void Crystal::Destroy()
{
    GameCore::GameBoard& board = *GameBoard;
    const auto& settings = *board.GameSettings;
    Tile& tile = board.TileAt(index);
    // Holds the crystal until the end of the method, even if the board drops its reference.
    const auto self = shared_from_this();

    IsOpened = true;
    // Counted before CrystalDestroyCount rises, so the first crystal pays the first reward.
    const int count = GemCount();
    std::vector<std::shared_ptr<IClaimable>> gems;
    gems.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        gems.push_back(MakeItem<Gem>(board, tile));

    RA::ClaimablesDroppedData dropped;
    dropped.TileIndex = index;
    dropped.Claimables.reserve(gems.size());
    for (const auto& gem : gems)
        dropped.Claimables.push_back(gem->GetData());
    board.AddRoundAction(std::move(dropped));
    RA::DestructibleDestroyData destroyed;
    destroyed.WaitTime = settings.CrystalDestroyWaitTime;
    destroyed.DestructibleId = id;
    board.AddRoundAction(std::move(destroyed));

    // The tank that broke it takes the gems at once (with its lap multiplier); an explosion leaves
    // them on the tile.
    if (const auto tank = _lastDamageSource.lock())
        tank->ClaimItems(gems);
    else
        tile.Claimables.insert(tile.Claimables.end(), gems.begin(), gems.end());

    // CloseRound lowers the wait before testing it, so 1 brings a crystal back at the next close
    // if its tile is free.
    board.AddDestroyedRespawnable(self, index, 1);
    ++board.CrystalDestroyCount;
    // A crystal that is gone charges no more.
    board.RemoveActive(*this);
    board.RemoveThing(*this);
}

Shared::DTO::PrizeData Crystal::GetData() const
{
    Shared::DTO::PrizeData data;
    data.Id = id;
    data.Index = index;
    data.Type = Shared::PrizeType::Crystal;
    data.Amount = GemCount();
    return data;
}

} // namespace GameCore
