#include "Link/Brisko/Core/WebSocketClient.h"

#include "Engine/Core/Errors.h"

#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Completion.h"
#include "Engine/Net/WebSocket.h"
#include "Services/Managers/DDOLManager.h"

namespace Brisko::Core {

using Engine::Core::Log;
using Engine::Net::NetResult;
using Engine::Net::NetStatus;
using Engine::Net::WebSocketState;

namespace {

struct Received {
    NetResult Result;
    std::size_t Count = 0;
};

} // namespace

// One connection attempt, shared by its receive loop and its handshake watch.
struct WebSocketClient::Attempt {
    std::weak_ptr<Engine::Net::WebSocket> Socket;
    std::string Authority;
    bool TimedOut = false;
};

// ---- lifecycle ----

void WebSocketClient::Awake()
{
    // Kept across scene loads as a root object; a child goes with its parent.
    if (Instance.Claim(*this) && gameObject().Parent() == nullptr)
        Managers::DDOLManager::Add(gameObject());
}

void WebSocketClient::Update() { Engine::Net::NetContext::Main().Poll(); }

void WebSocketClient::OnDestroy()
{
    // A duplicate that removes itself must not touch the live client's connection.
    if (Instance.Get() != this)
        return;
    Connection::Main().CloseAtShutdown(CloseTimeoutSeconds);
}

// ---- connection ----

void WebSocketClient::Init(std::string address)
{
    url = std::move(address);
    IsReady = false;
    handshakeWatch.Reset();
    Connection::Main().Open();
}

void WebSocketClient::Disconnect()
{
    if (auto* client = Instance.Get()) {
        client->IsReady = false;
        client->handshakeWatch.Reset();
    }
    Connection::Main().Disconnect();
}

void WebSocketClient::StartConnect() { Tasks().Spawn(Connect()); }

Engine::Core::Task<void> WebSocketClient::Connect()
{
    Connection& link = Connection::Main();
    auto socket = link.Socket();
    if (!socket) {
        link.ReportFailure("Brisko: there is no connection to open; Init was not called");
        co_return;
    }
    std::optional<Engine::Net::NetAddress> address;
    std::string reason;
    try {
        address = Engine::Net::ParseWebSocketUrl(url);
    } catch (const Engine::Core::InputError& refusal) {
        reason = refusal.what();
    }
    if (!address) {
        link.ReportFailure(reason);
        co_return;
    }

    auto attempt = std::make_shared<Attempt>(Attempt{socket, address->Authority()});
    handshakeWatch = WatchHandshake(attempt);

    Engine::Net::Completion<NetResult> opened;
    socket->Connect(*address, opened.Callback());
    const NetResult open = co_await opened;
    if (attempt->TimedOut)
        co_return; // reported by the watch
    if (!open.Ok()) {
        link.ReportFailure(open.Message);
        co_return;
    }

    link.RestartHandshake();
    Send(EventIdConstants::JoinEventId, std::string());

    // One buffer per connection, reused for every frame, and held by each pending receive too.
    auto buffer = std::make_shared<std::vector<std::uint8_t>>(MaxBufferSize);
    // And one completion: a frame costs the receive's callback, nothing more.
    Engine::Net::Completion<Received> next;
    while (socket->State() == WebSocketState::Open) {
        next.Rearm();
        socket->Receive(*buffer, [deliver = next.Deliver(), buffer](const NetResult& result, std::size_t count) {
            deliver(Received{result, count});
        });
        const Received received = co_await next;
        if (received.Result.Status == NetStatus::Closed || attempt->TimedOut)
            break;
        if (!received.Result.Ok()) {
            link.ReportFailure(received.Result.Message);
            break;
        }
        if (received.Count < 1)
            continue;
        co_await Handle(std::span<const std::uint8_t>(buffer->data(), received.Count));
    }
}

Engine::Core::Task<void> WebSocketClient::WatchHandshake(std::shared_ptr<Attempt> attempt)
{
    Engine::Core::Delay limit(HandshakeTimeoutSeconds);
    co_await limit;
    // Replaced (a new Init, "Already Used"), disconnected or already ended: nothing to time out.
    const auto socket = attempt->Socket.lock();
    if (!socket || Connection::Main().Socket() != socket)
        co_return;
    if (const auto state = socket->State(); state != WebSocketState::Connecting && state != WebSocketState::Open)
        co_return;
    attempt->TimedOut = true;
    // The loop stays quiet about the abort that follows: this is the one report of the attempt.
    Connection::Main().ReportFailure("Unable to connect to " + attempt->Authority +
                                     ": the server did not complete the handshake within " +
                                     std::to_string(static_cast<int>(HandshakeTimeoutSeconds)) + " s");
    socket->Abort();
}

// ---- received frames ----

Engine::Core::Task<void> WebSocketClient::Handle(std::span<const std::uint8_t> bytes)
{
    // Read in place: the receive buffer is not reused before this returns.
    const Dto::Packet::View packet = Dto::Packet::ViewBytes(bytes);
    std::string failure;
    try {
        switch (packet.EventId) {
        case EventIdConstants::NoneEventId:
            co_return;
        case EventIdConstants::AlreadyUsedEventId:
            RestartAfterAlreadyUsed();
            co_return;
        case EventIdConstants::ListenerNameMapEventId: {
            Connection::Main().AcceptServerNameMap(std::string(packet.Message));
            const std::string ownMap = Handlers::ListenersManager::GetListenerNameMap().ToJson();
            const bool sent = co_await AwaitSend([&ownMap](std::function<void(bool)> done) {
                SendFrame(EventIdConstants::ListenerNameMapEventId, ownMap, std::move(done));
            });
            // A map that never reached the server is no handshake: the failure was reported.
            if (sent) {
                IsReady = true;
                handshakeWatch.Reset();
                OnConnected.Invoke();
            }
            co_return;
        }
        default:
            // The dispatch handles (and logs) its own failures.
            CheckListeners(packet);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty())
        Log::Error("Error handling message: " + failure + "\nStack trace:    at Brisko::Core::WebSocketClient::Handle");
}

void WebSocketClient::CheckListeners(const Dto::Packet::View& packet) { Handlers::ListenersManager::Dispatch(packet); }

void WebSocketClient::RestartAfterAlreadyUsed()
{
    Connection::Main().RenewToken();
    // The new connection shakes hands from the start (Connect resets the outgoing map), so the
    // server's next map is accepted.
    IsReady = false;
    Init(url);
    // Not awaited: the loop that received the refusal ends by itself once Handle returns (its
    // connection was aborted by Init), so refusals never pile up loops.
    StartConnect();
}

// ---- sending ----

Engine::Core::Task<bool> WebSocketClient::AwaitSend(std::function<void(std::function<void(bool)>)> start)
{
    Engine::Net::Completion<bool> sent;
    start(sent.Callback());
    co_return co_await sent;
}

} // namespace Brisko::Core
