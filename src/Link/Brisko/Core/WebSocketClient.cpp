#include "Link/Brisko/Core/WebSocketClient.h"

#include "Link/Brisko/Core/KeptInstance.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Net/Completion.h"
#include "Engine/Net/WebSocket.h"

#include <chrono>
#include <stdexcept>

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

// ---- lifecycle ----

void WebSocketClient::Awake() { RegisterKeptInstance(*this, Instance); }

void WebSocketClient::Update() { Engine::Net::NetContext::Main().Poll(); }

void WebSocketClient::OnDestroy()
{
    // A duplicate that removes itself must not touch the live client's connection.
    if (Instance.Get() != this)
        return;
    CloseAtShutdown();
}

void WebSocketClient::CloseAtShutdown()
{
    auto connection = client;
    if (!connection || connection->State() != WebSocketState::Open)
        return;
    auto closed = std::make_shared<bool>(false);
    connection->Close(1000, "Application closing", [closed](const NetResult&) { *closed = true; });
    auto& net = Engine::Net::NetContext::Main();
    // Inside a completion handler the context cannot be run again; the close then goes on alone.
    if (net.IsPolling())
        return;
    // Bounded by the engine clock (tests step it) and by real time (a manual clock that nobody
    // moves must not hang the exit).
    const double deadline = Engine::Core::Clock::Current().SteadySeconds() + CloseTimeoutSeconds;
    const auto realDeadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long long>(CloseTimeoutSeconds * 1000));
    while (!*closed && Engine::Core::Clock::Current().SteadySeconds() < deadline && std::chrono::steady_clock::now() < realDeadline)
        net.RunOneFor(std::chrono::milliseconds(10));
    if (!*closed)
        connection->Abort();
}

// ---- connection ----

void WebSocketClient::Init(std::string address)
{
    url = std::move(address);
    if (client) {
        client->Abort();
        client.reset();
    }
    client = Engine::Net::CreateWebSocket();
    if (!token)
        token = NewToken();
}

ConnectionToken WebSocketClient::NewToken()
{
    // The operating system's generator, never the rules' replaceable source: tokens must not be
    // guessable, in tests included.
    static Engine::Core::SystemRandomSource secure;
    ConnectionToken fresh{};
    secure.Fill(fresh);
    return fresh;
}

void WebSocketClient::ReportLoopFailure(const std::string& text)
{
    OnErrorCallback.Invoke(text);
    Log::Error("An unexpected error occurred: " + text);
}

void WebSocketClient::StartConnect() { Tasks().Spawn(Connect()); }

Engine::Core::Task<void> WebSocketClient::Connect()
{
    auto connection = client;
    if (!connection) {
        ReportLoopFailure("Brisko: there is no connection to open; Init was not called");
        co_return;
    }
    std::string reason;
    const auto address = Engine::Net::ParseWebSocketUrl(url, &reason);
    if (!address) {
        ReportLoopFailure(reason);
        co_return;
    }

    Engine::Net::Completion<NetResult> opened;
    connection->Connect(*address, opened.Callback());
    const NetResult open = co_await opened;
    if (!open.Ok()) {
        ReportLoopFailure(open.Message);
        co_return;
    }

    // Ids are agreed per connection: this one's handshake starts from the reserved entries.
    serverListenersMapData = NameMap::Reserved();
    Send(EventIdConstants::JoinEventId, std::string());

    // One buffer per connection, reused for every frame.
    std::vector<std::uint8_t> buffer(MaxBufferSize);
    while (connection->State() == WebSocketState::Open) {
        Engine::Net::Completion<Received> next;
        auto deliver = next.Callback();
        connection->Receive(buffer, [deliver](const NetResult& result, std::size_t count) { deliver(Received{result, count}); });
        const Received received = co_await next;
        if (received.Result.Status == NetStatus::Closed)
            break;
        if (!received.Result.Ok()) {
            ReportLoopFailure(received.Result.Message);
            break;
        }
        if (received.Count < 1)
            continue;
        co_await Handle(std::span<const std::uint8_t>(buffer.data(), received.Count));
    }
}

bool WebSocketClient::IsConnectionOpen() { return client && client->State() == WebSocketState::Open; }

