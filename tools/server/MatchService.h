#pragma once
// The seam where online matches plug into the server.
//
// The session layer knows nothing of matches: it hands matchmaking requests, player actions and
// closed connections to the MatchService it was given. A service that runs matches on the rules
// engine (GameCore::GameBoard with its ServerEventManager, one board per match, its outbound
// events written to the seats' sessions as "e10" to "e27") replaces NoMatchService without any
// change to the sessions.

#include <string>

namespace Server {

class Session;

class MatchService {
public:
    virtual ~MatchService() = default;
    // "e2": the session asks for a match of the given mode ("casual").
    virtual void StartMatchmaking(Session& session, const std::string& mode) = 0;
    // An accepted challenge: the two sessions wait for one match together, the challenger in seat
    // 0, at a board of `seats` seats (computer players in the rest). A service without shared
    // boards leads each into matchmaking of its own, as the play button does.
    virtual void StartChallenge(Session& challenger, Session& challenged, int seats);
    // "e3"
    virtual void CancelMatchmaking(Session& session) = 0;
    // "e23": one player-action JSON text of the session's seat.
    virtual void OnPlayerAction(Session& session, const std::string& actionJson) = 0;
    // The session's connection ended; its seat, if any, is now unmanned.
    virtual void OnSessionClosed(Session& session) = 0;
};

// What the server does until online matches are built: it answers a matchmaking request with
// "e3" (matchmaking cancelled, so the client's waiting panel closes) and drops player actions.
class NoMatchService final : public MatchService {
public:
    void StartMatchmaking(Session& session, const std::string& mode) override;
    void CancelMatchmaking(Session& session) override;
    void OnPlayerAction(Session& session, const std::string& actionJson) override;
    void OnSessionClosed(Session&) override {}
};

} // namespace Server
