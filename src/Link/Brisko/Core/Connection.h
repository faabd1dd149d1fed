#pragma once
// The client's end of the link as it outlives any one client component and every restart: the
// socket, the connection token, the outgoing name map and the failure event.
//
// There is one, Connection::Main(), made on first use and never destroyed (like the network
// context its socket runs on), so nothing that ends at exit can outlive it. The messaging client
// component (WebSocketClient) is its front: it opens it, runs the receive loop over its socket,
// polls the network and hands each frame on. A restart calls Disconnect and Clear, and the next
// client starts from there.
//
// Points of attention:
// - Failures never reach a caller: each is written to the engine's error log and its text is
//   raised on OnErrorCallback.
// - The token and payloads are secrets: no log line or failure text holds them.
// - Sends leave in call order and may overlap. Main thread only.

#include "Engine/Core/Errors.h"
#include "Engine/Core/Event.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Core/NameMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Net {
class WebSocket;
struct NetResult;
}

namespace Brisko::Core {

class Connection {
public:
    using Done = std::function<void(bool)>;

    [[nodiscard]] static Connection& Main();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Raised with the text of every connect, receive and send failure.
    Engine::Core::Event<std::string> OnErrorCallback;

    // A new unconnected socket (the previous one aborted and forgotten), and a token if none.
    void Open();
    // Aborts the socket and forgets it.
    void Disconnect();
    // The outgoing map back to the four reserved entries; no token.
    void Clear();
    // A fresh token, for a server that refused the current one ("Already Used").
    void RenewToken();
    // Ids are agreed per connection: a new handshake starts from the reserved entries.
    void RestartHandshake();
    // Adds the server's map (id 3) to the outgoing map. Throws Engine::Core::InputError, adding
    // nothing, when it names an entry the map holds already.
    void AcceptServerNameMap(const std::string& message);

    // Sends `json` under the event name (failing with eventName + " not found" when the outgoing
    // map lacks it) or under a raw id. `done`, when given, learns whether the frame was written.
    void SendJson(const std::string& eventName, const std::string& json, Done done);
    void SendFrame(std::uint8_t eventNameId, const std::string& json, Done done);
    // Raises a failure of the receive loop and logs it.
    void ReportFailure(const std::string& text);
    // An orderly close at shutdown: waits up to `timeoutSeconds` for the server's answer (engine
    // clock and real time), then aborts. Without an open socket it does nothing.
    void CloseAtShutdown(double timeoutSeconds);

    [[nodiscard]] const std::shared_ptr<Engine::Net::WebSocket>& Socket() const { return socket; }
    [[nodiscard]] const std::optional<ConnectionToken>& Token() const { return token; }
    [[nodiscard]] const NameMap& ServerListenersMap() const { return serverListenersMap; }
    [[nodiscard]] bool IsOpen() const;

private:
    Connection() = default;
    static ConnectionToken NewToken();
    // Logs and raises a failed send.
    void ReportSendResult(const Engine::Net::NetResult& result);

    std::shared_ptr<Engine::Net::WebSocket> socket;
    std::optional<ConnectionToken> token;
    NameMap serverListenersMap = NameMap::Reserved();
};

} // namespace Brisko::Core