void WebSocketClient::Disconnect()
{
    if (!client)
        return;
    auto dropped = std::move(client);
    client.reset();
    dropped->Abort();
}

void WebSocketClient::Clear()
{
    serverListenersMapData = NameMap::Reserved();
    token.reset();
}

// ---- received frames ----

Engine::Core::Task<void> WebSocketClient::Handle(std::span<const std::uint8_t> bytes)
{
    const Dto::Packet packet = Dto::Packet::FromBytes(bytes);
    std::string failure;
    try {
        switch (packet.EventId) {
        case EventIdConstants::NoneEventId:
            co_return;
        case EventIdConstants::AlreadyUsedEventId:
            RestartAfterAlreadyUsed();
            co_return;
        case EventIdConstants::ListenerNameMapEventId: {
            AcceptServerNameMap(packet.Message);
            const std::string ownMap = Handlers::ListenersManager::GetListenerNameMap().ToJson();
            const bool sent = co_await AwaitSend([&ownMap](std::function<void(bool)> done) {
                SendFrame(EventIdConstants::ListenerNameMapEventId, ownMap, std::move(done));
            });
            // A map that never reached the server is no handshake: the failure was reported.
            if (sent) {
                IsReady = true;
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

void WebSocketClient::CheckListeners(const Dto::Packet& packet) { Handlers::ListenersManager::Dispatch(packet); }

void WebSocketClient::RestartAfterAlreadyUsed()
{
    token = NewToken();
    // The new connection shakes hands from the start (Connect resets the outgoing map), so the
    // server's next map is accepted.
    IsReady = false;
    Init(url);
    // Not awaited: the loop that received the refusal ends by itself once Handle returns (its
    // connection was aborted by Init), so refusals never pile up loops.
    StartConnect();
}

void WebSocketClient::AcceptServerNameMap(const std::string& message)
{
    const NameMap received = NameMap::FromJson(message);
    for (const auto& [name, id] : received)
        if (serverListenersMapData.Contains(name))
            throw std::invalid_argument("Brisko: the server's name map names " + name + ", which the outgoing map holds already");
    for (const auto& [name, id] : received)
        serverListenersMapData.Add(name, id);
}

// ---- sending ----

Engine::Core::Task<bool> WebSocketClient::AwaitSend(std::function<void(std::function<void(bool)>)> start)
{
    Engine::Net::Completion<bool> sent;
    start(sent.Callback());
    co_return co_await sent;
}

void WebSocketClient::SendJson(const std::string& eventName, const std::string& json, std::function<void(bool)> done)
{
    const auto id = serverListenersMapData.Find(eventName);
    if (!id) {
        const std::string text = eventName + " not found";
        Log::Error("Error sending message: " + text);
        OnErrorCallback.Invoke(text);
        if (done)
            done(false);
        return;
    }
    SendFrame(*id, json, std::move(done));
}

void WebSocketClient::SendFrame(std::uint8_t eventNameId, const std::string& json, std::function<void(bool)> done)
{
    auto fail = [&done](const std::string& text) {
        Log::Error("Error in Send: " + text);
        OnErrorCallback.Invoke(text);
        if (done)
            done(false);
    };
    if (eventNameId == EventIdConstants::NoneEventId)
        return fail("'None' Can't be used as the event name");
    if (!token)
        return fail("Brisko: there is no connection token; Init was not called");
    std::vector<std::uint8_t> frame = BuildClientFrame(*token, eventNameId, EscapeForFrame(json));
    if (frame.size() > static_cast<std::size_t>(MaxBufferSize)) {
        OnErrorCallback.Invoke("Brisko: MaxBufferSize is " + std::to_string(MaxBufferSize) + " but message size is " +
                               std::to_string(frame.size()));
        if (done)
            done(false);
        return;
    }
    if (!client)
        return fail("Send failed: there is no connection");
    client->Send(std::move(frame), [done = std::move(done)](const NetResult& result) {
        if (!result.Ok()) {
            Log::Error("Error in Send: " + result.Message);
            OnErrorCallback.Invoke(result.Message);
        }
        if (done)
            done(result.Ok());
    });
}

} // namespace Brisko::Core
