#include "Link/Brisko/Core/Connection.h"

#include "Engine/Core/Errors.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Net/WebSocket.h"

#include <chrono>
#include <stdexcept>

namespace Brisko::Core {

using Engine::Core::Log;
using Engine::Net::NetResult;
using Engine::Net::WebSocketState;

Connection& Connection::Main()
{
    // Never destroyed: components and sockets still finishing at exit may reach it.
    static auto* connection = new Connection;
    return *connection;
}

// ---- lifetime of the socket and the token ----

void Connection::Open()
{
    if (socket) {
        socket->Abort();
        socket.reset();
    }
    socket = Engine::Net::CreateWebSocket();
    if (!token)
        token = NewToken();
}

void Connection::Disconnect()
{
    if (!socket)
        return;
    auto dropped = std::move(socket);
    socket.reset();
    dropped->Abort();
}

void Connection::Clear()
{
    serverListenersMap = NameMap::Reserved();
    token.reset();
}

ConnectionToken Connection::NewToken()
{
    // The operating system's generator, never the rules' replaceable source: tokens must not be
    // guessable, in tests included.
    static Engine::Core::SystemRandomSource secure;
    ConnectionToken fresh{};
    secure.Fill(fresh);
    return fresh;
}

void Connection::RenewToken() { token = NewToken(); }

bool Connection::IsOpen() const { return socket && socket->State() == WebSocketState::Open; }

void Connection::CloseAtShutdown(double timeoutSeconds)
{
    auto closing = socket;
    if (!closing || closing->State() != WebSocketState::Open)
        return;
    auto closed = std::make_shared<bool>(false);
    closing->Close(1000, "Application closing", [closed](const NetResult&) { *closed = true; });
    auto& net = Engine::Net::NetContext::Main();
    // Inside a completion handler the context cannot be run again; the close then goes on alone.
    if (net.IsPolling())
        return;
    // Bounded by the engine clock (tests step it) and by real time (a manual clock that nobody
    // moves must not hang the exit).
    const double deadline = Engine::Core::Clock::Current().SteadySeconds() + timeoutSeconds;
    const auto realDeadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
    while (!*closed && Engine::Core::Clock::Current().SteadySeconds() < deadline && std::chrono::steady_clock::now() < realDeadline)
        net.RunOneFor(std::chrono::milliseconds(10));
    if (!*closed)
        closing->Abort();
}

// ---- the name handshake ----

void Connection::RestartHandshake() { serverListenersMap = NameMap::Reserved(); }

void Connection::AcceptServerNameMap(const std::string& message)
{
    const NameMap received = NameMap::FromJson(message);
    for (const auto& [name, id] : received)
        if (serverListenersMap.Contains(name))
            throw Engine::Core::InputError("Brisko: the server's name map names " + name + ", which the outgoing map holds already");
    for (const auto& [name, id] : received)
        serverListenersMap.Add(name, id);
}

// ---- failures and sends ----

void Connection::ReportFailure(const std::string& text)
{
    OnErrorCallback.Invoke(text);
    Log::Error("An unexpected error occurred: " + text);
}

void Connection::SendJson(const std::string& eventName, const std::string& json, Done done)
{
    const auto id = serverListenersMap.Find(eventName);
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

void Connection::SendFrame(std::uint8_t eventNameId, const std::string& json, Done done)
{
    auto fail = [this, &done](const std::string& text) {
        Log::Error("Error in Send: " + text);
        OnErrorCallback.Invoke(text);
        if (done)
            done(false);
    };
    if (eventNameId == EventIdConstants::NoneEventId)
        return fail("'None' Can't be used as the event name");
    if (!token)
        return fail("Brisko: there is no connection token; Init was not called");
    std::vector<std::uint8_t> frame = BuildClientJsonFrame(*token, eventNameId, json);
    if (frame.size() > static_cast<std::size_t>(MaxBufferSize)) {
        OnErrorCallback.Invoke("Brisko: MaxBufferSize is " + std::to_string(MaxBufferSize) + " but message size is " +
                               std::to_string(frame.size()));
        if (done)
            done(false);
        return;
    }
    if (!socket)
        return fail("Send failed: there is no connection");
    // Most sends want no answer: their callback holds only this, which needs no allocation.
    if (!done) {
        socket->Send(std::move(frame), [this](const NetResult& result) { ReportSendResult(result); });
        return;
    }
    socket->Send(std::move(frame), [this, done = std::move(done)](const NetResult& result) {
        ReportSendResult(result);
        done(result.Ok());
    });
}

void Connection::ReportSendResult(const NetResult& result)
{
    if (result.Ok())
        return;
    Log::Error("Error in Send: " + result.Message);
    OnErrorCallback.Invoke(result.Message);
}

} // namespace Brisko::Core
