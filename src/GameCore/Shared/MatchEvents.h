#pragma once
// The match events as the presentation hears them: one multicast event per match event, with the
// wire records as payloads. The match event hub derives from this, so the rules engine's outlet can
// relay a local match to it without knowing the hub (GameCore sits below the server link).
//
// The events come from the one table of MatchEventList.h, and so do their rows: one small type per
// event (MatchEventRows::OnTurnChange, ...) with its payload, its name and the event itself on any
// object that has it (the hub, the outlet), for code that handles every event alike:
//
//     ForEachMatchEvent([&](auto row) {
//         using Row = decltype(row);
//         Row::Of(events).Subscribe(...);   // an Engine::Core::Event of Row::Payload
//     });
//
// Points of attention:
// - The hub's game-ended event carries the end record only; the outlet's own event also carries the
//   ordered players.
// - Alive() gives a token that expires when this object is destroyed; the outlet keeps only that
//   and a plain pointer, so a hub destroyed before its board is simply no longer reached.

#include "Engine/Core/Event.h"
#include "GameCore/Shared/MatchEventList.h"

#include <memory>
#include <string>
#include <string_view>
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

// The hub's event of a match event with that payload.
template <class Payload>
struct MatchEventOf {
    using Type = Engine::Core::Event<const Payload&>;
};
template <>
struct MatchEventOf<void> {
    using Type = Engine::Core::Event<>;
};
template <class Payload>
using MatchEvent = typename MatchEventOf<Payload>::Type;

class MatchEvents {
public:
    MatchEvents() = default;
    MatchEvents(const MatchEvents&) = delete;
    MatchEvents& operator=(const MatchEvents&) = delete;
    virtual ~MatchEvents() = default;

#define TANKDICE_MATCH_EVENT_MEMBER(Member, Payload, Key) MatchEvent<Payload> Member;
    TANKDICE_MATCH_EVENTS(TANKDICE_MATCH_EVENT_MEMBER, TANKDICE_MATCH_EVENT_MEMBER)
#undef TANKDICE_MATCH_EVENT_MEMBER

    [[nodiscard]] std::weak_ptr<const void> Alive() const { return life; }

private:
    std::shared_ptr<const void> life = std::make_shared<int>(0);
};

namespace MatchEventRows {

#define TANKDICE_MATCH_EVENT_ROW(Member, PayloadType, IsOnline)                     \
    struct Member {                                                                 \
        using Payload = PayloadType;                                                \
        static constexpr std::string_view Name = #Member;                           \
        static constexpr bool Online = IsOnline;                                    \
        template <class Events>                                                     \
        [[nodiscard]] static constexpr auto& Of(Events& events)                     \
        {                                                                           \
            return events.Member;                                                   \
        }                                                                           \
    };
#define TANKDICE_MATCH_EVENT_ONLINE_ROW(Member, Payload, Key) TANKDICE_MATCH_EVENT_ROW(Member, Payload, true)
#define TANKDICE_MATCH_EVENT_LOCAL_ROW(Member, Payload, Key) TANKDICE_MATCH_EVENT_ROW(Member, Payload, false)
TANKDICE_MATCH_EVENTS(TANKDICE_MATCH_EVENT_ONLINE_ROW, TANKDICE_MATCH_EVENT_LOCAL_ROW)
#undef TANKDICE_MATCH_EVENT_LOCAL_ROW
#undef TANKDICE_MATCH_EVENT_ONLINE_ROW
#undef TANKDICE_MATCH_EVENT_ROW

} // namespace MatchEventRows

// Calls visit with the row of every match event, in the table's order.
template <class Visitor>
constexpr void ForEachMatchEvent(Visitor&& visit)
{
#define TANKDICE_MATCH_EVENT_VISIT(Member, Payload, Key) visit(MatchEventRows::Member{});
    TANKDICE_MATCH_EVENTS(TANKDICE_MATCH_EVENT_VISIT, TANKDICE_MATCH_EVENT_VISIT)
#undef TANKDICE_MATCH_EVENT_VISIT
}

} // namespace GameCore::Shared
