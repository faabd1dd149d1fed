#pragma once
// The match events, each described once. Everything that lists them is expanded from this table:
// the events of the hub (MatchEvents.h) and of the rules engine's outlet (ServerEventManager.h),
// the outlet's relay to the hub, the JSON event lines (MatchEventJson.h), the wire name of each
// event (Protocol's MatchEventKeys.h), the local server's forwarding of a match to its client and
// the client's handlers of them (Link's MatchListeners.h).
//
// TANKDICE_MATCH_EVENTS(ONLINE, LOCAL) expands ONLINE(Member, Payload, Key) for each event that
// an online match also sends from the server to the client, and LOCAL(Member, Payload, Key) for
// those only a local match raises:
//   Member   the event's member on the hub and on the outlet; also its name in the event lines
//   Payload  the record it carries, as the JSON layer writes it; void when it carries none
//   Key      the name of its ListenerKeys constant (Protocol): the event's name on the wire, and
//            the name of the client's handler class
// Rows are in the order of their keys. GameCore expands the table without the Key column, which
// names a constant of a higher layer; Protocol pairs each event with its key.
//
// Points of attention:
// - Payload is spelled as seen from namespace GameCore::Shared; code elsewhere reads it from the
//   event's row (MatchEventRows::<Member>::Payload).
// - The outlet's game-ended event also carries the players in finishing order; the hub hears the
//   end record alone (ServerEventManager.h).
// - An event without a payload is null in the event lines and the empty text on the wire.
// - The quick-chat phrases of an online match ("e25") are the hub's own event, not a match event:
//   no local match raises them.

#define TANKDICE_MATCH_EVENTS(ONLINE, LOCAL)                                    \
    ONLINE(OnGameEnded, DTO::GameEndedData, GameEnded)                          \
    ONLINE(OnServerInitialize, DTO::GameData, ServerInitialize)                 \
    ONLINE(OnDicePlayed, DTO::DicePlayedData, DicePlayed)                       \
    ONLINE(OnRoundPlayed, RoundActionTexts, RoundPlayed)                        \
    ONLINE(OnTurnChange, DTO::TurnChangeData, TurnChange)                       \
    ONLINE(OnTurnTimeout, DTO::TurnTimeoutData, TurnTimeout)                    \
    ONLINE(OnPieceSelection, DTO::PieceSelectionData, PieceSelection)           \
    ONLINE(OnPieceSelected, DTO::PieceSelectedData, PieceSelected)              \
    ONLINE(OnDiceRollAvailable, DTO::DiceRollAvailableData, DiceRollAvailable)  \
    ONLINE(OnDiceRoll, DTO::DiceRollData, DiceRoll)                             \
    ONLINE(OnRoundCompleted, DTO::RoundCompletedData, RoundCompleted)           \
    ONLINE(OnPauseTimeAdded, DTO::PauseTimeAddedData, PauseTimeAdded)           \
    ONLINE(OnExtraTargetCycleAdded, void, ExtraTargetCycleAdded)                \
    ONLINE(OnChat, DTO::ChatData, Chat)                                         \
    ONLINE(OnAddCards, DTO::AddCardsData, AddCards)                             \
    ONLINE(OnCardUsed, DTO::CardUsedData, CardUsed)                             \
    LOCAL(OnTurnSkip, void, OnTurnSkip)
