/*
 * Carries one WebSocket connection through a state machine: a receive loop passes frames to
 * OnFrame, which advances the handshake and then hands events to the server. Incoming ids are read
 * in the server's numbering, while outgoing events are looked up in the client's map. Socket
 * callbacks hold a shared pointer to the session, so it outlives its pending reads and writes, and
 * it must be owned by a shared_ptr before Start. Endings meet in Ended, which reports to the
 * server at most once; Detach sets Closed first, so that path reports nothing.
 */
#include "server/Session.h"

#include "Protocol/Brisko/Core/Frames.h"
#include "Engine/Net/WebSocket.h"
#include "server/GameServer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Server {

using Ids = Brisko::Core::EventIdConstants;

Session::Session(GameServer& server, std::uint64_t id, std::shared_ptr<Engine::Net::WebSocket> socket)
    : server(&server), id(id), socket(std::move(socket)), buffer(Brisko::Core::MaxBufferSize)
{
}

Session::~Session() { Release(); }

void Session::Release()
{
    // A receive still pending completes as aborted and frees the receive buffer then.
    if (socket) {
        // Clearing the pointer makes a second call harmless, such as the destructor's after Ended.
        socket->Abort();
        socket.reset();
    }
}

std::size_t Session::QueuedBytes() const { return socket ? socket->QueuedBytes() : 0; }

void Session::Start()
{
    if (server != nullptr)
        tasks.Spawn(HandshakeDeadline(server->Options().Connections.HandshakeSeconds));
    ReceiveNext();
}

Engine::Core::Task<void> Session::HandshakeDeadline(double seconds)
{
    co_await Engine::Core::Delay(seconds);
    // A Refused session is not exempt: it stays connected, ignored, until this deadline drops it.
    if (state == SessionState::Ready || state == SessionState::Closed)
        co_return;
    // to_chars writes the shortest form, 10 rather than 10.000000, and no terminating null, so the
    // length comes from written.ptr.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds);
    Log("no complete handshake within " + std::string(text.data(), written.ptr) + " s: disconnected");
    Drop();
}

void Session::Log(const std::string& text) const
{
    if (server != nullptr)
        server->Log("session " + std::to_string(id) + " | " + text);
}

void Session::LogDropped(const std::string& text)
{
    if (server == nullptr)
        return;
    const auto now = Engine::Core::Clock::Current().UtcNow();
    // A window opens with the first drop after the previous one ended, not on the clock's minute.
    // With a limit of 2, five drops in one window log two lines and the notice, and leave a count
    // of 3.
    if (now >= dropWindowEnd) {
        LogUnloggedDrops();
        dropWindowEnd = now + std::chrono::minutes(1);
        dropLines = 0;
    }
    if (dropLines < server->Options().Connections.DropLinesPerMinute) {
        ++dropLines;
        Log(text);
        return;
    }
    if (unloggedDrops++ == 0)
        Log("further drops this minute are counted, not logged");
}

void Session::LogUnloggedDrops()
{
    if (unloggedDrops == 0)
        return;
    Log(std::to_string(unloggedDrops) + (unloggedDrops == 1 ? " drop was" : " drops were") + " not logged");
    unloggedDrops = 0;
}

void Session::Detach()
{
    // Closed comes before the abort, so the aborted receive finds the session already ended and
    // does not call the server.
    state = SessionState::Closed;
    server = nullptr;
    Release();
}

void Session::ReceiveNext()
{
    // Reached when handling a frame closed the session; that receive has completed, so the buffer
    // can go.
    if (state == SessionState::Closed)
        buffer = {};
    if (frozen || state == SessionState::Closed)
        return;
    // The next receive starts only after OnFrame returns, because both use the same buffer.
    socket->Receive(buffer, [self = shared_from_this()](const Engine::Net::NetResult& result, std::size_t count) {
        if (result.Ok()) {
            self->OnFrame(count);
            self->ReceiveNext();
            return;
        }
        if (result.Status != Engine::Net::NetStatus::Closed)
            self->Log("connection ended: " + result.Message);
        self->Ended(result.Status == Engine::Net::NetStatus::Closed);
        // The last receive is over: nothing writes into the buffer any more.
        self->buffer = {};
    });
}

void Session::Ended(bool inOrder)
{
    // The first caller decides the outcome: after Drop, the aborted receive arrives here too and
    // changes nothing.
    if (state == SessionState::Closed)
        return;
    state = SessionState::Closed;
    closedInOrder = inOrder;
    Release();
    LogUnloggedDrops();
    Log(inOrder ? "closed by the client" : "connection lost");
    if (server != nullptr)
        server->SessionEnded(*this);
}

