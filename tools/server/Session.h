#pragma once
// One client connection of the local server, from "Join" to its end.
//
// Handshake as the server runs it:
//   1. the first frame must be "Join" (id 1) with a token; a token that a live session holds
//      already gets "Already Used" (id 2) and nothing more
//   2. the server sends its name map (id 3)
//   3. the client's map arrives (id 3); from then on events go both ways by name; an event that
//      comes before it is dropped, as its reply would have no id in the client's numbering
// A session that has not come this far within ConnectionLimits::HandshakeSeconds is dropped.
// Every frame after "Join" must carry the session's token; others are dropped. A client that
// does not read what it is sent is disconnected once its queue passes a bound
// (ConnectionLimits::SendQueueBytes), and an ended session gives back its socket and buffers
// at once. Log lines name
// events and sessions, never tokens or payloads. Lines about dropped and refused frames are
// bounded per minute (LogDropped): a client that sends nothing but junk cannot flood the log.

#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Core/NameMap.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Task.h"
#include "Engine/Json/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Net {
class WebSocket;
struct NetResult;
} // namespace Engine::Net

namespace Server {

class GameServer;

enum class SessionState {
    AwaitingJoin,
    Refused,          // its token was in use: "Already Used" went out
    AwaitingClientMap,
    Ready,
    Closed,           // the connection ended (closed, dropped or broken)
};

// An event as the server received it (kept only when the server records events).
struct ReceivedEvent {
    std::string Name;
    std::string Message;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(GameServer& server, std::uint64_t id, std::shared_ptr<Engine::Net::WebSocket> socket);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] std::uint64_t Id() const { return id; }
    [[nodiscard]] SessionState State() const { return state; }
    [[nodiscard]] const std::optional<Brisko::Core::ConnectionToken>& Token() const { return token; }
    [[nodiscard]] const Brisko::Core::NameMap& ClientMap() const { return clientMap; }
    [[nodiscard]] const std::vector<ReceivedEvent>& Received() const { return received; }
    // Every frame as it arrived, bytes unchanged.
    [[nodiscard]] const std::vector<std::vector<std::uint8_t>>& RawFrames() const { return rawFrames; }
    // Frames of this connection that were dropped (bad token, unknown id, too short, ...).
    [[nodiscard]] int DroppedFrames() const { return droppedFrames; }
    // True when the client closed in order (a close frame), false when it dropped or broke.
    [[nodiscard]] bool ClosedInOrder() const { return closedInOrder; }
    // Bytes written to the connection and not yet sent; none once it has ended.
    [[nodiscard]] std::size_t QueuedBytes() const;

    // Sends an event by name through the client's map; false (and logged) when the client does
    // not listen for it or the handshake is not complete.
    bool Send(const std::string& eventName, const std::string& json);
    template <class T>
    bool SendRecord(const std::string& eventName, const T& record)
    {
        return Send(eventName, Engine::Json::Write(record));
    }

    // A line about a dropped or refused frame of this connection; past the minute's share
    // (ConnectionLimits::DropLinesPerMinute) it is only counted, and the count is logged with the
    // next line let through or at the end of the connection.
    void LogDropped(const std::string& text);

    // Controls for tests.
    void SendRaw(std::vector<std::uint8_t> bytes);
    void SendAlreadyUsed();
    void SendNameMap();
    void Close();
    void Drop();
    // Stops reading once the pending receive completes: the peer's close frame then goes
    // unanswered.
    void Freeze() { frozen = true; }

    void Start();
    // The server is going away: abort, and let pending completions find no server.
    void Detach();

private:
    friend class GameServer;
    void Record(const std::string& name, const std::string& message);
    void ReceiveNext();
    Engine::Core::Task<void> HandshakeDeadline(double seconds);
    void OnFrame(std::size_t count);
    void Ended(bool inOrder);
    void Write(std::vector<std::uint8_t> frame);
    // Aborts the connection and lets go of the socket (its queue is freed as its writes end).
    void Release();
    void Log(const std::string& text) const;
    void LogUnloggedDrops();

    GameServer* server;
    std::uint64_t id;
    std::shared_ptr<Engine::Net::WebSocket> socket;
    std::vector<std::uint8_t> buffer;
    SessionState state = SessionState::AwaitingJoin;
    std::optional<Brisko::Core::ConnectionToken> token;
    Brisko::Core::NameMap clientMap;
    std::vector<ReceivedEvent> received;
    std::vector<std::vector<std::uint8_t>> rawFrames;
    int droppedFrames = 0;
    // The drop lines of the current minute.
    Engine::Core::UtcTime dropWindowEnd{};
    int dropLines = 0;
    int unloggedDrops = 0;
    bool closedInOrder = false;
    bool frozen = false;
    bool overflowed = false; // the send queue passed its bound: nothing more is written
    Engine::Core::TaskScope tasks{"Session"}; // the handshake's deadline
};

} // namespace Server
