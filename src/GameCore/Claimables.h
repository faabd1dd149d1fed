#pragma once
// The two kinds of item that lie on tiles: gems and health points. Dropped by destroyed tanks,
// prize boxes and crystals and by cards; claimed by the next tank that stops on their tile; gone
// after a number of turn changes.

#include "Engine/Core/SmallBlocks.h"
#include "GameCore/ThingState.h"
#include "GameCore/Shared/Enums.h"

#include <memory>
#include <utility>

namespace GameCore {

class GameBoard;
class Tile;

// What both item kinds share, including the turn-pass countdown.
class ClaimableItem : public IClaimable, public ThingState, public std::enable_shared_from_this<ClaimableItem> {
public:
    // Every item the rules create gives one gem or one health point and lives 99 turn changes.
    static constexpr int DefaultAmount = 1;
    static constexpr int DefaultLifeTime = 99;

    [[nodiscard]] GameCore::GameBoard* GameBoard() const override { return gameBoard; }
    void SetGameBoard(GameCore::GameBoard* board) override { gameBoard = board; }
    [[nodiscard]] int LifeTime() const override { return lifeTime; }
    void SetLifeTime(int value) override { lifeTime = value; }
    // One turn change: an item whose life runs out leaves its tile, with a ClaimableExpired record.
    void OnTurnPass() override;
    [[nodiscard]] Shared::DTO::ClaimableData GetData() const override;

    [[nodiscard]] Shared::ClaimableType Type() const { return type; }

    int Amount = 0;

protected:
    ClaimableItem(Shared::ClaimableType type, GameCore::GameBoard& gameBoard, const Tile& tile, int amount,
                  int lifeTime);

private:
    Shared::ClaimableType type;
    GameCore::GameBoard* gameBoard;
    int lifeTime;
};

class Gem final : public ClaimableItem {
public:
    Gem(GameCore::GameBoard& gameBoard, const Tile& tile, int amount = DefaultAmount, int lifeTime = DefaultLifeTime);
};

class Health final : public ClaimableItem {
public:
    Health(GameCore::GameBoard& gameBoard, const Tile& tile, int amount = DefaultAmount,
           int lifeTime = DefaultLifeTime);
};

// A new item of the given kind (Gem or Health). A broken box drops a dozen at once: their memory
// comes from Engine::Core::SmallBlocks.
template <class Item, class... Args>
[[nodiscard]] std::shared_ptr<Item> MakeItem(Args&&... args)
{
    return std::allocate_shared<Item>(Engine::Core::SmallBlocks::Allocator<Item>(), std::forward<Args>(args)...);
}

} // namespace GameCore
