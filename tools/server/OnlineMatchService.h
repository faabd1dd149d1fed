#pragma once
// Online matches of the local server on the rules engine, one board per match: one signed-in
// client seat against computer players, or for an accepted challenge the challenger (seat 0) and
// the challenged player (seat 1), with computer players only when the arena has more seats.
//
// "e2" takes the entry fee (an "e55" follows), answers with the wait ("e2") and, after the
// matchmaking delay, starts a board whose seat 0 is the client (the one seat with AI false) and
// whose other seats are computer players. Every online event of the match event table goes from
// the board's outlet to the client under its key ("e10" to "e27"; the events without a payload as
// the empty text), and "e25" brings the quick-chat phrases after the start. Each "e23" of the
// client is checked to be its own seat's and fed to the board. With two people at one board each
// gets the whole board, but the start ("e11") names only the receiving client's seat as AI false,
// and a seat's hand ("e26") goes to that seat's client alone. At the end come the rewards
// ("e45"), the coin balance ("e55"), the progress ("e66"), a level-up ("e56") when there is one,
// and after every third match the rating dialog ("e80") unless the player declined it for good.
//
// "e3" during the wait gives the fee back and closes the wait ("e3" true); in a challenge's wait it
// does so for both players. A client that leaves during the wait is refunded (and so is its
// challenger or challenged player, whose wait closes). One that leaves a match of its own ends it
// (the computer players would only play on against an empty seat); one that leaves a challenge's
// match while the other person plays on hands its seat to a computer player from its next turn on
// and gets no rewards.
//
// The boards run on the main scheduler and clock like every other wait: the tankdice-server
// program runs the due timers in its loop, tests jump a manual clock. Each matchmaking delay is a
// task of its wait, dropped when the wait ends early; the service's own tasks (dropping a board
// after its end) end with the service.

#include "Engine/Core/Task.h"
#include "GameCore/Shared/Enums.h"
#include "server/MatchService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameCore {
class GameBoard;
}

namespace Server {

class GameServer;
struct Account;

class OnlineMatchService final : public MatchService {
public:
    struct Options {
        double MatchmakingSeconds = 3;
        int Bots = 3;
        std::string LevelName = "Butterfly";
        GameCore::Shared::GameMode Mode = GameCore::Shared::GameMode::SingleDice;
        // Off: each seat chooses its tank (regular, big, fast) on its first turn.
        bool SingleTankType = true;
    };

    explicit OnlineMatchService(GameServer& server);
    OnlineMatchService(GameServer& server, Options options);
    ~OnlineMatchService() override;

    void StartMatchmaking(Session& session, const std::string& mode) override;
    void StartChallenge(Session& challenger, Session& challenged, int seats) override;
    void CancelMatchmaking(Session& session) override;
    void OnPlayerAction(Session& session, const std::string& actionJson) override;
    void OnSessionClosed(Session& session) override;

    // Frames this service has written since it was made (tests wait for them to arrive).
    [[nodiscard]] std::uint64_t FramesSent() const { return framesSent; }
    [[nodiscard]] std::size_t RunningMatches() const { return matches.size(); }
    [[nodiscard]] std::size_t FinishedMatches() const { return finished; }

private:
    struct Match;
    // A person's place in a wait and then at a board.
    struct Person {
        std::weak_ptr<Session> Client;
        std::uint64_t SessionId = 0;
        std::int64_t AccountId = 0;
        int Seat = 0;
        int CardsUsed = 0;
        bool Left = false;
    };
    struct Waiting {
        std::vector<Person> People; // in seat order
        int Bots = 0;
        // The matchmaking delay.
        Engine::Core::TaskScope Tasks{"OnlineMatchService"};
    };

    // Takes the entry fee and tells the client of its wait; false (with a toast) when it cannot pay.
    bool TakeFee(Session& session, Account& account);
    void BeginWait(std::vector<Person> people, int bots);
    Engine::Core::Task<void> StartAfterMatchmaking(std::uint64_t waitId);
    Engine::Core::Task<void> StartMatch(std::uint64_t waitId);
    void Forward(std::uint64_t matchId, Match& match);
    void EndMatch(std::uint64_t matchId, const std::vector<int>& order);
    Engine::Core::Task<void> DropEndedMatch(std::uint64_t matchId);
    void DropMatch(std::uint64_t matchId);
    // Gives every person of the wait its fee back and closes the wait; "e3" goes to each client
    // still there except `quiet`'s.
    void EndWait(std::uint64_t waitId, std::uint64_t quietSessionId);
    void Refund(std::int64_t accountId, Session* session);
    bool Send(const Person& person, const std::string& eventName, const std::string& json);
    void Log(const std::string& text) const;

    GameServer& server;
    Options options;
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, Waiting> waiting;                // by wait id
    std::map<std::uint64_t, std::unique_ptr<Match>> matches; // by match id
    std::map<std::uint64_t, std::uint64_t> waitOf;           // session id to wait id
    std::map<std::uint64_t, std::uint64_t> matchOf;          // session id to match id
    std::map<std::int64_t, int> matchesPlayed;               // by account, for the rating dialog
    std::uint64_t framesSent = 0;
    std::size_t finished = 0;
    Engine::Core::TaskScope tasks{"OnlineMatchService"};
};

} // namespace Server