void Session::OnFrame(std::size_t count)
{
    if (server == nullptr)
        return;
    // Recorded before parsing, so malformed frames are kept as well.
    if (server->Options().RecordEvents)
        rawFrames.emplace_back(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    const auto frame = Brisko::Core::ReadClientFrame(std::span<const std::uint8_t>(buffer.data(), count));
    if (!frame) {
        ++droppedFrames;
        LogDropped("dropped a frame too short for a token and an id");
        return;
    }
    // These frames are ignored without being counted as dropped.
    if (state == SessionState::Refused)
        return;
    if (state == SessionState::AwaitingJoin) {
        if (frame->EventId != Ids::JoinEventId) {
            ++droppedFrames;
            LogDropped("dropped a frame before Join");
            return;
        }
        if (server->TokenInUse(frame->Token, *this)) {
            Log("Join with a token in use: Already Used");
            SendAlreadyUsed();
            return;
        }
        // Stored before the state moves on, because later frames are compared with *token without
        // a check for empty.
        token = frame->Token;
        state = SessionState::AwaitingClientMap;
        if (!server->Options().HoldNameMap)
            SendNameMap();
        return;
    }
    if (frame->Token != *token) {
        ++droppedFrames;
        LogDropped("dropped a frame with another token");
        return;
    }
    switch (frame->EventId) {
    case Ids::NoneEventId:
        ++droppedFrames;
        LogDropped("dropped a frame with id 0");
        return;
    case Ids::JoinEventId:
        ++droppedFrames;
        LogDropped("dropped a second Join");
        return;
    case Ids::ListenerNameMapEventId:
        // A map that fails to parse leaves the old map and state in place, so the client may try
        // again until the deadline. A valid map sent when Ready replaces the current one.
        try {
            clientMap = Brisko::Core::NameMap::FromJson(frame->Message);
            state = SessionState::Ready;
            tasks.Clear();
            Log("handshake complete, " + std::to_string(clientMap.Size()) + " client events");
        } catch (const std::exception& failure) {
            ++droppedFrames;
            LogDropped(std::string("bad client name map: ") + failure.what());
        }
        return;
    default:
        // The client numbers its own events in the map it has not sent yet: a reply now would
        // have no id to go under, so the request is refused, not run.
        if (state != SessionState::Ready) {
            ++droppedFrames;
            const std::string* name = server->ListenerMap().FindName(frame->EventId);
            LogDropped("dropped " + (name != nullptr ? *name : "id " + std::to_string(frame->EventId)) +
                       " before the client's name map");
            return;
        }
        server->Dispatch(*this, frame->EventId, frame->Message);
    }
}

void Session::Record(const std::string& name, const std::string& message)
{
    if (server != nullptr && server->Options().RecordEvents)
        received.push_back(ReceivedEvent{name, message});
}

bool Session::Send(const std::string& eventName, const std::string& json)
{
    if (state != SessionState::Ready) {
        LogDropped("cannot send " + eventName + " before the handshake is complete");
        return false;
    }
    const auto eventId = clientMap.Find(eventName);
    if (!eventId) {
        LogDropped("the client does not listen for " + eventName);
        return false;
    }
    // True means the client has an id for the event, not that it went out: Write still discards
    // frames after an overflow.
    Write(Brisko::Core::BuildServerFrame(*eventId, Brisko::Core::EscapeForFrame(json)));
    return true;
}

void Session::Write(std::vector<std::uint8_t> frame)
{
    // After an overflow the state stays as it was until the aborted receive completes, so the flag
    // stops writes in between.
    if (state == SessionState::Closed || overflowed || server == nullptr)
        return;
    // The new frame counts too: with a bound of 16384, 15000 queued bytes plus 2000 disconnect the
    // client, while a total of exactly 16384 passes.
    if (socket->QueuedBytes() + frame.size() > server->Options().Connections.SendQueueBytes) {
        overflowed = true;
        Log("the client reads too slowly, " + std::to_string(socket->QueuedBytes()) + " bytes wait to be sent: disconnected");
        // The pending receive then ends the session, outside whatever code is sending now.
        socket->Abort();
        return;
    }
    socket->Send(std::move(frame), [self = shared_from_this()](const Engine::Net::NetResult& result) {
        // Aborted writes follow from ending the connection, so they are not logged as failures.
        if (!result.Ok() && result.Status != Engine::Net::NetStatus::Aborted)
            self->Log("send failed: " + result.Message);
    });
}

void Session::SendRaw(std::vector<std::uint8_t> bytes) { Write(std::move(bytes)); }

void Session::SendAlreadyUsed()
{
    // A refusal during Join has stored no token yet; a later one gives up the token the session
    // holds.
    if (state != SessionState::AwaitingJoin)
        token.reset();
    state = SessionState::Refused;
    Write(Brisko::Core::BuildServerFrame(Ids::AlreadyUsedEventId, "\"\""));
}

void Session::SendNameMap()
{
    if (server == nullptr)
        return;
    Write(Brisko::Core::BuildServerFrame(Ids::ListenerNameMapEventId, Brisko::Core::EscapeForFrame(server->ListenerMap().ToJson())));
}

void Session::Close()
{
    if (!socket)
        return;
    // 1000 is WebSocket's normal closure code. The state is left alone here; the pending receive
    // ends the session when it completes.
    socket->Close(1000, "Server closing", [](const Engine::Net::NetResult&) {});
}

void Session::Drop()
{
    Release();
    Ended(false);
}

} // namespace Server
