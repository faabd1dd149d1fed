#pragma once
// A seat's state in a match. The board creates and owns it; the other rules read and change its
// fields directly.

#include "Engine/Core/Clock.h"
#include "GameCore/Card.h"
#include "GameCore/Drone.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/Models/Enums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameCore {

class GameBoard;
class Piece;
struct Team;

namespace Shared::DTO {
struct PlayerData;
} // namespace Shared::DTO

class Player {
public:
    // Level 1, RoundTime from the board's settings.
    explicit Player(GameCore::GameBoard& gameBoard);

    std::string Id;
    std::string Name;
    Shared::PlayerColor Color = Shared::PlayerColor::Red;
    std::uint32_t Level = 1;
    GameCore::GameBoard* GameBoard = nullptr; // the owner
    std::unique_ptr<GameCore::Drone> Drone;
    GameCore::Deck Deck;
    std::vector<std::shared_ptr<Card>> CurrentCards; // in hand
    std::vector<std::shared_ptr<Card>> ActiveCards;  // used in this match; they stay to the end
    // Prize boxes opened in a row without luck.
    std::uint8_t UnluckyStreak = 0;
    // Null before the choice and after the tank's destruction.
    std::shared_ptr<GameCore::Piece> Piece;
    GameCore::Team* Team = nullptr; // the board's team at position (seat mod 2)
    int Index = 0;
    bool Ai = false;
    int PlayedRounds = 0;
    int ExtraRounds = 0;
    int SavedGems = 0; // gems kept while the seat has no tank
    int TotalCycles = 0;
    float PauseTime = 0; // seconds added to the current round's time
    bool TurnCompleted = false;
    float RoundTime = 0;
    std::optional<int> FirstDice;
    std::optional<int> SecondDice;
    bool ThrownDices = false;
    Engine::Core::UtcTime LastChatTime{};

    // The seat's gems: its tank's, or the saved ones without a tank.
    [[nodiscard]] int Gems() const;

    [[nodiscard]] Shared::DTO::PlayerData GetData() const;
    // Removes the first used card with that id.
    void CardDone(Shared::Models::CardId cardId);
};

} // namespace GameCore
