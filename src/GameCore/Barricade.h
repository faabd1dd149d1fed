#pragma once
// A barricade laid by a card: it stops tanks until it is shot, and never comes back.

#include "GameCore/ThingState.h"

#include <memory>

namespace GameCore {

class GameBoard;
class Tile;

namespace Shared::DTO {
struct BarricadeData;
} // namespace Shared::DTO

class Barricade final : public DamageableState,
                        public std::enable_shared_from_this<Barricade> {
public:
    // Draws its id from the board's counter.
    Barricade(GameCore::GameBoard& gameBoard, const Tile& tile);

    void OnDamage(int damage, IThing* source) override;
    void Destroy() override;

    [[nodiscard]] Shared::DTO::BarricadeData GetData() const;

    GameCore::GameBoard* GameBoard = nullptr; // not owned
};

} // namespace GameCore
