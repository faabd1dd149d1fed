#pragma once
// The match events as the presentation hears them: one multicast event per match event, with the
// wire records as payloads. The match event hub derives from this, so the rules engine's outlet can
// forward a local match to it without knowing the hub (GameCore sits below the server link).
//
// Points of attention:
// - The hub's game-ended event carries the end record only; the outlet's own event also carries the
//   ordered players.
// - Alive() gives a token that expires when this object is destroyed; the outlet keeps only that
//   and a plain pointer, so a hub destroyed before its board is simply no longer reached.

#include "Engine/Core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {
struct GameEndedData;
struct PauseTimeAddedData;
struct RoundCompletedData;
struct DiceRollData;
struct DiceRollAvailableData;
struct PieceSelectedData;
struct CardUsedData;
struct PieceSelectionData;
struct TurnTimeoutData;
struct TurnChangeData;
struct DicePlayedData;
struct GameData;
struct ChatData;
struct AddCardsData;
} // namespace GameCore::Shared::DTO

namespace GameCore::Shared {

// Round-action JSON texts of one played die, a spawn or a card activation, in recording order.
using RoundActionTexts = std::vector<std::string>;

class MatchEvents {
public:
    MatchEvents() = default;
    MatchEvents(const MatchEvents&) = delete;
    MatchEvents& operator=(const MatchEvents&) = delete;
    virtual ~MatchEvents() = default;

    Engine::Core::Event<const DTO::GameEndedData&> OnGameEnded;
    Engine::Core::Event<> OnExtraTargetCycleAdded;
    Engine::Core::Event<const DTO::PauseTimeAddedData&> OnPauseTimeAdded;
    Engine::Core::Event<const DTO::RoundCompletedData&> OnRoundCompleted;
    Engine::Core::Event<const DTO::DiceRollData&> OnDiceRoll;
    Engine::Core::Event<const DTO::DiceRollAvailableData&> OnDiceRollAvailable;
    Engine::Core::Event<const DTO::PieceSelectedData&> OnPieceSelected;
    Engine::Core::Event<const DTO::CardUsedData&> OnCardUsed;
    Engine::Core::Event<const DTO::PieceSelectionData&> OnPieceSelection;
    Engine::Core::Event<const DTO::TurnTimeoutData&> OnTurnTimeout;
    Engine::Core::Event<const DTO::TurnChangeData&> OnTurnChange;
    Engine::Core::Event<const RoundActionTexts&> OnRoundPlayed;
    Engine::Core::Event<const DTO::DicePlayedData&> OnDicePlayed;
    Engine::Core::Event<const DTO::GameData&> OnServerInitialize;
    Engine::Core::Event<const DTO::ChatData&> OnChat;
    Engine::Core::Event<const DTO::AddCardsData&> OnAddCards;
    Engine::Core::Event<> OnTurnSkip;

    [[nodiscard]] std::weak_ptr<const void> Alive() const { return life; }

private:
    std::shared_ptr<const void> life = std::make_shared<int>(0);
};

} // namespace GameCore::Shared
