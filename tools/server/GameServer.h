#pragma once
// The local game server: the client's one peer for the tests and the default run.
//
// It listens on a loopback port (0 picks a free one), runs the frame protocol with each client
// (Session.h) and hands every named event to the handler of its table. The table starts with
// the store's catalogue replies (Store.h) and the match seam (MatchService.h); tests and later
// parts add or replace handlers with On. A plain HTTP GET is answered with the server's own
// WebSocket address, which is what the client's replacement-address lookup expects.
//
// The server's name map numbers its events from 255 downwards, so its ids never look like the
// client's (4 upwards) and a frame sent in the wrong numbering is caught at once.
//
// It runs on a NetContext: in-process on the client's own (tests, benchmarks), or on a context of
// its own in the tankdice-server program.

#include "Protocol/Brisko/Core/NameMap.h"
#include "Engine/Net/NetContext.h"
#include "server/MatchService.h"
#include "server/Session.h"
#include "server/Store.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {
class WebSocketListener;
}

namespace Server {

// One handler of a named event from a client: the session and the payload's JSON text.
using EventHandler = std::function<void(Session& session, const std::string& message)>;

// Bounds of each connection, so that one client cannot take the server down. The defaults are far
// beyond anything a phone on a slow network needs; tests shrink them.
struct ConnectionLimits {
    // Sessions open at once. A new connection past it closes the oldest session that has not
    // completed its handshake, or, when every one has, is refused with 1013 (try again later).
    std::size_t MaxSessions = 512;
    // Connections that have not sent their HTTP upgrade yet; a newer one closes the oldest.
    std::size_t MaxPendingUpgrades = 64;
    // The HTTP upgrade (and the WebSocket accept, and a closing handshake).
    std::chrono::milliseconds UpgradeTimeout{20'000};
    // From the upgrade to the client's name map ("Join", the two maps), on the engine's clock.
    double HandshakeSeconds = 30;
    // Silence after which a connection ends; at half of it a ping goes out, which a client that
    // reads answers on its own, so only a dead or stuck one is cut. Zero: none.
    std::chrono::milliseconds IdleTimeout{120'000};
    // Log lines a connection's dropped and refused frames may write per minute; later ones are
    // counted, and the count is logged.
    int DropLinesPerMinute = 10;
    // Bytes of replies waiting to be sent to a client; one that reads so slowly that the next
    // frame would pass this is disconnected, and what waited is freed. A thousand frames of
    // a kilobyte, minutes of a slow mobile link.
    std::size_t SendQueueBytes = 1024 * 1024;
};

struct ServerOptions {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 0;
    // Keep every received frame and event on its session (tests).
    bool RecordEvents = false;
    // Do not answer "Join" with the name map; a test sends it (or "Already Used") itself.
    bool HoldNameMap = false;
    ConnectionLimits Connections;
    // The phone link's and the login tokens' bounds (CatalogueStore::Limits).
    CatalogueLimits Catalogue;
    // Files served to a plain HTTP GET of their path ("/pictures/splash.png"): the pictures the
    // server names by address. Any other path gets the WebSocket address.
    std::map<std::string, std::string> Files;
    // Where the server's log lines go; none drops them.
    std::function<void(std::string_view)> Log;
};

class GameServer {
public:
    GameServer(Engine::Net::NetContext& context, ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts accepting; throws std::system_error when the port is taken.
    void Start();
    void Stop();
    [[nodiscard]] std::uint16_t Port() const;
    // "ws://127.0.0.1:<port>"
    [[nodiscard]] std::string Url() const;

    // Adds or replaces the handler of an event name; the name joins the server's map.
    void On(const std::string& eventName, EventHandler handler);
    // The map sent at each handshake: the catalogue's client-to-server names, then any others
    // the table handles, numbered 255, 254, ...
    [[nodiscard]] const Brisko::Core::NameMap& ListenerMap() const;

    [[nodiscard]] Store& GetStore() { return store; }
    void SetMatchService(std::unique_ptr<MatchService> service);
    [[nodiscard]] MatchService& Matches() { return *matches; }

    // Every session of this run (closed ones only the recent), in order of connection.
    [[nodiscard]] std::vector<Session*> Sessions() const;
    [[nodiscard]] std::vector<Session*> LiveSessions() const;
    [[nodiscard]] Session* LastSession() const;

    [[nodiscard]] const ServerOptions& Options() const { return options; }
    [[nodiscard]] ServerOptions& Options() { return options; }

    // Writes one line to the server's log, client text in it escaped (LogText.h).
    void Log(const std::string& text) const;

private:
    friend class Session;
    void Accepted(std::shared_ptr<Engine::Net::WebSocket> socket);
    // Whether a new session may open (ConnectionLimits::MaxSessions), after closing one that
    // waits in its handshake if need be.
    [[nodiscard]] bool MakeRoom();
    [[nodiscard]] bool TokenInUse(const Brisko::Core::ConnectionToken& token, const Session& asking) const;
    void Dispatch(Session& session, std::uint8_t eventId, const std::string& message);
    void SessionEnded(Session& session);
    void InstallDefaultHandlers();

    Engine::Net::NetContext& context;
    ServerOptions options;
    std::shared_ptr<Engine::Net::WebSocketListener> listener;
    std::map<std::string, EventHandler> handlers;
    std::vector<std::string> extraNames; // handled names outside the catalogue, in order added
    mutable std::optional<Brisko::Core::NameMap> listenerMap; // made again after each On
    // The handler of each id of listenerMap (none when its name has no handler yet), made with it:
    // a frame finds its handler without comparing names.
    mutable std::array<const EventHandler*, 256> handlerOf{};
    Store store;
    std::unique_ptr<MatchService> matches;
    std::vector<std::shared_ptr<Session>> sessions;
    std::uint64_t nextSessionId = 1;
};

} // namespace Server
