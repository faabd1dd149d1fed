/*
 * Opens a prize box when it is destroyed. OnDamage remembers the shooting tank before passing the
 * hit on, and Destroy uses it to find the opener, whose luck affects the draw. Destroy settles the
 * contents first, then creates the items, updates the streak, puts the items on the tile, records
 * the drop and the destruction, and finally hands the box over for respawning.
 */
#include "GameCore/PrizeBox.h"

#include "GameCore/Claimables.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"
#include "Engine/Core/Utilities/Utils.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace GameCore {

namespace RA = Shared::Models::RoundActions;

PrizeBox::PrizeBox(GameCore::GameBoard& gameBoard, const Tile& tile)
    : DamageableState(tile.Index(), gameBoard.NewId(), 1, 1), GameBoard(&gameBoard)
{
}

void PrizeBox::OnDamage(int damage, IThing* source)
{
    // Held weakly, so the box does not prolong the tank's life. A hit without a tank clears the
    // earlier shooter, and the opening then counts for nobody's luck.
    if (Piece* tank = source != nullptr ? source->AsTank() : nullptr)
        LastHitByPiece = tank->weak_from_this();
    else
        LastHitByPiece.reset();
    RA::DamageableDamageData hit;
    hit.DamageableId = id;
    TakeHit(*GameBoard, damage, std::move(hit));
}

void PrizeBox::Destroy()
{
    GameCore::GameBoard& board = *GameBoard;
    const auto& settings = *board.GameSettings;
    Tile& tile = board.TileAt(index);
    // Null when the shooter no longer exists; the box still opens, with the ordinary minimum.
    const auto shooter = LastHitByPiece.lock();
    GameCore::Player* opener = shooter ? shooter->Player : nullptr;

    // Everything that can fail (the draw, an item kind the rules do not know, a bad count range)
    // happens before the box changes anything.
    const bool unlucky = opener != nullptr && opener->UnluckyStreak >= 2;
    const unsigned minimumGems = unlucky ? Shared::PrizeBoxDropManager::UnluckyMinimumPrizeGems
                                         : Shared::PrizeBoxDropManager::OrdinaryMinimumPrizeGems;
    // The draw takes place even when a scripted drop replaces its result below.
    std::vector<Shared::DropClaimable> drop = settings.PrizeBoxDrops.GetRandomDrop(minimumGems).Claimables;
    auto& scenario = board.Level->Scenario;
    const bool scripted = scenario.has_value() && !scenario->PrizeBoxDrops.empty();
    if (scripted)
        drop = scenario->PrizeBoxDrops.front().Claimables;
    std::vector<std::pair<Shared::ClaimableType, int>> counts;
    for (const auto& kind : drop) {
        if (kind.Type != Shared::ClaimableType::Gem && kind.Type != Shared::ClaimableType::Health)
            throw std::out_of_range("prize box drop: item kind " + std::to_string(static_cast<int>(kind.Type)) +
                                    " is neither a gem nor a health item");
        counts.emplace_back(kind.Type, Utilities::Utils::Random(kind.Min, kind.Max));
    }

    IsOpened = true;
    if (unlucky)
        opener->UnluckyStreak = 0;
    // Scripted drops are used up from the front, one per opened box, until the random draw takes
    // over.
    if (scripted)
        scenario->PrizeBoxDrops.erase(scenario->PrizeBoxDrops.begin());

    ClaimableItems.clear();
    int total = 0;
    // A negative count adds nothing here and makes no items in the loop below.
    for (const auto& kind : counts)
        total += std::max(kind.second, 0);
    ClaimableItems.reserve(static_cast<std::size_t>(std::max(total, 1)));
    int gems = 0;
    for (const auto& [type, count] : counts) {
        for (int i = 0; i < count; ++i) {
            if (type == Shared::ClaimableType::Gem) {
                ClaimableItems.push_back(MakeItem<Gem>(board, tile));
                ++gems;
            } else {
                ClaimableItems.push_back(MakeItem<GameCore::Health>(board, tile));
            }
        }
    }
    // A box is never left empty: when the counts yield no item, one gem is added, and it counts
    // towards the luck test.
    if (ClaimableItems.empty()) {
        ClaimableItems.push_back(MakeItem<Gem>(board, tile));
        ++gems;
    }

    // Fewer gems than 8 plus half the opener's level counts as bad luck: 2 g < 16 + level, exactly.
    if (opener != nullptr) {
        // At level 1 the limit is 17, so 8 gems (16) are bad luck and 9 (18) are not. After an
        // unlucky opening the streak was reset above, so it can restart at 1 here.
        if (2LL * gems < 16LL + opener->Level)
            ++opener->UnluckyStreak;
        else
            opener->UnluckyStreak = 0;
    }

    RA::ClaimablesDroppedData dropped;
    dropped.TileIndex = index;
    dropped.Claimables.reserve(ClaimableItems.size());
    for (const auto& item : ClaimableItems) {
        tile.Claimables.push_back(item);
        dropped.Claimables.push_back(item->GetData());
    }
    board.AddRoundAction(std::move(dropped));
    RA::DestructibleDestroyData destroyed;
    destroyed.WaitTime = settings.PrizeBoxDestroyWaitTime;
    destroyed.DestructibleId = id;
    board.AddRoundAction(std::move(destroyed));

    // Keeps the box alive while RemoveThing drops the board's references.
    const auto self = shared_from_this();
    board.AddDestroyedRespawnable(self, index, settings.PrizeBoxesRespawnAfterRounds);
    board.RemoveThing(*this);
}

Shared::DTO::PrizeData PrizeBox::GetData() const
{
    Shared::DTO::PrizeData data;
    data.Id = id;
    data.Index = index;
    data.Type = Shared::PrizeType::PrizeBox;
    data.Amount = 0;
    return data;
}

} // namespace GameCore
