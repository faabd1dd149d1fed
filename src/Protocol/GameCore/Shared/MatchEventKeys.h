#pragma once
// The wire name of each match event: the match event table (GameCore's MatchEventList.h) paired
// with the keys, once, for the local server that sends the events and the client that handles
// them. MatchEventKey(row) gives the ListenerKeys constant of that event's row:
//
//     MatchEventKey(MatchEventRows::OnTurnChange{})   // ListenerKeys::TurnChange, "e14"

#include "GameCore/Shared/MatchEvents.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

namespace GameCore::Shared {

#define TANKDICE_MATCH_EVENT_KEY(Member, Payload, Key) \
    [[nodiscard]] constexpr const char* MatchEventKey(MatchEventRows::Member) { return ListenerKeys::Key; }
TANKDICE_MATCH_EVENTS(TANKDICE_MATCH_EVENT_KEY, TANKDICE_MATCH_EVENT_KEY)
#undef TANKDICE_MATCH_EVENT_KEY

} // namespace GameCore::Shared
