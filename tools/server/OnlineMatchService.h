#pragma once
// Online matches of the local server on the rules engine: one signed-in client seat against
// computer players, one board per match.
//
// "e2" takes the entry fee (an "e55" follows), answers with the wait ("e2") and, after the
// matchmaking delay, starts a board whose seat 0 is the client (the one seat with AI false) and
// whose other seats are computer players. Every online event of the match event table goes from
// the board's outlet to the client under its key ("e10" to "e27"; the events without a payload as
// the empty text), and "e25" brings the quick-chat phrases after the start. Each "e23" of the
// client is checked to be its own seat's and fed to the board. At the end come the rewards
// ("e45"), the coin balance ("e55"), the progress ("e66"), a level-up ("e56") when there is one,
// and after every third match the rating dialog ("e80") unless the player declined it for good.
//
// "e3" during the wait gives the fee back and closes the wait ("e3" true). A client that leaves
// during the wait is refunded; one that leaves its match ends it (the computer players would only
// play on against an empty seat).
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
    void CancelMatchmaking(Session& session) override;
    void OnPlayerAction(Session& session, const std::string& actionJson) override;
    void OnSessionClosed(Session& session) override;

    // Frames this service has written since it was made (tests wait for them to arrive).
    [[nodiscard]] std::uint64_t FramesSent() const { return framesSent; }
    [[nodiscard]] std::size_t RunningMatches() const { return matches.size(); }
    [[nodiscard]] std::size_t FinishedMatches() const { return finished; }

private:
    struct Match;
    struct Waiting {
        std::weak_ptr<Session> Client;
        std::int64_t AccountId = 0;
        // The matchmaking delay.
        Engine::Core::TaskScope Tasks{"OnlineMatchService"};
    };

    Engine::Core::Task<void> StartAfterMatchmaking(std::uint64_t sessionId);
    Engine::Core::Task<void> StartMatch(std::uint64_t sessionId);
    void Forward(Match& match);
    void EndMatch(std::uint64_t sessionId, const std::vector<int>& order);
    Engine::Core::Task<void> DropEndedMatch(std::uint64_t sessionId);
    void Refund(std::int64_t accountId, Session* session);
    bool Send(Match& match, const std::string& eventName, const std::string& json);
    void Log(const std::string& text) const;

    GameServer& server;
    Options options;
    std::map<std::uint64_t, Waiting> waiting;                // by session id
    std::map<std::uint64_t, std::unique_ptr<Match>> matches; // by session id
    std::map<std::int64_t, int> matchesPlayed;               // by account, for the rating dialog
    std::uint64_t framesSent = 0;
    std::size_t finished = 0;
    Engine::Core::TaskScope tasks{"OnlineMatchService"};
};

} // namespace Server
