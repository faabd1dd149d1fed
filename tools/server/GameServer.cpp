/*
 * Turns accepted sockets into sessions and routes their numbered events to named handlers. Start
 * opens the listener; each socket reaches Accepted, which trims old closed sessions, finds room
 * and starts a Session. A frame from a session comes back through Dispatch, which looks its id up
 * in the map made by ListenerMap and calls the matching handler from the table that On fills. The
 * handlers share the store and the match service. The map is built lazily and dropped by On, so
 * the id table beside it is read only after ListenerMap has been called.
 */
#include "server/GameServer.h"

#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Handlers/ReadPayload.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Engine/Net/WebSocket.h"
#include "server/CatalogueHandlers.h"
#include "server/LogText.h"

#include <algorithm>

namespace Server {

using GameCore::Shared::ListenerKeys;

GameServer::GameServer(Engine::Net::NetContext& context, ServerOptions options)
    : context(context), options(std::move(options)), matches(std::make_unique<NoMatchService>())
{
    // The constructor's parameter hides the member and has been moved from, so the limits are read
    // through this->. They are copied once: changing Options().Catalogue later does not reach the
    // store.
    store.Catalogue.Limits = this->options.Catalogue;
    InstallDefaultHandlers();
}

GameServer::~GameServer()
{
    // The listener's callbacks hold a plain pointer to this server, so accepting ends before
    // anything else is torn down. The sessions are shared and were given a reference to the
    // server, so each is detached in case another owner keeps it longer.
    Stop();
    for (auto& session : sessions)
        session->Detach();
}

void GameServer::Start()
{
    Engine::Net::WebSocketListener::Options settings;
    settings.Host = options.Host;
    settings.Port = options.Port;
    settings.MaxMessageSize = static_cast<std::size_t>(Brisko::Core::MaxBufferSize);
    settings.OnAccepted = [this](std::shared_ptr<Engine::Net::WebSocket> socket) { Accepted(std::move(socket)); };
    settings.OnHttpGet = [this](const std::string& target) {
        // The target must equal a key of Files exactly. The lookup runs at each request, so files
        // added to the options after Start are served too.
        if (auto file = options.Files.find(target); file != options.Files.end())
            return Engine::Net::WebSocketListener::HttpReply{200, "image/png", file->second};
        // The replacement-address lookup: this server's own WebSocket address, as plain text.
        return Engine::Net::WebSocketListener::HttpReply{200, "text/plain; charset=utf-8", Url()};
    };
    settings.OnError = [this](const std::string& text) { Log(text); };
    settings.UpgradeTimeout = options.Connections.UpgradeTimeout;
    settings.IdleTimeout = options.Connections.IdleTimeout;
    settings.MaxPendingUpgrades = options.Connections.MaxPendingUpgrades;
    listener = Engine::Net::WebSocketListener::Start(context, std::move(settings));
    Log("listening on " + Url());
}

void GameServer::Stop()
{
    // A second call finds no listener and does nothing, so the destructor may follow an explicit
    // Stop. Sessions already open stay in the list.
    if (listener) {
        listener->Stop();
        listener.reset();
    }
}

// Zero before Start and after Stop, and Url then carries that zero as well.
std::uint16_t GameServer::Port() const { return listener ? listener->Port() : 0; }

std::string GameServer::Url() const
{
    const bool ipv6 = options.Host.find(':') != std::string::npos;
    return "ws://" + (ipv6 ? "[" + options.Host + "]" : options.Host) + ":" + std::to_string(Port());
}

void GameServer::Log(const std::string& text) const
{
    if (options.Log)
        options.Log(LogText(text));
}

void GameServer::On(const std::string& eventName, EventHandler handler)
{
    const auto& catalogue = ClientToServerEvents();
    // A name outside the catalogue is appended once, and replacing its handler keeps its place.
    // New names therefore take lower ids, and the ids in maps already sent to clients keep their
    // meaning.
    if (std::find(catalogue.begin(), catalogue.end(), eventName) == catalogue.end() &&
        std::find(extraNames.begin(), extraNames.end(), eventName) == extraNames.end())
        extraNames.push_back(eventName);
    handlers[eventName] = std::move(handler);
    listenerMap.reset();
}

const Brisko::Core::NameMap& GameServer::ListenerMap() const
{
    if (listenerMap)
        return *listenerMap;
    Brisko::Core::NameMap& map = listenerMap.emplace();
    unsigned id = 255;
    auto add = [&](const std::string& name) {
        // Ids 4 and up only: 0 to 3 are reserved in both directions.
        if (id >= 4 && map.Add(name, static_cast<std::uint8_t>(id)))
            --id;
    };
    for (const auto& name : ClientToServerEvents())
        add(name);
    for (const auto& name : extraNames)
        add(name);
    handlerOf.fill(nullptr);
    // The pointers lead into the handlers map, whose entries stay where they are when others are
    // added.
    for (const auto& [name, handler] : handlers)
        if (const auto handled = map.Find(name))
            handlerOf[*handled] = &handler;
    return map;
}

void GameServer::SetMatchService(std::unique_ptr<MatchService> service)
{
    // A null service becomes the one that runs no matches, so the handlers can use the pointer
    // unchecked. They read it at each call, so a replacement serves sessions already open.
    matches = service ? std::move(service) : std::make_unique<NoMatchService>();
}

std::vector<Session*> GameServer::Sessions() const
{
    std::vector<Session*> all;
    for (const auto& session : sessions)
        all.push_back(session.get());
    return all;
}

std::vector<Session*> GameServer::LiveSessions() const
{
    std::vector<Session*> live;
    for (const auto& session : sessions)
        if (session->State() != SessionState::Closed)
            live.push_back(session.get());
    return live;
}

Session* GameServer::LastSession() const { return sessions.empty() ? nullptr : sessions.back().get(); }

void GameServer::Accepted(std::shared_ptr<Engine::Net::WebSocket> socket)
{
    // A long-running server keeps only the recent closed sessions.
    constexpr std::size_t keptClosed = 64;
    std::size_t closed = 0;
    for (const auto& session : sessions)
        closed += session->State() == SessionState::Closed ? 1 : 0;
    // Sessions stand in order of connection, so the first closed one is the oldest. At most one
    // goes per new connection: 65 closed become 64.
    if (closed > keptClosed) {
        auto firstClosed = std::find_if(sessions.begin(), sessions.end(), [](const auto& s) { return s->State() == SessionState::Closed; });
        sessions.erase(firstClosed);
    }
    if (!MakeRoom()) {
        Log("refused a connection: the server is full, " + std::to_string(options.Connections.MaxSessions) + " sessions are open");
        socket->Close(1013, "The server is full, try again later", [](const Engine::Net::NetResult&) {});
        return;
    }
    auto session = std::make_shared<Session>(*this, nextSessionId++, std::move(socket));
    sessions.push_back(session);
    Log("session " + std::to_string(session->Id()) + " | connected");
    session->Start();
}

bool GameServer::MakeRoom()
{
    const auto live = LiveSessions();
    // A limit of zero counts as one.
    if (live.size() < std::max<std::size_t>(options.Connections.MaxSessions, 1))
        return true;
    // Silent connections must not lock everyone out: the oldest one still in its handshake goes.
    const auto waiting = std::find_if(live.begin(), live.end(), [](const Session* s) { return s->State() != SessionState::Ready; });
    if (waiting == live.end())
        return false;
    (*waiting)->Log("disconnected to make room: the server is full and its handshake is not complete");
    (*waiting)->Drop();
    return true;
}

bool GameServer::TokenInUse(const Brisko::Core::ConnectionToken& token, const Session& asking) const
{
    // The asking session is skipped because it may already hold the token itself. A closed session
    // no longer reserves its token, even while it is still listed.
    return std::any_of(sessions.begin(), sessions.end(), [&](const auto& session) {
        return session.get() != &asking && session->State() != SessionState::Closed && session->Token() == token;
    });
}

void GameServer::Dispatch(Session& session, std::uint8_t eventId, const std::string& message)
{
    const std::string* found = ListenerMap().FindName(eventId);
    if (found == nullptr) {
        ++session.droppedFrames;
        session.LogDropped("dropped a frame with unknown id " + std::to_string(eventId));
        return;
    }
    // A handler may add to the table (On), which makes the map again: the name is copied out.
    const std::string name = *found;
    // Recorded before the handler is looked up, so an event without a handler is recorded too.
    session.Record(name, message);
    const EventHandler* handler = handlerOf[eventId];
    if (handler == nullptr) {
        session.LogDropped("no handler for " + name + " yet");
        return;
    }
    try {
        (*handler)(session, message);
    } catch (const std::exception& failure) {
        // A handler's exception ends here and costs only this one event; it does not travel up
        // into the session's frame reading.
        session.LogDropped(name + " failed: " + failure.what());
    }
}

void GameServer::SessionEnded(Session& session)
{
    // The match service hears first, while the session is still bound to its account; Unbind then
    // removes that login.
    matches->OnSessionClosed(session);
    store.Catalogue.Unbind(session.Id());
}

void GameServer::InstallDefaultHandlers()
{
    using Brisko::Handlers::ReadPayload;
    // "e5": the chosen avatar becomes the player's; the reply carries its name.
    On(ListenerKeys::UpdateAvatar, [this](Session& session, const std::string& message) {
        const auto avatar = ReadPayload<std::string>(message, ListenerKeys::UpdateAvatar);
        const auto& known = store.Avatars;
        if (std::find(known.begin(), known.end(), avatar) == known.end()) {
            session.LogDropped(std::string(ListenerKeys::UpdateAvatar) + " names an avatar the store does not have");
            return;
        }
        session.SendRecord(ListenerKeys::UpdateAvatar, avatar);
    });
    // "e39": the avatars on offer.
    On(ListenerKeys::GetAvailableAvatars,
       [this](Session& session, const std::string&) { session.SendRecord(ListenerKeys::GetAvailableAvatars, store.Avatars); });
    On(ListenerKeys::StartMatchMaking, [this](Session& session, const std::string& message) {
        matches->StartMatchmaking(session, ReadPayload<std::string>(message, ListenerKeys::StartMatchMaking));
    });
    On(ListenerKeys::CancelMatchMaking, [this](Session& session, const std::string&) { matches->CancelMatchmaking(session); });
    On(ListenerKeys::OnPlayerAction, [this](Session& session, const std::string& message) {
        matches->OnPlayerAction(session, ReadPayload<std::string>(message, ListenerKeys::OnPlayerAction));
    });
    // Installed last, so a catalogue handler registered under one of the names above would replace
    // it.
    InstallCatalogueHandlers(*this);
}

} // namespace Server
