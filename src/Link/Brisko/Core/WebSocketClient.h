#pragma once
// The one component that talks to the game server: one WebSocket carrying binary frames both
// ways (Frames.h, Dto/Packet.h), an event-name handshake, fire-and-forget sends by name, and a
// receive loop that hands each frame to the handler registry.
//
// Connection, in order:
//   Init(url)   a new unconnected connection object (the previous one aborted), a token if none
//   Connect()   open, send "Join" (token, 1, "", 200), then receive frames until the connection
//               is no longer open
//   the server sends its name map (id 3); the client adds it to the outgoing map, answers with
//   its own map (the registry's names numbered from 4) and then raises OnConnected
//
// Failures never reach a caller: each is written to the engine's error log and its text is
// raised on OnErrorCallback, which the connection controller watches. Connection failures
// contain "Unable to connect", failures of an aborted connection "Aborted".
//
// A server that takes the socket and never completes the handshake (no WebSocket upgrade, or no
// name map) is given HandshakeTimeoutSeconds of wall-clock time (Clock::Current, so tests move
// it): then the connection is aborted and the failure "Unable to connect to <host:port>: the
// server did not complete the handshake within 10 s" is reported, once, like any other failure
// to connect.
//
// Points of attention:
// - The class-wide state (socket, token, outgoing map, OnErrorCallback) is Connection::Main(),
//   which outlives the component: a restart calls Disconnect and Clear, and the next client starts
//   from there. The component polls, runs the receive loop and dispatches.
// - "Already Used" (id 2) replaces the token, restarts the handshake from the four reserved
//   entries and connects again; the old receive loop ends on its own, so repeated refusals
//   never nest loops.
// - Frames are handled one at a time in arrival order; sends leave in call order and may overlap.
// - The receive buffer is held by the pending receive as well as by the loop: the connection
//   outlives the component, so a receive still pending when the component goes (even inside a
//   network poll) never writes into freed memory.
// - The token and payloads are secrets: no log line or failure text holds them.
// - All of it runs on the main thread: the network is polled from this component's Update.

#include "Link/Brisko/Core/Connection.h"
#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Core/NameMap.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Task.h"
#include "Engine/Json/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Brisko::Core {

class WebSocketClient final : public Engine::Core::Component {
public:
    // The protocol's reserved ids and frame limit, under the names callers of the client use.
    using EventIdConstants = Core::EventIdConstants;
    static constexpr int MaxBufferSize = Core::MaxBufferSize;
    // The close at shutdown waits this long for the server's answer, then aborts.
    static constexpr double CloseTimeoutSeconds = 2.0;
    // From the start of Connect to the end of the name handshake.
    static constexpr double HandshakeTimeoutSeconds = 10.0;

    // The live client, used by every sender; later ones destroy their object at creation.
    static inline Engine::Core::LiveInstance<WebSocketClient> Instance;
    // Raised with the text of every connect, receive and send failure (the connection's event).
    static inline Engine::Core::Event<std::string>& OnErrorCallback = Connection::Main().OnErrorCallback;

    // Raised when the handshake is complete.
    Engine::Core::Event<> OnConnected;
    // Set when the handshake is complete; false again after Init and Disconnect.
    bool IsReady = false;
    // The address last given to Init.
    std::string url;

    void Init(std::string address);
    // Opens the connection, joins and runs the receive loop until the connection is no longer
    // open. Completes after a failure too; never fails itself.
    [[nodiscard]] Engine::Core::Task<void> Connect();
    // Connect, owned by this component: what callers that do not wait for it use.
    void StartConnect();

    // Fire and forget: sends `message` as JSON under the event name. Without the name in the
    // outgoing map (also before the handshake) it fails with eventName + " not found".
    template <class T>
    void Send(const std::string& eventName, const T& message)
    {
        SendJson(eventName, Engine::Json::Write(message), {});
    }
    void Send(const std::string& eventName, const char* text) { Send(eventName, std::string(text)); }
    // The same, for callers that wait: gives true once the frame is written.
    template <class T>
    [[nodiscard]] Engine::Core::Task<bool> SendAsync(const std::string& eventName, const T& message)
    {
        return AwaitSend([&eventName, json = Engine::Json::Write(message)](std::function<void(bool)> done) {
            SendJson(eventName, json, std::move(done));
        });
    }

    // Sends under a raw id (the handshake's own frames).
    template <class T>
    static void Send(std::uint8_t eventNameId, const T& message)
    {
        SendFrame(eventNameId, Engine::Json::Write(message), {});
    }
    template <class T>
    [[nodiscard]] static Engine::Core::Task<bool> SendAsync(std::uint8_t eventNameId, const T& message)
    {
        return AwaitSend([eventNameId, json = Engine::Json::Write(message)](std::function<void(bool)> done) {
            SendFrame(eventNameId, json, std::move(done));
        });
    }

    // Processes one received frame; called by the receive loop.
    [[nodiscard]] Engine::Core::Task<void> Handle(std::span<const std::uint8_t> bytes);
    // Dispatches one frame to its handler (ListenersManager::Dispatch, which logs a frame it
    // cannot handle).
    void CheckListeners(const Dto::Packet::View& packet);

    // Aborts the connection and forgets it; the live client is no longer ready.
    static void Disconnect();
    // The outgoing map back to the four reserved entries; no token.
    static void Clear() { Connection::Main().Clear(); }

    // Class-wide state, read-only.
    [[nodiscard]] static const NameMap& ServerListenersMap() { return Connection::Main().ServerListenersMap(); }
    [[nodiscard]] static const std::optional<ConnectionToken>& Token() { return Connection::Main().Token(); }
    [[nodiscard]] static bool HasConnection() { return Connection::Main().Socket() != nullptr; }
    [[nodiscard]] static bool IsConnectionOpen() { return Connection::Main().IsOpen(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void SendJson(const std::string& eventName, const std::string& json, std::function<void(bool)> done)
    {
        Connection::Main().SendJson(eventName, json, std::move(done));
    }
    static void SendFrame(std::uint8_t eventNameId, const std::string& json, std::function<void(bool)> done)
    {
        Connection::Main().SendFrame(eventNameId, json, std::move(done));
    }
    static Engine::Core::Task<bool> AwaitSend(std::function<void(std::function<void(bool)>)> start);
    void RestartAfterAlreadyUsed();
    // Aborts the connection attempt unless its handshake completed in time.
    struct Attempt;
    Engine::Core::Task<void> WatchHandshake(std::shared_ptr<Attempt> attempt);

    // The watch of the attempt under way; dropped once its handshake completes or a new one starts.
    Engine::Core::Task<void> handshakeWatch;
};

} // namespace Brisko::Core
