#pragma once
// The rules engine's one outlet: the board raises every match event here, and player actions reach
// the board through OnPlayerAction.
//
// When ListenerEvents is set (the match event hub of a local match), every outbound event is passed
// on to the hub's event of the same name. The relay is subscribed in the constructor, before
// anybody else can subscribe, so the presentation hears each event before the computer players'
// handlers run (those may act at once and raise the next events from inside theirs).
//
// Points of attention:
// - Events are raised synchronously inside the board operation that raises them.
// - The hub is not owned; once it is destroyed the relay drops the events silently.
// - The outlet's events are those of the match event table (MatchEventList.h); only the end of a
//   match differs from the hub's, passing the players in finishing order before the end record.

#include "Engine/Core/Event.h"
#include "GameCore/Shared/MatchEvents.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace GameCore {
class GameBoard;
class Player;
} // namespace GameCore

namespace GameCore::Shared {

// The outlet's event of a match event with that payload.
template <class Payload>
struct OutletEventOf : MatchEventOf<Payload> {};
template <>
struct OutletEventOf<DTO::GameEndedData> {
    using Type = Engine::Core::Event<const std::vector<GameCore::Player*>&, const DTO::GameEndedData&>;
};
template <class Payload>
using OutletEvent = typename OutletEventOf<Payload>::Type;

// What the hub hears of an outlet event's arguments: the last one, the record.
template <class... Values>
[[nodiscard]] const auto& RecordOf(const Values&... values)
{
    return std::get<sizeof...(Values) - 1>(std::tie(values...));
}

class ServerEventManager {
public:
    explicit ServerEventManager(GameCore::GameBoard* gameBoard);
    ServerEventManager(const ServerEventManager&) = delete;
    ServerEventManager& operator=(const ServerEventManager&) = delete;

    GameCore::GameBoard* GameBoard = nullptr;

    // The hub the events are passed on to; nullptr when none is set or it is gone.
    [[nodiscard]] MatchEvents* ListenerEvents() const;
    // Sets (or, with nullptr, clears) the hub.
    void SetListenerEvents(MatchEvents* listener);

#define TANKDICE_OUTLET_EVENT_MEMBER(Member, Payload, Key) OutletEvent<Payload> Member;
    TANKDICE_MATCH_EVENTS(TANKDICE_OUTLET_EVENT_MEMBER, TANKDICE_OUTLET_EVENT_MEMBER)
#undef TANKDICE_OUTLET_EVENT_MEMBER

    // Inbound: one player-action JSON text.
    Engine::Core::Event<const std::string&> OnPlayerAction;

private:
    MatchEvents* listener = nullptr;
    std::weak_ptr<const void> listenerAlive;
};

} // namespace GameCore::Shared
